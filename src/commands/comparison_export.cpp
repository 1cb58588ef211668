#include "commands/comparison_export.h"

#include "commands/report_export.h"
#include "model/wind_climate.h"

namespace soffiora {

namespace {

// A figure of the table as a spreadsheet reads it.
QString csv_figure(const ComparisonRow& row, std::size_t place) {
    const double value = row.values[place];
    return row.decimals == 0 ? plain_kwh(value) : decimal_comma_text(value, row.decimals);
}

} // namespace

QString comparison_csv(const Comparison& comparison) {
    const std::size_t count = comparison.places.size();
    std::vector<bool> numeric(count + 1, true);
    numeric[0] = false;
    QString csv;
    QStringList heading{comparison_place_heading()};
    for (const ReportData& place : comparison.places)
        heading.append(place.label);
    csv += csv_line(heading);
    for (const ComparisonRow& row : comparison.rows) {
        QStringList cells{row.heading};
        if (row.values.empty()) {
            cells += row.cells;
            csv += csv_line(cells);
            continue;
        }
        for (std::size_t p = 0; p < count; ++p)
            cells.append(csv_figure(row, p));
        csv += csv_line(cells, numeric);
    }

    csv += QStringLiteral("\r\n");
    csv += csv_line({QStringLiteral("Voce"), QStringLiteral("Valore migliore")});
    for (const ComparisonRow& row : comparison.rows) {
        if (row.values.empty())
            continue;
        QStringList cells{row.heading};
        for (std::size_t p = 0; p < count; ++p)
            if (row.best[p])
                cells.append(comparison.places[p].label);
        csv += csv_line(cells);
    }

    csv += QStringLiteral("\r\n");
    heading[0] = QStringLiteral("Produzione eolica attesa per mese (kWh)");
    csv += csv_line(heading);
    for (std::size_t m = 0; m < MONTH_KEYS.size(); ++m) {
        QStringList cells{QString::fromUtf8(MONTH_KEYS[m])};
        for (const auto& months : comparison.monthly_expected)
            cells.append(plain_kwh(months[m]));
        csv += csv_line(cells, numeric);
    }
    return csv;
}

QString write_comparison_csv(const Comparison& comparison, const QString& path) {
    return write_file_atomically(path,
                                 CSV_BYTE_ORDER_MARK + comparison_csv(comparison).toUtf8());
}

} // namespace soffiora
