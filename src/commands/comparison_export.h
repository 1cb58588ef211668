#pragma once
// Handing a comparison of places on: its table as CSV for Italian spreadsheets, and one A4
// landscape PDF page, as the window's "Esporta confronto CSV…" and "Esporta confronto PDF…" and
// --compare write them.

#include "estimate/comparison.h"

#include <QString>

namespace soffiora {

// The comparison as CSV, as the estimate's CSV is written (';' separators, ',' decimals, CR LF):
// the table, "Località" and a column a place, figures as plain numbers (whole kWh without thousands
// separator, speeds and shares with one decimal); then an empty line and "Valore migliore": per
// row of figures, the places holding its best figure (none where best means nothing); then an
// empty line and the expected wind production of each month, a column a place.
QString comparison_csv(const Comparison& comparison);
// Writes it as write_file_atomically does, UTF-8 with a byte-order mark. Returns the failure's
// message, or "" on success.
QString write_comparison_csv(const Comparison& comparison, const QString& path);

// The comparison on one A4 landscape page, in the light theme's colours: the title and the date,
// the table (the best figure of a row in bold on a tinted cell, with a star), the expected wind
// production month by month as grouped bars with a legend, each place's wind rose, and the data
// sources. Charts are painted as vectors from the same pictures the window paints. Needs a
// QGuiApplication (fonts), no widget. Empty when the PDF could not be made.
QByteArray comparison_pdf(const Comparison& comparison);
// Writes it as write_file_atomically does. Returns the failure's message (pdf_not_made() when it
// could not be made), or "" on success.
QString write_comparison_pdf(const Comparison& comparison, const QString& path);

} // namespace soffiora
