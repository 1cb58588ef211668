#pragma once
// The table of charts: one row for each component of the analysis that the window shows small,
// opens enlarged, saves as PNG and puts in the PDF report. The analysis panel, the enlarged view,
// the PNG export, the PDF report and the theme switch all read their sizes, texts and drawing
// from here. A new chart is one row here and one drawing function in chart_picture.h.

#include "estimate/chart_picture.h"
#include "model/production.h"
#include "model/wind_climate.h"
#include "session/theme_kind.h"

#include <QSize>
#include <QSizeF>
#include <QString>
#include <Qt>

#include <array>
#include <cstddef>

namespace soffiora {

// The tabs of the analysis notebook: the wind and the solar analysis.
enum class AnalysisTab { wind, solar };

// The components of the analysis: the monthly table (a table, not a picture: it is shown and
// enlarged, never drawn) and the three charts.
enum class ChartKind { table, wind_chart, wind_rose, solar_chart };

// What a chart is drawn from: the shown distribution, rose and solar data.
struct ChartData {
    const WindDistribution& distribution;
    const WindRoseData& rose;
    const SolarData& solar;
};

// Draws a chart at w × h pixels in the theme's colours.
using ChartPictureFunction = ChartPicture (*)(double w, double h, const ChartData& data,
                                              Theme theme);

struct ChartRow {
    ChartKind kind;
    // The title over the enlarged component, and its accessible name there.
    QString enlarged_title;
    // The small component on the analysis panel: what a screen reader calls it and says of it,
    // and its tooltip. Small charts are drawn at small_size (the table has none).
    QString name, description, tip;
    QSize small_size;
    // Where the small chart sits: on this tab of the analysis notebook, in the next column, with
    // this weight in the share of the tab's spare width, its save button below it so aligned.
    AnalysisTab tab = AnalysisTab::wind;
    int panel_weight = 1;
    Qt::Alignment save_alignment = Qt::AlignHCenter;
    // Null for the table.
    ChartPictureFunction picture = nullptr;
    // The enlarged chart shows the seven speed ranges' legend below it.
    bool enlarged_legend = false;
    // The chart paints its own background for the theme (drawn again when the theme changes);
    // the others lie on the canvas's background, the theme's chart_background.
    bool paints_background = false;
    // The small chart's "Salva … PNG" button and the file name it offers (none for the table).
    QString save_text, save_tip, png_name;
    // The saved image's chart: its height on the 700-wide page it is laid out on (the width is
    // the page's less its margins), and whether it shows the solar plant rather than the
    // turbines (the line under the title names the one it shows).
    double image_chart_height = 0;
    bool shows_solar_plant = false;
    // In the PDF report (always in the light theme): drawn at this size, then scaled into its
    // box under this caption; a half-width chart shares its line with the next one.
    QSizeF report_size;
    bool report_half_width = false;
    QString report_caption;
};

inline constexpr std::size_t CHART_KIND_COUNT = 4;

// Every row, in the order of ChartKind.
const std::array<ChartRow, CHART_KIND_COUNT>& chart_rows();
const ChartRow& chart_row(ChartKind kind);

// The row's picture at w × h; an empty picture for the table.
ChartPicture chart_picture(ChartKind kind, double w, double h, const ChartData& data, Theme theme);

// The enlarged view's figure for a place whose 1 kW production is not known: it shows the
// synthetic climate of a place of 3200 kWh.
inline constexpr double UNKNOWN_PLACE_KWH_1KW = 3200.0;

} // namespace soffiora
