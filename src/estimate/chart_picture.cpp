/*
 * Works out the monthly bar chart, the wind rose and the solar chart as lists of drawing items,
 * and paints such lists on a QPainter. Each picture function asks its frame function for the
 * plot's edges and column sizes, turns days or hours into pixels from them, and appends the items
 * from back to front. Sizes, texts and colours are fixed in the items at that moment, so another
 * drawing size or theme needs a new list. paint_picture() then goes through the list and turns an
 * item's colour names, width and dashes into a pen and a brush, or hands it to paint_text(). No
 * state is kept between calls.
 */
#include "estimate/chart_picture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct ChartPictureTexts {
    Q_DECLARE_TR_FUNCTIONS(ChartPictureTexts)
};

// A double, so that dividing a whole number of days by it keeps the fraction.
constexpr double FULL_MONTH_DAYS = 31; // the full plot height, whatever the month
// How far right of the rose's centre line its ring values start: clear of the "N" above.
constexpr double RING_LABEL_OFFSET = 8;

// Stores the circle as the two corners of its box, the form paint_picture() reads: centre (100,
// 100) with r 3 becomes (97, 97) and (103, 103). An empty fill leaves the outline alone, as the
// rose's rings need.
ChartItem oval_item(QPointF centre, double r, const QString& fill, const QString& outline,
                    double width, QStringList tags) {
    ChartItem item;
    item.kind = ChartItem::Kind::oval;
    item.points = {centre - QPointF(r, r), centre + QPointF(r, r)};
    item.fill = fill;
    item.outline = outline;
    item.width = width;
    item.tags = std::move(tags);
    return item;
}

// Goes into the items' tags, while month_shown() gives the text that is drawn. In both, m counts
// from 0 for the first month and indexes directly, so it must stay within 0 to 11.
QString month_key(int m) {
    return QString::fromUtf8(MONTH_KEYS[size_t(m)]);
}
QString month_shown(int m) {
    return QString::fromStdString(month_name(size_t(m)));
}

} // namespace

// Sets no outline, so outline_pen() gives no pen and stacked segments meet without a border
// between them. The corners may come in either order, since painting normalizes the box.
ChartItem rect_item(double x0, double y0, double x1, double y1, const QString& fill,
                    QStringList tags) {
    ChartItem item;
    item.kind = ChartItem::Kind::rectangle;
    item.points = {{x0, y0}, {x1, y1}};
    item.fill = fill;
    item.tags = std::move(tags);
    return item;
}

// The colour goes into outline, not fill, because a line is painted with the pen alone. A width of
// 0 makes the line invisible.
ChartItem line_item(QVector<QPointF> points, const QString& color, double width, QStringList tags) {
    ChartItem item;
    item.kind = ChartItem::Kind::line;
    item.points = std::move(points);
    item.outline = color;
    item.width = width;
    item.tags = std::move(tags);
    return item;
}

// The colour goes into fill, where paint_text() looks for it; with an empty colour the text is not
// painted.
ChartItem text_item(QPointF at, const QString& text, Anchor anchor, double points, bool bold,
                    const QString& color, QStringList tags) {
    ChartItem item;
    item.kind = ChartItem::Kind::text;
    item.points = {at};
    item.text = text;
    item.anchor = anchor;
    item.font_points = points;
    item.bold = bold;
    item.fill = color;
    item.tags = std::move(tags);
    return item;
}

QFont chart_font(double points, bool bold) {
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

namespace {

// An empty or unreadable colour text gives an invalid QColor, which the pen, the brush and
// paint_text() take as "draw nothing". Accepts names such as "white" as well as "#rrggbb".
QColor colour_of(const QString& text) {
    return text.isEmpty() ? QColor() : QColor::fromString(text);
}

// An outline as the canvas strokes it: none without a colour or a width; lines with flat caps
// and round joins, shapes with mitred corners; dashes given in pixels.
QPen outline_pen(const ChartItem& item, bool line) {
    const QColor c = colour_of(item.outline);
    // Qt strokes a pen of width 0 as a line one pixel wide, so a width of 0 has to become no pen
    // at all. This also keeps the division by the width below from dividing by zero.
    if (!c.isValid() || item.width <= 0)
        return Qt::NoPen;
    QPen pen(c, item.width);
    if (line) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setJoinStyle(Qt::MiterJoin);
    }
    if (!item.dash.isEmpty()) {
        // Qt measures dashes in pen widths.
        QVector<qreal> pattern;
        for (qreal d : item.dash)
            pattern.append(std::max<qreal>(d, 0.01) / item.width);
        // Qt expects an even number of entries. {4, 2, 1} becomes {4, 2, 1, 4, 2, 1}, so dashes
        // and gaps swap roles on the second pass.
        if (pattern.size() % 2 == 1) // an odd pattern repeats once to pair dashes and gaps
            pattern += pattern;
        pen.setDashPattern(pattern);
    }
    return pen;
}

QBrush fill_brush(const ChartItem& item) {
    const QColor c = colour_of(item.fill);
    return c.isValid() ? QBrush(c) : QBrush(Qt::NoBrush);
}

// Anchors the block of lines as a whole: the widest line gives the width, and the lines then start
// at the same left edge, whatever the anchor.
void paint_text(QPainter& painter, const ChartItem& item) {
    const QColor colour = colour_of(item.fill);
    if (!colour.isValid() || item.points.isEmpty())
        return;
    const QFont font = chart_font(item.font_points, item.bold);
    // Measured as the canvas measures it, at the screen's resolution, so the box is the same.
    const QFontMetricsF metrics(font);
    const QStringList lines = item.text.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // One full height for the first line and one line spacing for each further one. split()
    // returns at least one entry even for an empty text, so the count never goes below zero.
    const double height = metrics.height() + double(lines.size() - 1) * metrics.lineSpacing();
    const QPointF origin = anchored_top_left(item.points[0], QSizeF(width, height), item.anchor);
    // drawText() with a point takes the baseline, not the top, hence the ascent added to each
    // line's y.
    painter.setPen(colour);
    painter.setFont(font);
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(
            QPointF(origin.x(), origin.y() + metrics.ascent() + double(i) * metrics.lineSpacing()),
            lines[i]);
}

} // namespace

void paint_picture(QPainter& painter, const ChartPicture& picture) {
    for (const ChartItem& item : picture) {
        // Saved and restored around each item, so the pen, brush or font of one does not carry
        // over to the next.
        painter.save();
        switch (item.kind) {
        case ChartItem::Kind::rectangle:
        case ChartItem::Kind::oval:
        case ChartItem::Kind::slice: {
            // An item without both corners is skipped. The break leaves the switch and not the
            // loop, so the restore() at the end still pairs with the save().
            if (item.points.size() < 2)
                break;
            const QRectF box = QRectF(item.points[0], item.points[1]).normalized();
            painter.setPen(outline_pen(item, false));
            painter.setBrush(fill_brush(item));
            if (item.kind == ChartItem::Kind::rectangle) {
                painter.drawRect(box);
            } else if (item.kind == ChartItem::Kind::oval) {
                painter.drawEllipse(box);
            } else {
                // arcTo() joins the centre to the start of the arc with a straight line, and
                // closing the path draws the other straight edge back to the centre. Its angles
                // run counter-clockwise from +x, as start and extent do.
                QPainterPath path;
                path.moveTo(box.center());
                path.arcTo(box, item.start, item.extent);
                path.closeSubpath();
                painter.drawPath(path);
            }
            break;
        }
        case ChartItem::Kind::line:
            painter.setPen(outline_pen(item, true));
            painter.setBrush(Qt::NoBrush);
            // Two points have no bend to smooth, so they are drawn as the straight line between
            // them.
            if (item.smooth && item.points.size() > 2)
                painter.drawPath(smoothed_path(item.points));
            else
                painter.drawPolyline(QPolygonF(item.points));
            break;
        case ChartItem::Kind::text:
            paint_text(painter, item);
            break;
        }
        painter.restore();
    }
}

void paint_picture(QPainter& painter, const ChartPicture& picture, const QSizeF& drawn_at,
                   const QRectF& box) {
    // A width or height of zero or less has no scale and would be divided by below.
    if (drawn_at.isEmpty())
        return;
    // The smaller ratio makes both sides fit. A picture drawn at 400 × 200 in a box of 200 × 200
    // has ratios 0.5 and 1, so it is scaled by 0.5 and the lower half of the box stays empty.
    const double scale = std::min(box.width() / drawn_at.width(), box.height() / drawn_at.height());
    painter.save();
    // The clip is set before the painter moves, because box is in the caller's coordinates, and it
    // is intersected so that a clip already in force still holds. Translating before scaling keeps
    // the offset itself unscaled.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.translate(box.topLeft());
    painter.scale(scale, scale);
    paint_picture(painter, picture);
    painter.restore();
}

// ---------------------------------------------------------------- monthly bar chart

WindChartFrame wind_chart_frame(double w, double h) {
    // At 700 × 300 the plot runs from x 40 to 685 and is 645 wide, a column is 53.75 and a bar 32,
    // the whole part of 32.25. The margins hold the day scale on the left and the months below.
    // Nothing is clamped, so w must be over 55 and h over 45 for a plot of positive size.
    WindChartFrame f{};
    f.left = 40;
    f.right = w - 15;
    f.top = 20;
    f.bottom = h - 25;
    f.plot_width = f.right - f.left;
    f.plot_height = f.bottom - f.top;
    f.column_width = f.plot_width / 12;
    // Bars keep at least 6 px, even where that is more than 0.6 of a narrow column.
    f.bar_width = std::max(6.0, std::trunc(0.6 * f.column_width));
    return f;
}

// Appends the grid and its scale first, so that the bars cover the lines. Heights are measured
// against 31 days, so a month whose counts add up to 30 stops at 30/31 of the plot.
ChartPicture wind_chart_picture(double w, double h, const WindDistribution& dist_data) {
    const WindChartFrame f = wind_chart_frame(w, h);
    const QString scale_color = QStringLiteral("#666666");
    ChartPicture picture;
    for (int d = 0; d <= 30; d += 5) {
        const double y = f.bottom - d / FULL_MONTH_DAYS * f.plot_height;
        // Day 0 gets its label but no dashed line.
        if (d > 0) {
            ChartItem grid = line_item({{f.left, y}, {f.right, y}}, QStringLiteral("#e6eaee"), 1,
                                       {QStringLiteral("grid")});
            grid.dash = {2, 2};
            picture.push_back(grid);
        }
        picture.push_back(text_item({f.left - 6, y}, ChartPictureTexts::tr("%1g").arg(d), Anchor::e,
                                    8, false, scale_color, {QStringLiteral("scale")}));
    }
    // At w 400 a column is only 28.75 wide, so up to that width the month is cut to its first
    // letter. The tag keeps the whole key, since months can share an initial.
    const bool full_names = w > 400;
    for (int m = 0; m < 12; ++m) {
        const double centre = f.left + m * f.column_width + f.column_width / 2;
        const QString key = month_key(m);
        const QString shown = month_shown(m);
        picture.push_back(text_item({centre, f.bottom + 12}, full_names ? shown : shown.left(1),
                                    Anchor::center, 8, true, scale_color,
                                    {QStringLiteral("month"), key}));
        const RangeCounts& counts = dist_data[size_t(m)];
        // The upper edge of what is stacked so far; each segment hangs from its own new top down
        // to this one.
        double top = f.bottom;
        for (int r = 6; r >= 0; --r) {
            const int count = counts[size_t(r)];
            // A range without days adds no item, so a canvas finds no bar under that month and
            // range.
            if (count <= 0)
                continue;
            // At h 355 the plot is 310 high, 10 pixels a day: 3 days in range 6 fill the lowest 30
            // pixels, and 5 days in range 5 the next 50 above them.
            const double seg = count / FULL_MONTH_DAYS * f.plot_height;
            picture.push_back(
                rect_item(centre - f.bar_width / 2, top - seg, centre + f.bar_width / 2, top,
                          QString::fromLatin1(RANGE_COLORS[size_t(r)]),
                          {QStringLiteral("bar"), key, QStringLiteral("range%1").arg(r)}));
            top -= seg;
        }
    }
    return picture;
}

// ---------------------------------------------------------------- wind rose

RoseScale rose_scale(long long largest_direction_total) {
    // Each limit lies below the scale it selects, which leaves some room outside the longest
    // sector: a total of 350 reaches 350/400 of the radius, and 351 moves on to the scale of 1000.
    // The last ring equals the full scale, so it falls on the rose's outer edge.
    if (largest_direction_total <= 350)
        return {400, {200, 400}};
    if (largest_direction_total <= 800)
        return {1000, {500, 1000}};
    if (largest_direction_total <= 1300)
        return {1500, {500, 1000, 1500}};
    return {2000, {1000, 2000}};
}

RoseFrame rose_frame(double w, double h) {
    // The centre sits 5 above the middle, and the 20 taken off the radius leaves room for the
    // compass letters, placed 12 beyond it. At 300 × 200 the centre is (150, 95) and the radius
    // 80.
    return {w / 2, h / 2 - 5, std::min(w, h) / 2 - 20};
}

ChartPicture wind_rose_picture(double w, double h, const WindRoseData& rose_data) {
    const RoseFrame f = rose_frame(w, h);
    const QPointF centre(f.cx, f.cy);
    // Downloaded hours may each be near the int limit: their sums need a wider type.
    long long largest = 0;
    // The 0LL sets the type in which accumulate() adds; a plain 0 would add in int, whatever the
    // type of largest.
    for (const RangeCounts& hours : rose_data)
        largest = std::max(largest, std::accumulate(hours.begin(), hours.end(), 0LL));
    const RoseScale scale = rose_scale(largest);
    // Hours map to length along the radius: with a full scale of 400 and a radius of 80, 200 hours
    // lie 40 from the centre.
    const auto radius_of = [&](double v) { return v / scale.full_scale * f.radius; };
    // Screen y points down: a compass angle a lies at (cos a, -sin a).
    const auto at = [&](double degrees, double r) {
        const double a = degrees * std::numbers::pi / 180;
        return centre + QPointF(r * std::cos(a), -r * std::sin(a));
    };

    ChartPicture picture;
    for (int v : scale.rings) {
        const double r = radius_of(v);
        picture.push_back(oval_item(centre, r, QString(), QStringLiteral("#e6eaee"), 1,
                                    {QStringLiteral("ring")}));
        // Beside the north spoke rather than on it, where "N" stands just above the outer ring.
        picture.push_back(text_item({f.cx + RING_LABEL_OFFSET, f.cy - r - 6}, QString::number(v),
                                    Anchor::w, 7, false, QStringLiteral("#999999"),
                                    {QStringLiteral("ring_label")}));
    }
    // Angles are counter-clockwise from east, so going clockwise round the compass lowers them.
    static const std::pair<const char*, double> compass[] = {{"N", 90},   {"NE", 45}, {"E", 0},
                                                             {"SE", 315}, {"S", 270}, {"SW", 225},
                                                             {"W", 180},  {"NW", 135}};
    for (const auto& [label, degrees] : compass) {
        picture.push_back(line_item({centre, at(degrees, f.radius)}, QStringLiteral("#f0f2f5"), 1,
                                    {QStringLiteral("spoke")}));
        picture.push_back(text_item(at(degrees, f.radius + 12), QString::fromLatin1(label),
                                    Anchor::center, 8, true, QStringLiteral("#666666"),
                                    {QStringLiteral("compass"), QString::fromLatin1(label)}));
    }
    for (int d = 0; d < 16; ++d) {
        const RangeCounts& hours = rose_data[size_t(d)];
        // Directions go clockwise from north in steps of 22.5 degrees. Each sector is 15 wide and
        // starts 7.5 before its middle: d 0 covers 82.5 to 97.5 around north, d 4 covers -7.5 to
        // 7.5 around east. That leaves gaps of 7.5.
        const double start = 90 - 22.5 * d - 7.5;
        // The whole sector first, then each lower range painted over it towards the centre.
        for (int r = 6; r >= 0; --r) {
            // Sums ranges 0 to r. With hours 10, 20, 5 and then zeros, ranges 6 to 2 are drawn at
            // 35, range 1 at 30 and range 0 at 10. An empty range has the radius of the one below
            // it and is wholly covered, so only ranges with hours show as bands. Painting from 0
            // upwards would hide the inner bands.
            const long long cumulative = std::accumulate(hours.begin(), hours.begin() + r + 1, 0LL);
            if (cumulative <= 0)
                continue;
            const double radius = radius_of(cumulative);
            ChartItem slice;
            slice.kind = ChartItem::Kind::slice;
            slice.points = {centre - QPointF(radius, radius), centre + QPointF(radius, radius)};
            slice.start = start;
            slice.extent = 15;
            slice.fill = QString::fromLatin1(RANGE_COLORS[size_t(r)]);
            slice.tags = {QStringLiteral("sector"), QStringLiteral("dir%1").arg(d),
                          QStringLiteral("range%1").arg(r)};
            picture.push_back(slice);
        }
    }
    // Comes last, to cover the point where the sectors and spokes meet.
    picture.push_back(oval_item(centre, 3, QStringLiteral("white"), QStringLiteral("#cbd5e1"), 1,
                                {QStringLiteral("centre")}));
    return picture;
}

// ---------------------------------------------------------------- solar chart

QString chart_background(Theme theme) {
    // Without a default case, a compiler can warn when a new Theme value is not handled here.
    // Light leaves the switch for the return below it.
    switch (theme) {
    case Theme::dark:
        return QStringLiteral("#2b2b2b");
    case Theme::light:
        break;
    }
    return QStringLiteral("white");
}

SolarTheme solar_theme(Theme theme) {
    if (theme == Theme::dark)
        return {chart_background(theme), QStringLiteral("white"), QStringLiteral("#3d3d3d"),
                QStringLiteral("lightgray")};
    return {chart_background(theme), QStringLiteral("black"), QStringLiteral("#e1e8ed"),
            QStringLiteral("gray")};
}

SolarChartFrame solar_chart_frame(double w, double h) {
    // plot_width and plot_height are written out rather than derived, so they must change with the
    // margins: 60 is 45 on the left and 15 on the right, 45 is 20 above and 25 below. At w 420 the
    // plot is 360, a column 20 and a spacing 10, and 12 × 30 is 360 again.
    SolarChartFrame f{};
    f.left = 45;
    f.top = 20;
    f.bottom = h - 25;
    f.plot_width = w - 60;
    f.plot_height = h - 45;
    // Twelve columns and twelve half-column spacings fill the plot width exactly.
    f.column_width = f.plot_width / 18;
    f.spacing = f.column_width / 2;
    return f;
}

// The same for any height: the legend's squares take y 6 to 14, clear of the plot, which starts at
// 20.
double solar_legend_top(double) {
    return 6;
}

// The precipitation line comes after the columns so that it runs over them, and the axes come last
// so that they stay whole along the columns' feet.
ChartPicture solar_chart_picture(double w, double h, const SolarData& data, Theme shown_in) {
    const SolarChartFrame f = solar_chart_frame(w, h);
    const SolarTheme theme = solar_theme(shown_in);
    const QString sunny = QStringLiteral("#ffe600"), partly = QStringLiteral("#d6d69c"),
                  overcast = QStringLiteral("#666666"), precip = QStringLiteral("#2f80ed");
    const auto height_of = [&](double days) { return days / FULL_MONTH_DAYS * f.plot_height; };
    ChartPicture picture;
    for (int d = 0; d <= 30; d += 5) {
        const double y = f.bottom - height_of(d);
        picture.push_back(line_item({{f.left, y}, {f.left + f.plot_width, y}}, theme.grid, 1,
                                    {QStringLiteral("grid")}));
        picture.push_back(text_item({37, y}, ChartPictureTexts::tr("%1 gg").arg(d), Anchor::e, 7,
                                    false, theme.text, {QStringLiteral("scale")}));
    }
    QVector<QPointF> precip_points;
    for (int m = 0; m < 12; ++m) {
        const size_t i = size_t(m);
        const QString key = month_key(m);
        // Half a spacing goes before each column and half after it. At w 420 the first column
        // spans 50 to 70, the second 80 to 100 and the last 380 to 400, 5 short of the plot's end
        // at 405.
        const double x0 = f.left + m * (f.column_width + f.spacing) + f.spacing / 2;
        const double x1 = x0 + f.column_width;
        const double centre = x0 + f.column_width / 2;
        double top = f.bottom;
        // Stacked from the bottom in this order, which kinds must match, as both are read with the
        // same k. A value of zero still adds a rectangle of no height, so each month has three
        // column items.
        const std::pair<double, const QString*> stack[] = {{data.sunny[i], &sunny},
                                                           {data.partly_cloudy[i], &partly},
                                                           {data.overcast[i], &overcast}};
        const char* kinds[] = {"sunny", "partly_cloudy", "overcast"};
        for (size_t k = 0; k < 3; ++k) {
            const double seg = height_of(stack[k].first);
            picture.push_back(
                rect_item(x0, top - seg, x1, top, *stack[k].second,
                          {QStringLiteral("column"), key, QString::fromLatin1(kinds[k])}));
            top -= seg;
        }
        picture.push_back(text_item({centre, f.bottom + 10}, month_shown(m), Anchor::center, 8,
                                    false, theme.text, {QStringLiteral("month"), key}));
        // Measured from the bottom of the plot, not from the top of the stack: precipitation days
        // are a count of their own.
        precip_points.append({centre, f.bottom - height_of(data.precip[i])});
    }
    ChartItem precip_line = line_item(precip_points, precip, 2, {QStringLiteral("precip")});
    precip_line.smooth = true;
    picture.push_back(precip_line);

    const double legend = solar_legend_top(h);
    const double x = f.left;
    const QStringList legend_tag = {QStringLiteral("legend")};
    // The offsets are fixed, not measured. "Soleggiato" starts at 24 and the next square at 85, so
    // a translation has 61 pixels before it runs into that square. The +4 centres the text on the
    // squares, which are 8 high.
    const auto legend_text = [&](double dx, const QString& text) {
        return text_item({x + dx, legend + 4}, text, Anchor::w, 7, false, theme.text, legend_tag);
    };
    picture.push_back(rect_item(x + 10, legend, x + 20, legend + 8, sunny, legend_tag));
    picture.push_back(legend_text(24, ChartPictureTexts::tr("Soleggiato")));
    picture.push_back(rect_item(x + 85, legend, x + 95, legend + 8, partly, legend_tag));
    picture.push_back(legend_text(99, ChartPictureTexts::tr("Parz. Nuvoloso")));
    picture.push_back(rect_item(x + 175, legend, x + 185, legend + 8, overcast, legend_tag));
    picture.push_back(legend_text(189, ChartPictureTexts::tr("Coperto")));
    picture.push_back(
        line_item({{x + 250, legend + 4}, {x + 265, legend + 4}}, precip, 2, legend_tag));
    picture.push_back(legend_text(269, ChartPictureTexts::tr("Giorni di precipitazioni")));

    const QStringList axis_tag = {QStringLiteral("axis")};
    picture.push_back(line_item({{f.left, f.top}, {f.left, f.bottom}}, theme.axes, 1.5, axis_tag));
    picture.push_back(line_item({{f.left, f.bottom}, {f.left + f.plot_width, f.bottom}}, theme.axes,
                                1.5, axis_tag));
    return picture;
}

} // namespace soffiora
