/*
 * Checks that a theme switch reaches every kind of surface the window draws on, and that both
 * palettes stay legible. The window tests start a real window through the shared fixture, flip its
 * theme and read the colours back from the map, chart and enlarged canvases. The palette test
 * needs no window: it measures colour pairs with the contrast helper. The window is expected to
 * open dark, so an odd number of switches means light.
 */
#include "app_test_support.h"
#include "canvas/canvas.h"
#include "charts/chart_geometry.h"
#include "panels/theme.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace soffiora::testing {
namespace {

// Contrast ratio of two colours, as accessibility guidelines define it.
double contrast(const QColor& a, const QColor& b) {
    // Channels are linearised before weighting, and the weights sum to 1, so black gives 0 and
    // white gives 1.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Lighter over darker makes the argument order irrelevant: equal colours give 1, black on
    // white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(AppWindowTest, CanvasBackgroundsFollowEachSwitch) {
    start_with_table();
    const struct {
        int switches;
        Theme theme;
        const char* map;
        const char* chart;
    } cases[] = {{0, Theme::dark, "#1e1e1e", "#2b2b2b"},
                 {1, Theme::light, "#f4f9fc", "white"},
                 {2, Theme::dark, "#1e1e1e", "#2b2b2b"}};
    // Carries over between cases, since switches counts from the window's start: the last row, 2,
    // toggles only once more. Rows must therefore stay in ascending order.
    int done = 0;
    for (const auto& c : cases) {
        for (; done < c.switches; ++done)
            window->toggle_theme();
        QCoreApplication::processEvents(); // widgets take up the application palette here
        EXPECT_EQ(window->session().current_theme, c.theme) << c.switches;
        // Backgrounds are compared as text, so "#ffffff" would not match "white".
        for (Canvas* map : {window->map_area().region_canvas(),
                            window->map_area().province_canvas(), window->map_area().wind_canvas()})
            EXPECT_EQ(map->background(), QLatin1String(c.map)) << c.switches;
        for (Canvas* chart : {window->analysis_panel().canvas(ChartKind::wind_chart),
                              window->analysis_panel().canvas(ChartKind::wind_rose)})
            EXPECT_EQ(chart->background(), QLatin1String(c.chart)) << c.switches;
        // The solar chart takes the background of its own theme colours.
        EXPECT_EQ(window->analysis_panel().canvas(ChartKind::solar_chart)->background(),
                  solar_theme(c.theme).background)
            << c.switches;
        const QPalette expected = c.switches % 2 ? light_palette() : dark_palette();
        EXPECT_EQ(QApplication::palette().color(QPalette::Window),
                  expected.color(QPalette::Window));
        EXPECT_EQ(window->input_panel().quantity_entry()->palette().color(QPalette::Base),
                  expected.color(QPalette::Base));
    }
}

TEST_F(AppWindowTest, EnlargedChartCanvasFollowsTheSwitch) {
    start_with_table();
    window->analysis_panel()._open_fullscreen(ChartKind::wind_chart);
    // Fetched once and checked after both switches, so a switch must recolour this canvas in
    // place, not replace it.
    auto* enlarged = qobject_cast<Canvas*>(window->analysis_panel().enlarged_view().component());
    ASSERT_NE(enlarged, nullptr);
    window->toggle_theme(); // to light
    EXPECT_EQ(enlarged->background(), QStringLiteral("white"));
    window->toggle_theme(); // to dark
    EXPECT_EQ(enlarged->background(), QStringLiteral("#2b2b2b"));
}

TEST(AppTheme, BothPalettesKeepTextReadable) {
    for (const QPalette& p : {dark_palette(), light_palette()}) {
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
            {QPalette::WindowText, QPalette::Window},
            {QPalette::Text, QPalette::Base},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::HighlightedText, QPalette::Highlight},
            {QPalette::ToolTipText, QPalette::ToolTipBase},
            {QPalette::Text, QPalette::AlternateBase}};
        // 4.5 is the guidelines' usual minimum for normal-sized text.
        for (const auto& [fg, bg] : pairs)
            EXPECT_GE(contrast(p.color(fg), p.color(bg)), 4.5) << fg << " on " << bg;
        // Disabled and placeholder text is meant to look faint, so a lower floor applies.
        EXPECT_GE(
            contrast(p.color(QPalette::Disabled, QPalette::WindowText), p.color(QPalette::Window)),
            2.5);
        EXPECT_GE(contrast(p.color(QPalette::PlaceholderText), p.color(QPalette::Base)), 2.5);
    }
}

} // namespace
} // namespace soffiora::testing
