/*
 * Turns a chart's list of drawing items into canvas items. draw_chart looks up the row of the
 * chart kind, empties the canvas, sets the background if the row asks for it, and has the row's
 * picture function work out the list for the given size. draw_picture then makes one canvas item
 * for each entry, in list order.
 */
#include "charts/chart_geometry.h"

namespace soffiora {

void draw_picture(Canvas* canvas, const ChartPicture& picture) {
    // One band for everything: the list's order is the stacking order (rings under sectors,
    // axes over columns).
    constexpr double band = z::polygons;
    // A chart uses three or four fonts: make each once.
    std::vector<std::pair<std::pair<double, bool>, QFont>> fonts;
    // font_for returns a reference into this vector, which growth would invalidate; each reference
    // is used up within its create_text call, before the next lookup can add a font.
    fonts.reserve(8);
    const auto font_for = [&fonts](double points, bool bold) -> const QFont& {
        for (const auto& [key, font] : fonts)
            if (key.first == points && key.second == bold)
                return font;
        fonts.emplace_back(std::make_pair(points, bold), chart_font(points, bold));
        return fonts.back().second;
    };
    for (const ChartItem& item : picture) {
        switch (item.kind) {
        case ChartItem::Kind::rectangle:
            // The two points are the top-left and bottom-right corners: (10, 20) and (50, 80) give
            // a box 40 wide and 60 high. Fewer than two points would read past the list.
            canvas->create_rectangle(QRectF(item.points[0], item.points[1]), item.fill,
                                     item.outline, item.width, item.tags, band);
            break;
        case ChartItem::Kind::oval:
            canvas->create_oval(QRectF(item.points[0], item.points[1]), item.fill, item.outline,
                                item.width, item.tags, band);
            break;
        case ChartItem::Kind::slice:
            canvas->create_arc(QRectF(item.points[0], item.points[1]), item.start, item.extent,
                               item.fill, item.outline, item.width, item.tags, band);
            break;
        case ChartItem::Kind::line: {
            Stroke stroke;
            // A line takes its colour from the outline field; its fill is not read.
            stroke.color = item.outline;
            stroke.width = item.width;
            stroke.dash = item.dash;
            stroke.smooth = item.smooth;
            canvas->create_line(item.points, stroke, item.tags, band);
            break;
        }
        case ChartItem::Kind::text:
            canvas->create_text(item.points[0], item.text, item.anchor,
                                font_for(item.font_points, item.bold), item.fill, item.tags, band);
            break;
        }
    }
}

void draw_chart(Canvas* canvas, ChartKind kind, int w, int h, const ChartData& data, Theme theme) {
    const ChartRow& row = chart_row(kind);
    // Tested before delete_all, so a kind without a picture leaves the canvas's contents as they
    // were.
    if (!canvas || !row.picture)
        return;
    canvas->delete_all();
    if (row.paints_background)
        canvas->set_background(chart_background(theme));
    draw_picture(canvas, row.picture(w, h, data, theme));
}

} // namespace soffiora
