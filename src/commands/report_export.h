#pragma once
// Handing an estimate on: the CSV of its figures and monthly table, and a one-page A4 PDF report
// with the place, the inputs, the results, the table and the three charts. Neither needs the
// window: everything they show comes in one ReportData.

#include "estimate/report_data.h"
#include "model/outside_file.h"
#include "session/language.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace soffiora {

// A text made fit to stand in a file name on every system: control characters and
// / \ : * ? " < > | become "_", outer blanks go.
QString file_name_safe(QString text);

// A whole kWh figure as a plain number ("3340"): ties to even, no thousands separator.
QString plain_kwh(double value);
// A real with the language's decimal mark and as many digits as it needs ("41,89193",
// "41.89193").
QString decimal_figure(double value);
// The CSV separator a language's spreadsheets expect: ';' in Italian (where ',' is the decimal
// mark), ',' in English.
QChar csv_separator(Language language);
// One CSV line: cells joined by the current language's separator and ended by CR LF. A cell
// holding the separator, a double quote or a
// line break is quoted (its quotes doubled). A text cell that a spreadsheet would read as a
// formula (starting with =, +, - or @) gets a leading apostrophe, so a place name from the
// network cannot turn into a formula; numeric cells are passed as they are.
QString csv_line(const QStringList& cells, const std::vector<bool>& numeric = {});

// The estimate as CSV for the language's spreadsheets: UTF-8, CR LF; Italian ';' separators and
// ',' decimals, English ',' and '.'.
// First a "Voce;Valore" table of the place, the inputs and every figure (whole kWh, no
// thousands separator), then an empty line and the monthly table with its heading row.
QString estimate_csv(const ReportData& data);

// The UTF-8 byte-order mark a CSV file starts with, so that spreadsheets read the accents right.
inline constexpr char CSV_BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

// Writes the bytes under a name given in the system's own bytes (model/outside_file.h): a plain
// file or a new name whole or not at all (an older file of that name stays as it was), a
// character device or a pipe straight, the standard output or error by their names into the
// stream as it is, anything else refused. Returns the failure's message, or "" on success.
QString write_named_file(const QByteArray& name, const QByteArray& bytes,
                         PipeWait wait = PipeWait::never);
// The same for a name as the window has it (QFile::encodeName gives its bytes).
QString write_file_atomically(const QString& path, const QByteArray& bytes);

// The note on what the figures are, for the data source.
QString report_note(const ReportData& data);

// The lines of the report's two result boxes, each built from the report's figures, inputs and
// place by the rule that words the window's texts (estimate_lines): the wind box's lines, its
// note in small print (the details line) and the solar box's lines. The last line of each box,
// the expected production, is set in bold.
struct ReportResultLines {
    QStringList wind;
    QString wind_note;
    QStringList solar;
};
ReportResultLines report_result_lines(const ReportData& data);

// The resolution the PDFs are painted at: the screen's, so that texts measure as the window's
// do (96 dots an inch without a screen).
double screen_dpi();

// The one-page A4 report as PDF, in the light theme's colours: title and logo, the place, the
// inputs, the wind and solar results, the monthly table, the three charts painted as vectors
// from the same pictures the window's canvases show, and the note. Needs a QGuiApplication
// (fonts), no widget. Empty when the PDF could not be made.
QByteArray report_pdf(const ReportData& data);
// The message for a PDF that could not be made.
QString pdf_not_made();

} // namespace soffiora
