#pragma once
// Handing a comparison of places on: its table as CSV for Italian spreadsheets, as the window's
// "Esporta confronto CSV…" and --compare write it.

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

} // namespace soffiora
