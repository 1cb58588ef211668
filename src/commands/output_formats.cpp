/*
 * Ties each output format to its names, messages and writer functions in one table, and answers
 * the questions asked of that table. Lookups, name lists and help texts walk the same rows, so the
 * order of the rows decides both the order of the names and the default. To write an estimate, the
 * row's writer makes the bytes, the row's opening bytes go in front, and the whole is handed to
 * the atomic file write.
 */
#include "commands/output_formats.h"

#include "commands/command_output.h"
#include "commands/comparison_export.h"
#include "commands/estimate_command.h"
#include "commands/report_export.h"
#include "estimate/comparison.h"
#include "estimate/estimate_rules.h"
#include "session/language.h"

#include <QCoreApplication>

#include <array>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct OutputFormatsTexts {
    Q_DECLARE_TR_FUNCTIONS(OutputFormatsTexts)
};

QByteArray text_of(const ReportData& data) {
    // The texts name the region and the station: the table's bytes, never a terminal's command.
    if (has_control_characters(data.region) || has_control_characters(data.station)) {
        // The caller's data is const, so the cleaning works on a copy. The two names are replaced
        // in the figures before word_result is given them, and only then does estimate_text read
        // the copy.
        ReportData shown = data;
        EstimateFigures figures = worded_figures(shown);
        figures.region = printable(figures.region);
        figures.station = printable(figures.station);
        word_result(shown, figures);
        return estimate_text(shown).toUtf8();
    }
    return estimate_text(data).toUtf8();
}

QByteArray json_of(const ReportData& data) {
    return estimate_json(data).toUtf8();
}

QByteArray csv_of(const ReportData& data) {
    return estimate_csv(data).toUtf8();
}

QByteArray comparison_text_of(const Comparison& comparison) {
    return comparison_text(comparison).toUtf8();
}

QByteArray comparison_json_of(const Comparison& comparison) {
    return comparison_json(comparison).toUtf8();
}

QByteArray comparison_csv_of(const Comparison& comparison) {
    return comparison_csv(comparison).toUtf8();
}

// Returns a reference, so the array has to outlive the call: output_formats and output_format hand
// out a span and references into it. The designated initializers must follow the order in which
// OutputFormatRow declares its members, and a member left out keeps its default there, such as a
// null writer or no window export.
const std::array<OutputFormatRow, 4>& rows() {
    return made_in_language([] {
        return std::array<OutputFormatRow, 4>{{
            {.format = OutputFormat::text,
             .name = QStringLiteral("text"),
             .extension = QStringLiteral(".txt"),
             .estimate = text_of,
             .rank = rank_text,
             .compare = comparison_text_of},
            {.format = OutputFormat::json,
             .name = QStringLiteral("json"),
             .extension = QStringLiteral(".json"),
             .estimate = json_of,
             .rank = rank_json,
             .compare = comparison_json_of},
            {.format = OutputFormat::csv,
             .name = QStringLiteral("csv"),
             .extension = QStringLiteral(".csv"),
             .file_start = QByteArray(CSV_BYTE_ORDER_MARK),
             .window =
                 WindowExport{.title = OutputFormatsTexts::tr("Salva dati CSV"),
                              .filter = OutputFormatsTexts::tr("File CSV (*.csv)"),
                              .name_start = QStringLiteral("Stima_"),
                              .saved = OutputFormatsTexts::tr("File CSV salvato con successo: %1"),
                              .failed =
                                  OutputFormatsTexts::tr("Impossibile salvare il file CSV: %1")},
             .estimate = csv_of,
             .rank = rank_csv,
             .compare = comparison_csv_of},
            {.format = OutputFormat::pdf,
             .name = QStringLiteral("pdf"),
             .extension = QStringLiteral(".pdf"),
             .help = OutputFormatsTexts::tr("il report di una pagina della finestra"),
             .file_only = true,
             .painted = true,
             .window =
                 WindowExport{.title = OutputFormatsTexts::tr("Salva report PDF"),
                              .filter = OutputFormatsTexts::tr("Documento PDF (*.pdf)"),
                              .name_start = QStringLiteral("Report_"),
                              .saved = OutputFormatsTexts::tr("Report salvato con successo: %1"),
                              .failed =
                                  OutputFormatsTexts::tr("Impossibile salvare il report: %1")},
             .estimate = report_pdf,
             .not_made = pdf_not_made(),
             .compare = comparison_pdf},
        }};
    });
}

// "a", "a o b", "a, b o c" (English "a or b"...).
QString either_list(const QStringList& names) {
    // names.last() below needs an element, so short lists leave here: one name comes back as it
    // is, none gives an empty text. With three names "a, b" fills %1 and "c" fills %2.
    if (names.size() < 2)
        return names.join(QString());
    return OutputFormatsTexts::tr("%1 o %2").arg(
        names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last());
}

} // namespace

std::span<const OutputFormatRow> output_formats() {
    return rows();
}

const OutputFormatRow& output_format(OutputFormat format) {
    for (const OutputFormatRow& row : rows())
        if (row.format == format)
            return row;
    // A format without a row gets the default one, so the reference is valid for any argument.
    return rows().front();
}

std::optional<OutputFormat> parse_format(const QString& text) {
    // Only the typed text is lowered: a row's name must itself be in lower case to be found. " PDF
    // " matches "pdf".
    const QString name = text.trimmed().toLower();
    for (const OutputFormatRow& row : rows())
        if (name == row.name)
            return row.format;
    return std::nullopt;
}

bool format_writes(const OutputFormatRow& row, FormatUse use) {
    // Without a default label a compiler can warn when a new FormatUse is not handled here; the
    // last return answers for a value outside the enumeration.
    switch (use) {
    case FormatUse::estimate:
        return row.estimate != nullptr;
    case FormatUse::rank:
        return row.rank != nullptr;
    case FormatUse::compare:
        return row.compare != nullptr;
    }
    return false;
}

QString format_names(FormatUse use) {
    QStringList names;
    for (const OutputFormatRow& row : rows())
        if (format_writes(row, use))
            names.append(row.name);
    return either_list(names);
}

QString format_option_help() {
    // In Italian the pieces add up to "text, json o csv; con --estimate anche pdf, il report di
    // una pagina della finestra; predefinito text".
    QString help = format_names(FormatUse::rank);
    for (const OutputFormatRow& row : rows())
        if (!row.rank)
            help += OutputFormatsTexts::tr("; con --estimate anche %1, %2").arg(row.name, row.help);
    return help + OutputFormatsTexts::tr("; predefinito %1").arg(rows().front().name);
}

QString output_option_note() {
    QStringList names;
    for (const OutputFormatRow& row : rows())
        if (row.file_only)
            names.append(row.name);
    return names.isEmpty() ? QString()
                           : OutputFormatsTexts::tr("necessario con %1").arg(either_list(names));
}

QString report_file_name(const ReportData& data, OutputFormat format) {
    const OutputFormatRow& row = output_format(format);
    QString place = data.city;
    if (!data.province.isEmpty())
        place += QStringLiteral(" (%1)").arg(data.province);
    // Only the place is cleaned; the start and the extension come from the table and go in as they
    // are. A format without a window export has no start: "Roma (RM).json".
    return (row.window ? row.window->name_start : QString()) + file_name_safe(place) +
           row.extension;
}

QString write_estimate_file(const ReportData& data, OutputFormat format, const QString& path) {
    const OutputFormatRow& row = output_format(format);
    // Called without a test for null, so each row of the table must set its estimate writer.
    const QByteArray bytes = row.estimate(data);
    // Empty bytes count as a failure only for a row that has a `not_made` text. Leaving before the
    // write keeps a file already at the path as it was.
    if (bytes.isEmpty() && !row.not_made.isEmpty())
        return row.not_made;
    return write_file_atomically(path, row.file_start + bytes);
}

} // namespace soffiora
