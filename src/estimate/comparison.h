#pragma once
// Places side by side: the estimates of up to six places as one table (a heading and one cell a
// place per row, the best figure of each row marked) and each place's expected wind production
// month by month, for the comparison's view, its exports and --compare.

#include "estimate/inputs.h"
#include "estimate/report_data.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <vector>

namespace soffiora {

// The most places a comparison holds.
inline constexpr std::size_t MAX_COMPARED_PLACES = 6;

// The rows of the table, in their order.
enum class ComparisonRowKind {
    area,          // province and region, or an online place's country
    data_source,   // the data source as the input panel names it
    download_date, // the day the climate was downloaded; "" offline
    turbines,      // "turbina 2 kW", "3 × turbina 2 kW"
    wind_gross,    // kWh a year
    wind_expected, // kWh a year
    pv_gross,      // kWh a year
    pv_expected,   // kWh a year
    mean_speed,    // km/h, distribution_mean_speed of the place's climate
    windy_days,    // %, windy_day_share of the place's climate
};

struct ComparisonRow {
    ComparisonRowKind kind;
    QString heading;            // "Produzione eolica attesa (kWh/anno)"
    QStringList cells;          // one a place, as shown: "12.345", "14,3", "NU, Sardegna"
    std::vector<double> values; // the figures behind the cells, unrounded; empty in a text row
    int decimals = 0;           // the decimals a figure is shown with
    std::vector<bool> best;     // one a place: holds the row's best figure
};

struct Comparison {
    std::vector<ReportData> places;
    std::vector<ComparisonRow> rows;
    // Per place, the expected wind production of each month, kWh, January first: the year's
    // expected figure shared out as one turbine's production falls month by month.
    std::vector<std::array<double, 12>> monthly_expected;
};

// The comparison of the places' estimates (each one estimate()'s result), in the order given;
// the caller keeps to MAX_COMPARED_PLACES. In a row of figures, the best is the largest as shown
// (production, mean speed, windy days alike); places that tie on it are all marked, and nothing
// is marked where every place shows the same figure (one place included): best of nothing.
Comparison compare_places(std::vector<ReportData> places);

// The table's heading of the places' column: "Località".
QString comparison_place_heading();
// The data source as the input panel names it: "Offline (Stime)", "Online (Meteoblue)".
QString data_source_name(DataSource source);
// A figure with the given decimals after the language's decimal mark: "14,3", "14.3".
QString decimal_text(double value, int decimals);

} // namespace soffiora
