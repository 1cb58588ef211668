// The table of charts without a window: one row per kind in the kinds' order, each chart drawing
// its own picture from its own part of the data, and the theme reaching only the charts that say
// they paint for it.
#include "common/chart_sample.h"
#include "estimate/chart_kinds.h"

#include <gtest/gtest.h>

#include <set>

namespace soffiora {
namespace {

using Sample = testing::ChartSample;

// Every point of every item, to see where a picture lies.
QRectF extent(const ChartPicture& picture) {
    QRectF box;
    for (const ChartItem& item : picture)
        for (const QPointF& p : item.points)
            box = box.united(QRectF(p, QSizeF(0.001, 0.001)));
    return box;
}

TEST(ChartTable, OneRowPerKindInTheKindsOrder) {
    const auto& rows = chart_rows();
    std::set<QString> titles, names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(rows[i].kind), i);
        EXPECT_EQ(&chart_row(rows[i].kind), &rows[i]);
        EXPECT_FALSE(rows[i].enlarged_title.isEmpty());
        EXPECT_FALSE(rows[i].name.isEmpty());
        EXPECT_FALSE(rows[i].tip.isEmpty());
        titles.insert(rows[i].enlarged_title);
        names.insert(rows[i].name);
    }
    // Each component is told apart by what it is called, enlarged and small.
    EXPECT_EQ(titles.size(), rows.size());
    EXPECT_EQ(names.size(), rows.size());
}

TEST(ChartTable, EveryChartDrawsWithinItsSmallSizeAndHasItsExports) {
    const Sample sample;
    std::set<QString> png_names;
    for (const ChartRow& row : chart_rows()) {
        SCOPED_TRACE(row.name.toStdString());
        if (!row.picture) {
            // The table: shown as a table widget, never drawn, saved or put in the PDF as a chart.
            EXPECT_EQ(row.kind, ChartKind::table);
            EXPECT_TRUE(chart_picture(row.kind, 250, 180, sample.data(), Theme::dark).empty());
            EXPECT_TRUE(row.png_name.isEmpty());
            continue;
        }
        ASSERT_TRUE(row.small_size.isValid());
        const ChartPicture picture = chart_picture(
            row.kind, row.small_size.width(), row.small_size.height(), sample.data(), Theme::dark);
        ASSERT_FALSE(picture.empty());
        const QRectF box = extent(picture);
        EXPECT_GE(box.left(), 0);
        EXPECT_GE(box.top(), 0);
        EXPECT_LE(box.right(), row.small_size.width() + 1);
        EXPECT_LE(box.bottom(), row.small_size.height() + 1);
        EXPECT_TRUE(row.png_name.endsWith(QLatin1String(".png")));
        png_names.insert(row.png_name);
        EXPECT_FALSE(row.save_text.isEmpty());
        EXPECT_FALSE(row.save_tip.isEmpty());
        EXPECT_TRUE(row.report_size.isValid());
        EXPECT_FALSE(row.report_caption.isEmpty());
        // Drawn at another size, it follows that size.
        const ChartPicture larger = chart_picture(row.kind, 900, 500, sample.data(), Theme::dark);
        EXPECT_GT(extent(larger).width(), box.width());
    }
    EXPECT_EQ(png_names.size(), 3u); // one file name each
}

// Each chart reads its own part of the data and nothing else: the bar chart the distribution,
// the rose the rose, the solar chart the solar days.
TEST(ChartTable, EachChartDrawsFromItsOwnData) {
    const Sample sample;
    const Sample other{calculate_monthly_wind_distribution(2900),
                       calculate_wind_rose_data("Bra (CN)", 2900),
                       calculate_offline_solar_data(38.1, 13.4, "Sicilia")};
    const auto items_of = [](const ChartPicture& picture) {
        QStringList texts;
        for (const ChartItem& item : picture) {
            QStringList points;
            for (const QPointF& p : item.points)
                points << QString::number(p.x()) + "," + QString::number(p.y());
            texts << item.text + "@" + points.join(' ');
        }
        return texts;
    };
    const struct {
        ChartKind kind;
        ChartData changed_own, changed_others;
    } cases[] = {
        {ChartKind::wind_chart,
         {other.distribution, sample.rose, sample.solar},
         {sample.distribution, other.rose, other.solar}},
        {ChartKind::wind_rose,
         {sample.distribution, other.rose, sample.solar},
         {other.distribution, sample.rose, other.solar}},
        {ChartKind::solar_chart,
         {sample.distribution, sample.rose, other.solar},
         {other.distribution, other.rose, sample.solar}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(chart_row(c.kind).name.toStdString());
        const QSize size = chart_row(c.kind).small_size;
        const auto draw = [&](const ChartData& data) {
            return items_of(chart_picture(c.kind, size.width(), size.height(), data, Theme::light));
        };
        const QStringList base = draw(sample.data());
        EXPECT_NE(draw(c.changed_own), base);
        EXPECT_EQ(draw(c.changed_others), base);
    }
}

// The theme switch redraws only the charts that paint for the theme; the others must look the
// same in both, lying on the canvas's background, which the switch sets.
TEST(ChartTable, OnlyChartsThatPaintTheirBackgroundDependOnTheTheme) {
    const Sample sample;
    for (const ChartRow& row : chart_rows()) {
        if (!row.picture)
            continue;
        SCOPED_TRACE(row.name.toStdString());
        const auto colours = [&](Theme theme) {
            QStringList all;
            for (const ChartItem& item : chart_picture(row.kind, 420, 180, sample.data(), theme))
                all << item.fill + "/" + item.outline;
            return all;
        };
        EXPECT_EQ(colours(Theme::dark) != colours(Theme::light), row.paints_background);
    }
    EXPECT_EQ(chart_background(Theme::dark), QStringLiteral("#2b2b2b"));
    EXPECT_EQ(chart_background(Theme::light), QStringLiteral("white"));
    for (const Theme theme : {Theme::dark, Theme::light})
        EXPECT_EQ(solar_theme(theme).background, chart_background(theme));
}

} // namespace
} // namespace soffiora
