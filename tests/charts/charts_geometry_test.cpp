// Chart geometry without a window: the worked figures of the small charts and the rules at
// their edges (label forms, narrow bars, rose scales, legend placement).
#include "charts/chart_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace soffiora;

namespace {

// Checks the functions that turn wind and solar figures into lists of drawing items, with no
// canvas involved. A typical test asks for a picture of a given size, picks items out of it by tag
// and compares their positions, colours and texts with figures worked out by hand. The frame
// functions supply the margins and column sizes that those figures build on. Drawing order counts
// as well as position, since later items lie over earlier ones, and many checks index the tagged
// items in that order. The found items are pointers into the picture, so the picture must outlive
// them.
constexpr double EPS = 1e-3;

// Keeps the picture's order, so an index into the result is a place in the drawing order among the
// items with that tag.
std::vector<const ChartItem*> with_tag(const ChartPicture& picture, const QString& tag) {
    std::vector<const ChartItem*> found;
    for (const ChartItem& item : picture)
        if (item.tags.contains(tag))
            found.push_back(&item);
    return found;
}

// Pointers into a temporary picture would dangle: keep the picture in a variable.
std::vector<const ChartItem*> with_tag(ChartPicture&&, const QString&) = delete;

// The empty braces zero all counts, which gives a chart with scale, grid and labels but no bars.
WindDistribution zero_distribution() {
    return WindDistribution{};
}

// Boxes hold two points, top left and bottom right. The asserts guard the indexing, but they only
// leave this helper: the calling test goes on after a failure.
void expect_box(const ChartItem* item, double x0, double y0, double x1, double y1) {
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->points.size(), 2);
    EXPECT_NEAR(item->points[0].x(), x0, EPS);
    EXPECT_NEAR(item->points[0].y(), y0, EPS);
    EXPECT_NEAR(item->points[1].x(), x1, EPS);
    EXPECT_NEAR(item->points[1].y(), y1, EPS);
}

// Heights of the marks for 0, 5 and so on up to 30 days on a 180 px high chart: 155 - days / 31 *
// 135, so 5 days give 133.226. The wind and solar charts share the same plot top and bottom, so
// both tests use it.
const double SCALE_Y[] = {155, 133.226, 111.452, 89.677, 67.903, 46.129, 24.355};

} // namespace

// ---------------------------------------------------------------- monthly bar chart

TEST(WindChartGeometry, SmallChartFrameAndScale) {
    // The margins are 40 left, 15 right, 20 above and 25 below. That leaves 250 - 55 = 195 px for
    // twelve columns of 16.25, and 0.6 of a column, 9.75, is cut to a 9 px bar.
    const WindChartFrame f = wind_chart_frame(250, 180);
    EXPECT_DOUBLE_EQ(f.left, 40);
    EXPECT_DOUBLE_EQ(f.right, 235);
    EXPECT_DOUBLE_EQ(f.top, 20);
    EXPECT_DOUBLE_EQ(f.bottom, 155);
    EXPECT_DOUBLE_EQ(f.plot_width, 195);
    EXPECT_DOUBLE_EQ(f.plot_height, 135);
    EXPECT_DOUBLE_EQ(f.column_width, 16.25);
    EXPECT_DOUBLE_EQ(f.bar_width, 9);

    const ChartPicture picture = wind_chart_picture(250, 180, zero_distribution());
    const auto texts = with_tag(picture, "scale");
    const auto grid = with_tag(picture, "grid");
    ASSERT_EQ(texts.size(), 7u);
    ASSERT_EQ(grid.size(), 6u); // no line for 0 days, and no axis line
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[size_t(i)]->text, QStringLiteral("%1g").arg(i * 5));
        // Anchored at their right end, so the labels end together 6 px left of the plot however
        // wide the text is.
        EXPECT_EQ(texts[size_t(i)]->anchor, Anchor::e);
        EXPECT_NEAR(texts[size_t(i)]->points[0].x(), 34, EPS);
        EXPECT_NEAR(texts[size_t(i)]->points[0].y(), SCALE_Y[i], EPS);
        EXPECT_EQ(texts[size_t(i)]->fill, "#666666");
        EXPECT_DOUBLE_EQ(texts[size_t(i)]->font_points, 8);
        if (i == 0)
            continue;
        // The grid has no line for 0 days, so its entries run one behind the scale texts.
        const ChartItem* line = grid[size_t(i - 1)];
        EXPECT_NEAR(line->points[0].y(), SCALE_Y[i], EPS);
        EXPECT_NEAR(line->points[1].y(), SCALE_Y[i], EPS);
        EXPECT_NEAR(line->points[0].x(), 40, EPS);
        EXPECT_NEAR(line->points[1].x(), 235, EPS);
        EXPECT_EQ(line->outline, "#e6eaee");
        EXPECT_EQ(line->dash, (QVector<qreal>{2, 2}));
    }
}

TEST(WindChartGeometry, BarsSpanTheirColumnsAndStackFromTheWindiestRange) {
    WindDistribution dist{};
    // The counts add up to all 31 days, so the stack should fill the plot height exactly.
    dist[0] = {1, 2, 3, 4, 5, 6, 10}; // January, 31 days
    dist[11] = {0, 0, 0, 0, 0, 0, 7}; // December, one range only
    const ChartPicture picture = wind_chart_picture(250, 180, dist);

    // The month's key tags its label as well as its bars, so the bars have to be picked out.
    const auto jan = with_tag(picture, "Gen");
    std::vector<const ChartItem*> jan_bars;
    for (const ChartItem* item : jan)
        if (item->tags.contains("bar"))
            jan_bars.push_back(item);
    ASSERT_EQ(jan_bars.size(), 7u);
    // Range 6 at the bottom, drawn first; "< 2 km/h" on top, reaching the plot's top edge.
    const double ph = 135;
    double top = 155;
    for (int r = 6, i = 0; r >= 0; --r, ++i) {
        SCOPED_TRACE(r);
        // The scale is 31 days over the plot height for all months. Range 6 with 10 days gets
        // 43.548 px and spans y 111.452 to 155.
        const double seg = dist[0][size_t(r)] / 31.0 * ph;
        // The 9 px bar is centred in the column from 40 to 56.25: 40 + (16.25 - 9) / 2 = 43.625.
        expect_box(jan_bars[size_t(i)], 43.625, top - seg, 52.625, top);
        EXPECT_EQ(jan_bars[size_t(i)]->fill, QString::fromLatin1(RANGE_COLORS[size_t(r)]));
        EXPECT_TRUE(jan_bars[size_t(i)]->outline.isEmpty());
        top -= seg;
    }
    EXPECT_NEAR(top, 20, EPS);

    const auto dec = with_tag(picture, "Dic");
    std::vector<const ChartItem*> dec_bars;
    for (const ChartItem* item : dec)
        if (item->tags.contains("bar"))
            dec_bars.push_back(item);
    // The six ranges with no days leave no item behind, not even a bar without height.
    ASSERT_EQ(dec_bars.size(), 1u);
    // December's column starts at 40 + 11 * 16.25 = 218.75, and the same 3.625 px inset gives
    // 222.375.
    expect_box(dec_bars[0], 222.375, 155 - 7 / 31.0 * ph, 231.375, 155);

    // Months with no days show their label and no bar.
    EXPECT_EQ(with_tag(picture, "bar").size(), 8u);
    // The eight bars above are January's seven and December's one, while the labels do not depend
    // on the data.
    EXPECT_EQ(with_tag(picture, "month").size(), 12u);
}

TEST(WindChartGeometry, MonthLabelsAreLettersUpTo400AndKeysBeyond) {
    struct Case {
        double w;
        QStringList labels;
    };
    // Widths 400 and 401 sit on either side of the switch; 400 itself still uses letters.
    const std::vector<Case> cases = {
        {250, {"G", "F", "M", "A", "M", "G", "L", "A", "S", "O", "N", "D"}},
        {400, {"G", "F", "M", "A", "M", "G", "L", "A", "S", "O", "N", "D"}},
        {401, {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        const ChartPicture picture = wind_chart_picture(c.w, 180, zero_distribution());
        const auto months = with_tag(picture, "month");
        ASSERT_EQ(months.size(), 12u);
        // The column width depends on the chart width, so the frame is worked out again for each
        // case before the label centres are checked.
        const WindChartFrame f = wind_chart_frame(c.w, 180);
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(months[size_t(m)]->text, c.labels[m]);
            EXPECT_TRUE(months[size_t(m)]->bold);
            // The labels sit 12 px below the plot's bottom edge at 155.
            EXPECT_NEAR(months[size_t(m)]->points[0].y(), 167, EPS);
            EXPECT_NEAR(months[size_t(m)]->points[0].x(),
                        40 + m * f.column_width + f.column_width / 2, EPS);
        }
    }
}

TEST(WindChartGeometry, BarWidthIsSixTenthsOfTheColumnButAtLeastSix) {
    struct Case {
        double w, bar;
    };
    // plot width w - 55; column a twelfth of it; bar the truncated 0.6 of that, at least 6.
    const std::vector<Case> cases = {{250, 9}, {175, 6}, {120, 6}, {60, 6}, {800, 37}, {1000, 47}};
    // At 250 a column is 16.25 and 0.6 of it is 9.75, cut to 9. At 175 the column is 10, which
    // gives exactly 6. At 800 the result is 37.25, cut to 37.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        EXPECT_DOUBLE_EQ(wind_chart_frame(c.w, 180).bar_width, c.bar);
    }
    // A narrow chart keeps 6 px bars, wider than 0.6 of the column.
    WindDistribution dist{};
    // A single range with all 31 days gives exactly one bar to measure.
    dist[0][3] = 31;
    const ChartPicture narrow = wind_chart_picture(120, 180, dist);
    const auto bars = with_tag(narrow, "bar");
    ASSERT_EQ(bars.size(), 1u);
    // The column is only 65 / 12 = 5.417 px wide here, so the 6 px bar reaches slightly past it.
    EXPECT_NEAR(bars[0]->points[1].x() - bars[0]->points[0].x(), 6, EPS);
}

// ---------------------------------------------------------------- wind rose

TEST(WindRoseGeometry, ScaleFollowsTheLargestDirectionTotal) {
    // The largest total of any direction, with the full scale and ring values it should choose.
    struct Case {
        int largest, full;
        std::vector<int> rings;
    };
    // The totals come in pairs around the limits 350, 800 and 1300; a total equal to a limit still
    // uses the smaller scale. Above 1300 the scale stays at 2000 however large the total.
    const std::vector<Case> cases = {
        {0, 400, {200, 400}},       {350, 400, {200, 400}},         {351, 1000, {500, 1000}},
        {800, 1000, {500, 1000}},   {801, 1500, {500, 1000, 1500}}, {1300, 1500, {500, 1000, 1500}},
        {1301, 2000, {1000, 2000}}, {5000, 2000, {1000, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        const RoseScale s = rose_scale(c.largest);
        EXPECT_EQ(s.full_scale, c.full);
        EXPECT_EQ(s.rings, c.rings);
        // The same choice through the picture: one direction carrying the largest total.
        WindRoseData rose{};
        // All the hours are in one range, so this direction's total is the tested value and the
        // other directions stay at zero.
        rose[5] = {c.largest, 0, 0, 0, 0, 0, 0};
        std::vector<QString> ring_texts;
        const ChartPicture picture = wind_rose_picture(250, 180, rose);
        for (const ChartItem* t : with_tag(picture, "ring_label"))
            ring_texts.push_back(t->text);
        std::vector<QString> want;
        for (int v : c.rings)
            want.push_back(QString::number(v));
        EXPECT_EQ(ring_texts, want);
    }
}

TEST(WindRoseGeometry, SmallRoseRingsLabelsAndCentre) {
    // The circle spans y 15 to 155, leaving 15 px above and 25 px below it for the labels.
    const RoseFrame f = rose_frame(250, 180);
    EXPECT_DOUBLE_EQ(f.cx, 125);
    EXPECT_DOUBLE_EQ(f.cy, 85);
    EXPECT_DOUBLE_EQ(f.radius, 70);

    // A rose without hours uses the smallest scale, so the rings stand for 200 and 400 hours at
    // radii of 35 and 70 px.
    const ChartPicture picture = wind_rose_picture(250, 180, WindRoseData{});
    const auto rings = with_tag(picture, "ring");
    const auto ring_texts = with_tag(picture, "ring_label");
    ASSERT_EQ(rings.size(), 2u);
    expect_box(rings[0], 90, 50, 160, 120);
    expect_box(rings[1], 55, 15, 195, 155);
    EXPECT_TRUE(rings[0]->fill.isEmpty());
    EXPECT_EQ(rings[0]->outline, "#e6eaee");
    ASSERT_EQ(ring_texts.size(), 2u);
    // Each ring's label sits 6 px above the top of its ring, at 50 - 6 and 15 - 6.
    EXPECT_NEAR(ring_texts[0]->points[0].y(), 44, EPS);
    EXPECT_NEAR(ring_texts[1]->points[0].y(), 9, EPS);
    // Starting beside the north spoke, clear of the "N" centred on it.
    for (const ChartItem* t : ring_texts) {
        EXPECT_NEAR(t->points[0].x(), 133, EPS);
        EXPECT_EQ(t->anchor, Anchor::w);
    }
    EXPECT_EQ(ring_texts[1]->fill, "#999999");

    struct Label {
        QString text;
        double x, y;
    };
    // The labels lie 82 px from the centre, 12 px outside the rose. For "NE" both offsets are 82 *
    // 0.7071 = 57.983, so x is 182.983 and y is 27.017.
    const std::vector<Label> labels = {
        {"N", 125, 3}, {"E", 207, 85}, {"S", 125, 167}, {"W", 43, 85}, {"NE", 182.983, 27.017}};
    for (const Label& l : labels) {
        SCOPED_TRACE(l.text.toStdString());
        // A direction label is tagged with its own text, and exactly one item may carry that tag.
        const auto found = with_tag(picture, l.text);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(found[0]->points[0].x(), l.x, EPS);
        EXPECT_NEAR(found[0]->points[0].y(), l.y, EPS);
        EXPECT_TRUE(found[0]->bold);
    }
    const auto spokes = with_tag(picture, "spoke");
    // Eight spokes for sixteen possible directions, so only every second direction has one.
    ASSERT_EQ(spokes.size(), 8u);
    EXPECT_NEAR(spokes[0]->points[1].x(), 125, EPS); // north first, straight up
    EXPECT_NEAR(spokes[0]->points[1].y(), 15, EPS);
    EXPECT_EQ(spokes[0]->outline, "#f0f2f5");

    // No hours: rings, spokes, labels and the centre mark, no sector; the mark comes last.
    EXPECT_TRUE(with_tag(picture, "sector").empty());
    ASSERT_TRUE(picture.back().tags.contains("centre"));
    expect_box(&picture.back(), 122, 82, 128, 88);
    EXPECT_EQ(picture.back().fill, "white");
    EXPECT_EQ(picture.back().outline, "#cbd5e1");
}

TEST(WindRoseGeometry, SectorsBandFromTheCentreOutwardsOverTheRings) {
    // Directions are indexed clockwise from north in steps of 22.5 degrees, which makes 4 east, 8
    // south and 12 west.
    WindRoseData rose{};
    rose[0] = {100, 50, 0, 50, 0, 0, 0}; // north: 200 h in three ranges
    rose[4] = {0, 0, 0, 0, 0, 0, 120};   // east: range 6 only
    rose[8] = {10, 0, 0, 0, 0, 0, 0};    // south
    rose[12] = {0, 0, 0, 0, 0, 30, 0};   // west
    const ChartPicture picture = wind_rose_picture(250, 180, rose);

    // A band is a full slice from the centre whose radius covers its own range and all lower ones.
    // The widest is drawn first and the later ones cover its inner part, so just the outer strip
    // of each colour stays visible.
    struct Case {
        int direction;
        double start;
        std::vector<std::pair<int, double>> bands; // range, radius in drawing order
    };
    const double k = 70.0 / 400; // pixels per hour at the 400 scale
    // For north, ranges 6 to 3 all reach the total of 200 h, or 35 px, since 4 to 6 add nothing.
    // Ranges 2 and 1 reach 150 h, and range 0 reaches 100 h. A range whose running total is zero
    // has no slice, so east has only range 6. A start is 90 - 22.5 * direction - 7.5, giving -7.5
    // for east.
    const std::vector<Case> cases = {
        {0,
         82.5,
         {{6, 200 * k},
          {5, 200 * k},
          {4, 200 * k},
          {3, 200 * k},
          {2, 150 * k},
          {1, 150 * k},
          {0, 100 * k}}},
        {4, -7.5, {{6, 120 * k}}},
        {8,
         -97.5,
         {{6, 10 * k},
          {5, 10 * k},
          {4, 10 * k},
          {3, 10 * k},
          {2, 10 * k},
          {1, 10 * k},
          {0, 10 * k}}},
        {12, -187.5, {{6, 30 * k}, {5, 30 * k}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        const auto slices = with_tag(picture, QStringLiteral("dir%1").arg(c.direction));
        // Must hold before the loop, which uses the same index for both lists.
        ASSERT_EQ(slices.size(), c.bands.size());
        for (size_t i = 0; i < slices.size(); ++i) {
            const auto [range, radius] = c.bands[i];
            EXPECT_EQ(slices[i]->kind, ChartItem::Kind::slice);
            EXPECT_DOUBLE_EQ(slices[i]->start, c.start);
            EXPECT_DOUBLE_EQ(slices[i]->extent, 15);
            EXPECT_EQ(slices[i]->fill, QString::fromLatin1(RANGE_COLORS[size_t(range)]));
            // A slice's box is that of its whole circle around the centre, so it depends on the
            // radius and not on the direction.
            expect_box(slices[i], 125 - radius, 85 - radius, 125 + radius, 85 + radius);
        }
    }
    // Rings and spokes come before every sector, so the sectors lie over them.
    size_t last_under = 0, first_sector = picture.size();
    for (size_t i = 0; i < picture.size(); ++i) {
        if (picture[i].tags.contains("ring") || picture[i].tags.contains("spoke"))
            last_under = i;
        if (picture[i].tags.contains("sector"))
            first_sector = std::min(first_sector, i);
    }
    EXPECT_LT(last_under, first_sector);
    EXPECT_LT(first_sector, picture.size());
}

TEST(WindRoseGeometry, TotalsBeyondTheTopScaleDrawPastTheOuterRing) {
    WindRoseData rose{};
    // More than the 2000 h of the largest scale, all in range 3.
    rose[2] = {0, 0, 0, 3000, 0, 0, 0};
    const ChartPicture picture = wind_rose_picture(250, 180, rose);
    const auto slices = with_tag(picture, "dir2");
    ASSERT_FALSE(slices.empty());
    // The first slice belongs to range 6, whose running total takes in all lower ranges, so it
    // already has the full 105 px, against 70 for the outer ring. The radius is not cut off at the
    // scale.
    expect_box(slices[0], 125 - 105, 85 - 105, 125 + 105, 85 + 105); // 3000 / 2000 * 70
}

TEST(WindRoseGeometry, HoursNearTheIntLimitDrawPastTheTopScale) {
    // Seven classes just under the accepted limit add up far beyond the int range.
    constexpr int near_limit = 999999999;
    WindRoseData rose{};
    rose[0].fill(near_limit);
    // The LL suffix makes the product 64 bits wide. The sum of 6999999993 is more than three times
    // what a 32-bit int holds, so the total has to be passed and added in a wider type.
    EXPECT_EQ(rose_scale(7LL * near_limit).full_scale, 2000);
    const ChartPicture picture = wind_rose_picture(250, 180, rose);
    const auto labels = with_tag(picture, "ring_label");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1]->text, "2000");
    const auto slices = with_tag(picture, "dir0");
    ASSERT_EQ(slices.size(), 7u);
    const double k = 70.0 / 2000;
    // The first slice is range 6 with all seven classes in its running total; the last is range 0
    // with one. So the factor falls from 7 to 1.
    for (size_t i = 0; i < slices.size(); ++i) {
        const double radius = double(7 - i) * near_limit * k; // range 6 first, outermost
        // The largest radius is about 245 million px, and a double still resolves that far more
        // finely than the tolerance.
        expect_box(slices[i], 125 - radius, 85 - radius, 125 + radius, 85 + radius);
    }
}

// ---------------------------------------------------------------- solar chart

TEST(SolarChartGeometry, SmallChartColumnsScaleAndLabels) {
    // The margins are 45 left and 15 right, so 360 px remain. Twelve months get 30 px each, split
    // into a 20 px column and a 10 px gap.
    const SolarChartFrame f = solar_chart_frame(420, 180);
    EXPECT_DOUBLE_EQ(f.plot_width, 360);
    EXPECT_DOUBLE_EQ(f.plot_height, 135);
    EXPECT_DOUBLE_EQ(f.bottom, 155);
    EXPECT_DOUBLE_EQ(f.column_width, 20);
    EXPECT_DOUBLE_EQ(f.spacing, 10);

    SolarData data;
    // Index 6 is July. Its three counts add up to 31, so the stack should end exactly at the top
    // of the plot.
    data.sunny[6] = 22;
    data.partly_cloudy[6] = 8;
    data.overcast[6] = 1;
    const ChartPicture picture = solar_chart_picture(420, 180, data, false);

    const auto grid = with_tag(picture, "grid");
    const auto scale = with_tag(picture, "scale");
    ASSERT_EQ(grid.size(), 7u); // the 0 line too, under the axis
    ASSERT_EQ(scale.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(grid[size_t(i)]->points[0].y(), SCALE_Y[i], EPS);
        EXPECT_NEAR(grid[size_t(i)]->points[0].x(), 45, EPS);
        EXPECT_NEAR(grid[size_t(i)]->points[1].x(), 405, EPS);
        EXPECT_TRUE(grid[size_t(i)]->dash.isEmpty());
        EXPECT_EQ(scale[size_t(i)]->text, QStringLiteral("%1 gg").arg(i * 5));
        EXPECT_NEAR(scale[size_t(i)]->points[0].x(), 37, EPS);
        EXPECT_EQ(scale[size_t(i)]->anchor, Anchor::e);
    }

    const auto jan = with_tag(picture, "Gen");
    const auto dec = with_tag(picture, "Dic");
    // Months without data still have their three rectangles, with no height, unlike the wind
    // chart, which leaves empty bars out.
    ASSERT_EQ(jan.size(), 4u); // three stacked rectangles and the label
    // Half a gap comes before the first column: 45 + 5 = 50. The label is centred under the column
    // at 60.
    expect_box(jan[0], 50, 155, 70, 155);
    // December is eleven steps of 30 px further on: 50 + 330 = 380.
    expect_box(dec[0], 380, 155, 400, 155);
    EXPECT_NEAR(jan[3]->points[0].x(), 60, EPS);
    EXPECT_NEAR(jan[3]->points[0].y(), 165, EPS);
    EXPECT_EQ(jan[3]->text, "Gen");

    // July: 22, 8 and 1 days stack 95.806, 34.839 and 4.355 px up to the plot's top edge.
    const auto jul = with_tag(picture, "Lug");
    ASSERT_EQ(jul.size(), 4u);
    const double sunny_top = 155 - 95.806, partly_top = sunny_top - 34.839;
    // Sunny days are at the bottom and each following box starts where the one below ends. July's
    // left edge is 50 + 6 * 30 = 230.
    expect_box(jul[0], 230, sunny_top, 250, 155);
    expect_box(jul[1], 230, partly_top, 250, sunny_top);
    expect_box(jul[2], 230, 20, 250, partly_top);
    EXPECT_EQ(jul[0]->fill, "#ffe600");
    EXPECT_EQ(jul[1]->fill, "#d6d69c");
    EXPECT_EQ(jul[2]->fill, "#666666");
}

TEST(SolarChartGeometry, PrecipitationIsOneSmoothedLineThroughTheColumnCentres) {
    SolarData data;
    // Every third month, starting with January, is dry, so the line keeps dropping to the axis,
    // where a smoothed curve could swing below it.
    for (int m = 0; m < 12; ++m)
        data.precip[size_t(m)] = m % 3 == 0 ? 0 : 9.3;
    const ChartPicture picture = solar_chart_picture(420, 180, data, true);
    const auto lines = with_tag(picture, "precip");
    ASSERT_EQ(lines.size(), 1u);
    const ChartItem* line = lines[0];
    EXPECT_TRUE(line->smooth);
    EXPECT_DOUBLE_EQ(line->width, 2);
    EXPECT_EQ(line->outline, "#2f80ed");
    // Dry months keep their point, so the line has one for each month and index m stays month m.
    ASSERT_EQ(line->points.size(), 12);
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(line->points[m].x(), 60 + 30 * m, EPS);
        // 9.3 days are three tenths of 31, so those points lie 40.5 px above the axis, at y 114.5.
        // The line shares the columns' scale of days.
        EXPECT_NEAR(line->points[m].y(), m % 3 == 0 ? 155 : 155 - 9.3 / 31 * 135, EPS);
    }
    // Zero lies on the axis, and the smoothed curve never dips below it.
    EXPECT_LE(smoothed_path(line->points).boundingRect().bottom(), 155 + EPS);
}

TEST(SolarChartGeometry, ThemeColoursAndAxesDrawnLast) {
    struct Case {
        bool dark;
        SolarTheme theme;
    };
    // The values follow the order of the theme's fields: background, axes, grid, text.
    const std::vector<Case> cases = {
        {true, {"#2b2b2b", "white", "#3d3d3d", "lightgray"}},
        {false, {"white", "black", "#e1e8ed", "gray"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dark);
        const SolarTheme t = solar_theme(c.dark);
        EXPECT_EQ(t.background, c.theme.background);
        EXPECT_EQ(t.axes, c.theme.axes);
        EXPECT_EQ(t.grid, c.theme.grid);
        EXPECT_EQ(t.text, c.theme.text);
        const ChartPicture picture = solar_chart_picture(420, 180, SolarData{}, c.dark);
        // Guards the access to the last two items below.
        ASSERT_GE(picture.size(), 2u);
        // The axes end the list, vertical first, so they lie over the columns and over the grid
        // line for 0 days.
        const ChartItem& vertical = picture[picture.size() - 2];
        const ChartItem& horizontal = picture.back();
        ASSERT_TRUE(vertical.tags.contains("axis") && horizontal.tags.contains("axis"));
        EXPECT_EQ(vertical.points, (QVector<QPointF>{{45, 20}, {45, 155}}));
        EXPECT_EQ(horizontal.points, (QVector<QPointF>{{45, 155}, {405, 155}}));
        EXPECT_EQ(horizontal.outline, c.theme.axes);
        EXPECT_DOUBLE_EQ(horizontal.width, 1.5);
        for (const ChartItem* text : with_tag(picture, "month"))
            EXPECT_EQ(text->fill, c.theme.text);
        // The first grid line stands for them all here.
        EXPECT_EQ(with_tag(picture, "grid")[0]->outline, c.theme.grid);
    }
}

// The legend keeps its offsets from the plot's left edge at any width, and sits where it shows
// on a canvas of exactly the drawing height: above the plot, clear of every column.
TEST(SolarChartGeometry, LegendShowsAtAnySizeWithFixedOffsets) {
    for (const auto& [w, h] : std::vector<std::pair<double, double>>{{420, 180}, {900, 600}}) {
        SCOPED_TRACE(w);
        const ChartPicture picture = solar_chart_picture(w, h, SolarData{}, false);
        const auto legend = with_tag(picture, "legend");
        ASSERT_EQ(legend.size(), 8u);
        // The vertical place is taken from the first swatch, and the other legend items are
        // checked relative to it.
        const double top = legend[0]->points[0].y();
        // The picture must use the same height rule that solar_legend_top gives to other callers.
        EXPECT_DOUBLE_EQ(top, solar_legend_top(h));
        EXPECT_GE(top, 0);
        EXPECT_LE(top + 8, 20); // above the plot's top edge
        // The offsets from the plot's left edge at 45 are 10, 85 and 175, the same at both widths.
        // Each text starts 14 px after its swatch does, 4 px past its right edge.
        const double swatch_x[] = {55, 130, 220};
        const QString texts[] = {"Soleggiato", "Parz. Nuvoloso", "Coperto"};
        const double text_x[] = {69, 144, 234};
        // Swatches and texts alternate, so entry i has its box at 2 * i and its text right after
        // it. The last two of the eight items are the precipitation sample and its text.
        for (int i = 0; i < 3; ++i) {
            expect_box(legend[size_t(2 * i)], swatch_x[i], top, swatch_x[i] + 10, top + 8);
            EXPECT_EQ(legend[size_t(2 * i + 1)]->text, texts[i]);
            EXPECT_EQ(legend[size_t(2 * i + 1)]->anchor, Anchor::w);
            EXPECT_NEAR(legend[size_t(2 * i + 1)]->points[0].x(), text_x[i], EPS);
            EXPECT_NEAR(legend[size_t(2 * i + 1)]->points[0].y(), top + 4, EPS);
        }
        // Precipitation is shown by a short line and not a box, level with the middle of the 8 px
        // swatches.
        EXPECT_EQ(legend[6]->points, (QVector<QPointF>{{295, top + 4}, {310, top + 4}}));
        EXPECT_EQ(legend[7]->text, "Giorni di precipitazioni");
        EXPECT_NEAR(legend[7]->points[0].x(), 314, EPS);
    }
}

TEST(SolarChartGeometry, CountsAboveThirtyOneDrawAboveThePlot) {
    SolarData data;
    data.sunny[0] = 20;
    data.partly_cloudy[0] = 10;
    // The count is fractional on purpose: cutting it to whole days would move the top of the stack
    // and fail the check below.
    data.overcast[0] = 10.5; // 40.5 days, fractional as online data can be
    const ChartPicture picture = solar_chart_picture(420, 180, data, false);
    const auto jan = with_tag(picture, "Gen");
    ASSERT_EQ(jan.size(), 4u);
    // 40.5 / 31 * 135 is 176.371 px, so the stack's top is at y -21.371, above the plot and above
    // the picture's own top edge. Counts are neither cut off nor rescaled to fit.
    EXPECT_NEAR(jan[2]->points[0].y(), 155 - 40.5 / 31 * 135, EPS);
    EXPECT_LT(jan[2]->points[0].y(), 20);
}
