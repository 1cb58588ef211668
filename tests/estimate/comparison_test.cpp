// Places side by side: the comparison's table shows each place's own estimate, marks the best
// figure of a row, and shares each place's expected wind production out over the months.
#include "commands/shipped_table.h"
#include "estimate/comparison.h"
#include "estimate/comparison_chart.h"
#include "estimate/estimate.h"
#include "estimate/estimate_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace soffiora {
namespace {

// Passes offline estimates and hand-made ReportData to compare_places and checks the table, the
// marks and the monthly shares that come back. row_of finds a row by its kind, so the tests do not
// depend on the order of the rows; for a missing kind it records a failure and returns the first
// row, which needs a table with at least one row. The chart tests stand apart from the table: they
// give bar_scale a plain figure and grouped_bars_picture made-up series, then read the drawn
// items.
const ComparisonRow& row_of(const Comparison& c, ComparisonRowKind kind) {
    for (const ComparisonRow& row : c.rows)
        if (row.kind == kind)
            return row;
    ADD_FAILURE() << "no row " << int(kind);
    return c.rows.front();
}

// Takes four offline estimates of 3 kW and 4 turbines and checks each column against the estimate
// it was made from. A figure's cell must hold the same text that kwh_text or decimal_text gives,
// while values keeps the number unrounded.
TEST(Comparison, ShowsEachPlacesOwnEstimate) {
    const char* labels[] = {"Desulo (NU)", "Cagliari (CA)", "Forlì (FC)", "Roma (RM)"};
    std::vector<ReportData> places;
    for (const char* label : labels)
        places.push_back(offline_estimate(label, testing::shipped_table().at(label), 3, 4));
    const Comparison c = compare_places(places);
    ASSERT_EQ(c.places.size(), 4u);
    ASSERT_EQ(c.monthly_expected.size(), 4u);
    for (const ComparisonRow& row : c.rows) {
        EXPECT_EQ(row.cells.size(), 4);
        EXPECT_EQ(row.best.size(), 4u);
    }
    using K = ComparisonRowKind;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const ReportData& own = places[i];
        SCOPED_TRACE(own.label.toStdString());
        EXPECT_EQ(c.places[i].label, own.label);
        // Reads the current place's cell in the row of the given kind; column i belongs to
        // places[i].
        const auto cell = [&](K kind) { return row_of(c, kind).cells[qsizetype(i)]; };
        EXPECT_EQ(cell(K::area), own.province + ", " + own.region);
        EXPECT_EQ(cell(K::data_source), "Offline (Stime)");
        EXPECT_EQ(cell(K::download_date), "");
        EXPECT_EQ(cell(K::turbines), "4 × turbina 3 kW");
        EXPECT_EQ(cell(K::wind_gross), kwh_text(own.wind_gross));
        EXPECT_EQ(cell(K::wind_expected), kwh_text(own.wind_expected));
        EXPECT_EQ(cell(K::pv_gross), kwh_text(own.pv_gross));
        EXPECT_EQ(cell(K::pv_expected), kwh_text(own.pv_expected));
        EXPECT_EQ(row_of(c, K::wind_expected).values[i], own.wind_expected);
        EXPECT_EQ(row_of(c, K::mean_speed).values[i], distribution_mean_speed(own.distribution));
        EXPECT_EQ(cell(K::mean_speed), decimal_text(distribution_mean_speed(own.distribution), 1));
        // windy_day_share is a fraction and the row is in percent, so a share of 0.25 is stored as
        // 25.
        EXPECT_EQ(row_of(c, K::windy_days).values[i], 100 * windy_day_share(own.distribution));

        // The months share out the year's expected figure; shown whole, each month is off by
        // half a kWh at most.
        const std::array<double, 12>& months = c.monthly_expected[i];
        // year adds the months as they are, shown adds them rounded to whole kWh as a reader
        // would.
        double year = 0, shown = 0;
        for (double month : months) {
            EXPECT_GE(month, 0);
            year += month;
            shown += std::nearbyint(month);
        }
        EXPECT_NEAR(year, own.wind_expected, 1e-9 * own.wind_expected);
        // Twelve months, each off by at most 0.5, differ by up to 6 in total. Rounding the year
        // could add another 0.5, but both sides are whole numbers, so the difference still cannot
        // pass 6.
        EXPECT_LE(std::fabs(shown - std::nearbyint(own.wind_expected)), 6);
        // Each month is in proportion to one turbine's production in it.
        const std::array<double, 12> single =
            monthly_production_from_distribution(own.distribution, own.kw);
        // A month in which one turbine makes a tenth of its year gets a tenth of the expected
        // figure. The quantity and the correction are already in wind_expected, so single serves
        // just for the proportions.
        for (std::size_t m = 0; m < 12; ++m)
            EXPECT_NEAR(months[m], own.wind_expected * single[m] / own.single_turbine,
                        1e-9 * own.wind_expected);
    }
    // The windiest place of the four (by its own figure) holds the mark of expected wind.
    const ComparisonRow& expected = row_of(c, K::wind_expected);
    for (std::size_t i = 0; i < places.size(); ++i) {
        bool largest = true;
        // Compares rounded figures because the marks follow what is shown, and uses <= so that
        // places that tie for the largest would all count.
        for (const ReportData& other : places)
            largest = largest && std::nearbyint(other.wind_expected) <=
                                     std::nearbyint(places[i].wind_expected);
        EXPECT_EQ(expected.best[i], largest) << places[i].label.toStdString();
    }
    // Text rows mark nothing.
    for (K kind : {K::area, K::data_source, K::download_date, K::turbines})
        for (bool best : row_of(c, kind).best)
            EXPECT_FALSE(best);
}

// The mark goes to each place whose rounded figure is the largest, unless all the places show the
// same figure. 299.6 and 300.4 both show 300, so neither is marked, while 299.4 shows 299 and
// loses to 300.4. With no places the row must still exist, with no marks in it.
TEST(Comparison, MarksTheLargestFigureAsShown) {
    const struct {
        std::vector<double> expected;
        std::vector<bool> best;
    } cases[] = {
        {{100, 300, 200}, {false, true, false}},
        {{100, 300, 300}, {false, true, true}}, // a tie: both
        {{500, 500}, {false, false}},           // all alike: best of nothing
        {{700}, {false}},                       // one place alone
        {{299.6, 300.4}, {false, false}},       // both shown as 300
        {{299.4, 300.4}, {false, true}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<ReportData> places;
        for (double figure : c.expected) {
            // Just wind_expected is set; the other fields keep their defaults, since one row is
            // looked at.
            ReportData d;
            d.wind_expected = figure;
            places.push_back(d);
        }
        const Comparison comparison = compare_places(places);
        EXPECT_EQ(row_of(comparison, ComparisonRowKind::wind_expected).best, c.best);
    }
}

// An online place's area is its country alone: region holds AU, but the cell shows just Australia,
// where an offline place shows province and region.
TEST(Comparison, NamesAnOnlinePlacesCountryAndDownload) {
    ReportData online;
    online.label = QStringLiteral("Sydney");
    online.province = QStringLiteral("Australia");
    online.region = QStringLiteral("AU");
    online.online_place = true;
    online.source = DataSource::online_climate;
    online.download_date = QDate(2026, 3, 9);
    online.kw = 1;
    // Copied before January is filled in, so the two places differ in their wind distribution and
    // nothing else.
    ReportData calm_distribution = online;
    // All 31 days fall in one speed class. The other eleven months hold no days and must not pull
    // the mean down: it is shown as 25,0 and not as a twelfth of that. The second place has its 31
    // days in the lowest class and shows 1,0.
    online.distribution[0] = {0, 0, 0, 0, 31, 0, 0}; // 25 km/h all January
    calm_distribution.distribution[0] = {31, 0, 0, 0, 0, 0, 0};
    const Comparison c = compare_places({online, calm_distribution});
    using K = ComparisonRowKind;
    EXPECT_EQ(row_of(c, K::area).cells, QStringList({"Australia", "Australia"}));
    EXPECT_EQ(row_of(c, K::data_source).cells[0], "Online (Meteoblue)");
    EXPECT_EQ(row_of(c, K::download_date).cells[0], "09/03/2026");
    EXPECT_EQ(row_of(c, K::turbines).cells[0], "turbina 1 kW");
    EXPECT_EQ(row_of(c, K::mean_speed).cells, QStringList({"25,0", "1,0"}));
    EXPECT_EQ(row_of(c, K::windy_days).cells, QStringList({"100,0", "0,0"}));
    EXPECT_EQ(row_of(c, K::mean_speed).best, std::vector<bool>({true, false}));
    EXPECT_EQ(row_of(c, K::windy_days).heading, "Giorni con vento ≥ 20 km/h (%)");
    // No production at all: every month is none.
    for (const auto& months : c.monthly_expected)
        for (double month : months)
            EXPECT_EQ(month, 0);
}

// In these cases the top is the first multiple of the step that reaches the largest figure: 1234
// with steps of 500 gives 1500. Going from 4999 to 5001 doubles the step from 1000 to 2000, so the
// top becomes 6000. Zero and negative figures still get a scale of 1, so a chart with nothing in
// it has a usable height.
TEST(ComparisonChart, ScaleStepsAreRound) {
    const struct {
        double largest, step, top;
    } cases[] = {{0, 1, 1},         {-5, 1, 1},         {9, 2, 10},
                 {1234, 500, 1500}, {4999, 1000, 5000}, {5001, 2000, 6000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        const BarScale scale = bar_scale(c.largest);
        EXPECT_DOUBLE_EQ(scale.step, c.step);
        EXPECT_DOUBLE_EQ(scale.top, c.top);
    }
}

// Draws three series over twelve months and finds the bars and the legend by their tags, so other
// items in the picture do not matter.
TEST(ComparisonChart, ABarAPlaceAMonthInItsColourWithTheLegend) {
    std::vector<BarSeries> series(3);
    for (int s = 0; s < 3; ++s) {
        series[size_t(s)].name = QStringLiteral("Luogo %1").arg(s);
        // Nearly every bar gets its own height: series 0 runs from 100 to 111 and series 1 from
        // 200 to 211, so a bar drawn for the wrong month or series shows in the check of heights.
        for (int m = 0; m < 12; ++m)
            series[size_t(s)].values[size_t(m)] = 100.0 * (s + 1) + m;
    }
    series[1].values[4] = 0; // no bar for nothing
    const ChartPicture picture = grouped_bars_picture(760, 400, series);
    std::vector<const ChartItem*> bars, legend;
    for (const ChartItem& item : picture) {
        if (item.tags.contains(QStringLiteral("bar")))
            bars.push_back(&item);
        // Filtered by kind as well as by tag, so that just the names are collected.
        if (item.tags.contains(QStringLiteral("legend")) && item.kind == ChartItem::Kind::text)
            legend.push_back(&item);
    }
    // 3 series of 12 months make 36 bars, less the one whose figure is zero.
    ASSERT_EQ(bars.size(), 35u);
    ASSERT_EQ(legend.size(), 3u);
    for (size_t s = 0; s < 3; ++s)
        EXPECT_EQ(legend[s]->text, series[s].name);
    // Heights in proportion to the figures, on one foot; the series' colours in order.
    const auto height = [](const ChartItem& bar) { return bar.points[1].y() - bar.points[0].y(); };
    const ChartItem& first = *bars[0]; // Luogo 0 in January: 100
    for (const ChartItem* bar : bars) {
        // Each bar stands on the same foot, its second point; y grows downwards, so the height is
        // the second y less the first.
        EXPECT_DOUBLE_EQ(bar->points[1].y(), first.points[1].y());
        // A bar carries its month key as its second tag and its series as its last, where the
        // number starts after six characters. Changing the order of the tags breaks this reading.
        const int s = bar->tags.last().mid(6).toInt();
        const int m =
            int(std::find(MONTH_KEYS.begin(), MONTH_KEYS.end(), bar->tags[1].toStdString()) -
                MONTH_KEYS.begin());
        EXPECT_EQ(bar->fill, QString::fromLatin1(COMPARISON_COLORS[size_t(s)]));
        // Heights are compared as ratios to the January bar of 100, so the picture's size does not
        // matter: series 1 in February has 201 and must be 2.01 times as high. This holds just if
        // the axis starts at zero.
        EXPECT_NEAR(height(*bar) / height(first), series[size_t(s)].values[size_t(m)] / 100.0,
                    1e-9);
    }
}

} // namespace
} // namespace soffiora
