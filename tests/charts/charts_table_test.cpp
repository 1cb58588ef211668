// The table of charts on canvases and in the enlarged view, without the window: each chart drawn
// on a canvas is its picture, on the theme's background, and saves as a PNG of the canvas; each
// kind opens enlarged under its title, with its legend where it has one.
#include "canvas/canvas.h"
#include "charts/chart_geometry.h"
#include "charts/enlarged_view.h"
#include "charts/png_export.h"
#include "charts/wind_table.h"
#include "common/chart_sample.h"
#include "common/test_support.h"

#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace soffiora {
namespace {

using Sample = testing::ChartSample;

TEST(ChartTableOnCanvas, EachChartIsItsPictureOnTheThemesBackgroundAndSavesAsPng) {
    const Sample sample;
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    for (const ChartRow& row : chart_rows()) {
        if (!row.picture)
            continue;
        SCOPED_TRACE(row.name.toStdString());
        for (const Theme theme : {Theme::dark, Theme::light}) {
            Canvas canvas;
            canvas.resize(row.small_size);
            canvas.set_background(QStringLiteral("#123456")); // as the switch left it
            draw_chart(&canvas, row.kind, row.small_size.width(), row.small_size.height(),
                       sample.data(), theme);
            const ChartPicture picture = chart_picture(
                row.kind, row.small_size.width(), row.small_size.height(), sample.data(), theme);
            ASSERT_EQ(canvas.all_items().size(), qsizetype(picture.size()));
            // A chart that paints for the theme takes its background; the others keep the
            // canvas's.
            EXPECT_EQ(canvas.background(),
                      row.paints_background ? chart_background(theme) : QStringLiteral("#123456"));
            // Drawn again, it replaces what it drew.
            draw_chart(&canvas, row.kind, row.small_size.width(), row.small_size.height(),
                       sample.data(), theme);
            EXPECT_EQ(canvas.all_items().size(), qsizetype(picture.size()));

            const QString path = out.filePath(row.png_name);
            ASSERT_TRUE(write_png(canvas.grab().toImage(), path).isEmpty());
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), "png");
            const QImage image = reader.read();
            EXPECT_EQ(image.size(), row.small_size * canvas.devicePixelRatioF());
        }
    }
    // Nothing for the table, nor for a canvas that is not there.
    Canvas canvas;
    draw_chart(&canvas, ChartKind::table, 250, 180, sample.data(), Theme::dark);
    EXPECT_TRUE(canvas.all_items().isEmpty());
    draw_chart(nullptr, ChartKind::wind_chart, 250, 180, sample.data(), Theme::dark);
}

TEST(ChartTableEnlarged, EachKindOpensUnderItsTitleWithItsLegend) {
    Session session;
    const Sample sample;
    ReportData shown;
    shown.distribution = sample.distribution;
    shown.rose = sample.rose;
    shown.solar = sample.solar;
    EnlargedView view(session);
    view.resize(700, 500);
    view.show();
    for (const ChartRow& row : chart_rows()) {
        SCOPED_TRACE(row.name.toStdString());
        view._open_fullscreen(row.kind, shown);
        ASSERT_EQ(view.type(), row.kind);
        EXPECT_EQ(fullscreen_title(row.kind), row.enlarged_title);
        const auto* title = view.findChild<QLabel*>(QStringLiteral("fs_title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), row.enlarged_title);
        ASSERT_NE(view.component(), nullptr);
        EXPECT_EQ(view.component()->accessibleName(), row.enlarged_title);
        EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("fs_legend")) != nullptr,
                  row.enlarged_legend);
        auto* canvas = qobject_cast<Canvas*>(view.component());
        EXPECT_EQ(canvas != nullptr, row.picture != nullptr);
        if (canvas) {
            // Drawn at its own size once laid out, from the session's results.
            ASSERT_TRUE(testing::wait_until([canvas] { return !canvas->all_items().isEmpty(); }));
            const ChartPicture picture =
                chart_picture(row.kind, canvas->canvas_width(), canvas->canvas_height(),
                              sample.data(), session.current_theme);
            EXPECT_EQ(canvas->all_items().size(), qsizetype(picture.size()));
        }
    }
}

// The cells of a table as a spreadsheet pastes them.
TEST(ChartsTableCells, WritesTheBlockOfTheChosenCells) {
    const QStringList headings{QStringLiteral("h"), QStringLiteral("a"), QStringLiteral("b")};
    const std::vector<QStringList> rows{{QStringLiteral("r0"), QStringLiteral("1"), QStringLiteral("2")},
                                        {QStringLiteral("r1"), QStringLiteral("3"), QStringLiteral("4")}};
    struct Case {
        std::vector<std::pair<int, int>> cells;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {{}, "h\ta\tb\r\nr0\t1\t2\r\nr1\t3\t4"},
             {{{1, 2}}, "h\tb\r\nr1\t4"},
             {{{0, 0}}, "h\r\nr0"},
             {{{0, 1}, {1, 2}}, "h\ta\tb\r\nr0\t1\t\r\nr1\t\t4"},
             {{{5, 9}}, "h\ta\tb\r\nr0\t1\t2\r\nr1\t3\t4"}, // outside: as none
         })
        EXPECT_EQ(table_cells_text(headings, rows, c.cells), QString::fromUtf8(c.text));
}

} // namespace
} // namespace soffiora
