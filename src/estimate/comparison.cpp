/*
 * Builds the comparison table from finished estimates and shares each place's expected wind
 * production out over the months. compare_places() takes over the places, then makes each row
 * through text_row() or figure_row(), which call a small function once per place to get its cell
 * or figure. Cells, values, marks and monthly figures follow the order of the places, so one index
 * means the same place in all of them.
 */
#include "estimate/comparison.h"

#include "estimate/estimate_rules.h"
#include "model/production.h"
#include "model/wind_climate.h"
#include "session/language.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct ComparisonTexts {
    Q_DECLARE_TR_FUNCTIONS(ComparisonTexts)
};

// "NU" and "Sardegna" give "NU, Sardegna"; with one of them empty the other stands alone, without
// a comma, and with both empty the cell is empty.
QString area_text(const ReportData& place) {
    // An online place's province is its country's name.
    if (place.online_place || place.region.isEmpty())
        return place.province;
    if (place.province.isEmpty())
        return place.region;
    return place.province + QStringLiteral(", ") + place.region;
}

QString date_text(const ReportData& place) {
    if (place.source != DataSource::online_climate || !place.download_date.isValid())
        return QString();
    // Qualified because, inside the unnamed namespace, this function's own name hides the outer
    // one that takes a date.
    return soffiora::date_text(place.download_date);
}

QString turbines_text(const ReportData& place) {
    const QString turbine = ComparisonTexts::tr("turbina %1 kW").arg(place.kw);
    // Both markers are filled by one arg() call, so a percent sign in the turbine's text could not
    // be taken for a marker.
    return place.quantity > 1
               ? QStringLiteral("%1 × %2").arg(kwh_text(double(place.quantity)), turbine)
               : turbine;
}

// cell is a plain function pointer, so a lambda passed here cannot capture anything. values stays
// empty and no place is marked.
ComparisonRow text_row(ComparisonRowKind kind, const QString& heading,
                       const std::vector<ReportData>& places, QString (*cell)(const ReportData&)) {
    ComparisonRow row{kind, heading, {}, {}, 0, std::vector<bool>(places.size(), false)};
    for (const ReportData& place : places)
        row.cells.append(cell(place));
    return row;
}

// A row of figures, the largest as shown marked.
ComparisonRow figure_row(ComparisonRowKind kind, const QString& heading,
                         const std::vector<ReportData>& places, int decimals,
                         double (*figure)(const ReportData&)) {
    ComparisonRow row{kind, heading, {}, {}, decimals, std::vector<bool>(places.size(), false)};
    // Figures are compared as rounded to the shown decimals. With one decimal, 14.26 and 14.34
    // both become 143 and tie, as both cells read 14.3; next to a 13.0 the two are marked
    // together.
    const double scale = std::pow(10.0, decimals);
    std::vector<double> shown;
    for (const ReportData& place : places) {
        const double value = figure(place);
        row.values.push_back(value);
        row.cells.append(decimals == 0 ? kwh_text(value) : decimal_text(value, decimals));
        shown.push_back(std::nearbyint(value * scale));
    }
    // Without places there is no smallest or largest to read through the iterators below.
    if (shown.empty())
        return row;
    const auto [low, high] = std::minmax_element(shown.begin(), shown.end());
    if (*low == *high)
        return row;
    for (std::size_t i = 0; i < shown.size(); ++i)
        row.best[i] = shown[i] == *high;
    return row;
}

// Only the shape of the year comes from the distribution, so the number of turbines does not
// matter. If one turbine makes 100 of its 1000 kWh in a month, a place expecting 2700 gets 270
// there.
std::array<double, 12> monthly_expected(const ReportData& place) {
    const std::array<double, 12> months =
        monthly_production_from_distribution(place.distribution, place.kw);
    double year = 0;
    for (double month : months)
        year += month;
    std::array<double, 12> expected{};
    // A year without production has no shape to follow and would divide by zero, so its months
    // stay at 0.
    if (year > 0)
        for (std::size_t m = 0; m < months.size(); ++m)
            expected[m] = place.wind_expected * (months[m] / year);
    return expected;
}

} // namespace

QString comparison_place_heading() {
    return ComparisonTexts::tr("Località");
}

QString data_source_name(DataSource source) {
    return source == DataSource::online_climate ? ComparisonTexts::tr("Online (Meteoblue)")
                                                : ComparisonTexts::tr("Offline (Stime)");
}

// QString::number() writes a point whatever the language and groups no thousands, so the
// replacement touches the decimal mark alone.
QString decimal_text(double value, int decimals) {
    return QString::number(value, 'f', decimals)
        .replace(QLatin1Char('.'), QLatin1Char(current_number_style().decimal_point));
}

Comparison compare_places(std::vector<ReportData> places) {
    Comparison c;
    c.places = std::move(places);
    // Refers to the places after the move, since the parameter no longer holds them.
    const std::vector<ReportData>& p = c.places;
    using K = ComparisonRowKind;
    // The rows must stand in the order of ComparisonRowKind. The share of windy days is a
    // fraction, hence the factor of 100, and the lone % in its heading survives arg(), which
    // replaces only a % followed by a number.
    c.rows = {
        text_row(K::area, ComparisonTexts::tr("Provincia e regione (o paese)"), p, area_text),
        text_row(K::data_source, ComparisonTexts::tr("Sorgente dati"), p,
                 [](const ReportData& d) { return data_source_name(d.source); }),
        text_row(K::download_date, ComparisonTexts::tr("Data download"), p, date_text),
        text_row(K::turbines, ComparisonTexts::tr("Turbine"), p, turbines_text),
        figure_row(K::wind_gross, ComparisonTexts::tr("Produzione eolica lorda (kWh/anno)"), p, 0,
                   [](const ReportData& d) { return d.wind_gross; }),
        figure_row(K::wind_expected, ComparisonTexts::tr("Produzione eolica attesa (kWh/anno)"), p,
                   0, [](const ReportData& d) { return d.wind_expected; }),
        figure_row(K::pv_gross, ComparisonTexts::tr("Produzione solare lorda (kWh/anno)"), p, 0,
                   [](const ReportData& d) { return d.pv_gross; }),
        figure_row(K::pv_expected, ComparisonTexts::tr("Produzione solare attesa (kWh/anno)"), p, 0,
                   [](const ReportData& d) { return d.pv_expected; }),
        figure_row(K::mean_speed, ComparisonTexts::tr("Velocità media del vento (km/h)"), p, 1,
                   [](const ReportData& d) { return distribution_mean_speed(d.distribution); }),
        figure_row(K::windy_days,
                   ComparisonTexts::tr("Giorni con vento ≥ %1 km/h (%)").arg(WINDY_DAY_SPEED), p, 1,
                   [](const ReportData& d) { return 100 * windy_day_share(d.distribution); }),
    };
    for (const ReportData& place : p)
        c.monthly_expected.push_back(monthly_expected(place));
    return c;
}

} // namespace soffiora
