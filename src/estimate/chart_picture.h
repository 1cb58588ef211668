#pragma once
// The geometry of the three charts as plain data: each chart is an ordered list of items
// (rectangles, lines, ovals, pie slices, texts) in pixels, worked out from the drawing size and
// the data alone. paint_picture() paints such a list on any QPainter (the PDF report) and the
// window's canvases put the same list on their scenes, in that order, so the stacking is the
// order of the list.

#include "model/production.h"
#include "model/wind_climate.h"
#include "session/drawing.h"
#include "session/theme_kind.h"

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class QPainter;

namespace soffiora {

struct ChartItem {
    enum class Kind { rectangle, line, oval, slice, text };
    Kind kind = Kind::rectangle;
    // rectangle, oval, slice: the two corners of the box; line: its vertices; text: its point.
    QVector<QPointF> points;
    QString fill;    // rectangle, oval, slice; a text's colour
    QString outline; // oval; a line's colour
    double width = 0;
    QVector<qreal> dash;
    bool smooth = false;
    double start = 0, extent = 0; // slice, degrees counter-clockwise from +x
    QString text;
    Anchor anchor = Anchor::center;
    double font_points = 8;
    bool bold = false;
    QStringList tags;
};
using ChartPicture = std::vector<ChartItem>;

// The items the pictures are made of, each with the tags a canvas finds it by.
ChartItem rect_item(double x0, double y0, double x1, double y1, const QString& fill,
                    QStringList tags);
ChartItem line_item(QVector<QPointF> points, const QString& color, double width, QStringList tags);
ChartItem text_item(QPointF at, const QString& text, Anchor anchor, double points, bool bold,
                    const QString& color, QStringList tags);

// Paints the picture, in order, in its own pixels, as the window's canvases show it: texts
// measured and laid out at the screen's resolution, lines with flat caps and round joins.
void paint_picture(QPainter& painter, const ChartPicture& picture);
// Paints a picture drawn at drawn_at into box, scaled alike in both directions to fit and
// clipped to the box, from the box's top-left corner.
void paint_picture(QPainter& painter, const ChartPicture& picture, const QSizeF& drawn_at,
                   const QRectF& box);
// The font of every chart text: Segoe UI at the given size in points.
QFont chart_font(double points, bool bold);

// Monthly bar chart: plot from x 40 to w - 15 and y 20 to h - 25, 31 days full height; scale
// lines every 5 days, a bar per month stacked from the windiest range at the bottom.
struct WindChartFrame {
    double left, right, top, bottom, plot_width, plot_height, column_width, bar_width;
};
WindChartFrame wind_chart_frame(double w, double h);
ChartPicture wind_chart_picture(double w, double h, const WindDistribution& dist_data);

// Wind rose: the full scale and its rings follow the largest direction total.
struct RoseScale {
    int full_scale;
    std::vector<int> rings;
};
RoseScale rose_scale(long long largest_direction_total);
struct RoseFrame {
    double cx, cy, radius;
};
RoseFrame rose_frame(double w, double h);
ChartPicture wind_rose_picture(double w, double h, const WindRoseData& rose_data);

// The charts' background in the theme: the wind charts' canvases take it, the solar chart paints
// it.
QString chart_background(Theme theme);

// Solar chart colours for the theme in force when it is drawn.
struct SolarTheme {
    QString background, axes, grid, text;
};
SolarTheme solar_theme(Theme theme);
struct SolarChartFrame {
    double left, top, bottom, plot_width, plot_height, column_width, spacing;
};
SolarChartFrame solar_chart_frame(double w, double h);
// Top edge of the legend row: in the top margin, above the plot, where it shows on a canvas
// of exactly the drawing height (the small one) as well as on an enlarged one.
double solar_legend_top(double h);
ChartPicture solar_chart_picture(double w, double h, const SolarData& data, Theme theme);

} // namespace soffiora
