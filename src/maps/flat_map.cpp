// One flat map: its drawing, its hover, its zoom, its click and the current-place marker.
#include "maps/flat_map.h"

#include "canvas/canvas.h"

#include <QFileInfo>
#include <QGraphicsItem>
#include <QSet>

namespace soffiora {
namespace {

// Turns a map file into tagged canvas polygons and keeps what later events need: the projection,
// the items by feature key and, on the wind map, the outlines in pixels. draw() rebuilds all of
// that, and hover, zoom and click then work on what the last drawing left. enter() and leave()
// recolour the existing items, zoom() scales them in place together with params, and release()
// inverts those same params to find the place clicked. The selection is read from the session at
// each use, so a changed one shows at the next leave() or draw().
QString map_path(const std::optional<QString>& file) {
    // No file and an empty name both give an empty path; draw() still hands it to read_geo_map()
    // and goes by the status that comes back.
    if (!file || file->isEmpty())
        return {};
    if (QFileInfo(*file).isAbsolute())
        return *file;
    return QString::fromStdString(program_file(file->toStdString()));
}

// The items of the canvas still carrying the map's tag: anything else (a full drawing or the
// globe may have wiped the canvas since) is never touched.
QSet<QGraphicsItem*> live_items(const Canvas* canvas, const QString& map_tag) {
    // The pointers serve here as addresses only: an item kept in polygons can be looked up in this
    // set without being dereferenced, even if it has been deleted since.
    QSet<QGraphicsItem*> live;
    if (!canvas)
        return live;
    const auto items = canvas->find_withtag(map_tag);
    live.reserve(items.size());
    for (QGraphicsItem* item : items)
        live.insert(item);
    return live;
}

// The fields are compared exactly, with no tolerance: the same bounds and canvas size are expected
// to give the same doubles again, and the slightest difference counts as another view.
bool same_view(const ProjectionParams& a, const ProjectionParams& b) {
    return a.min_lng == b.min_lng && a.max_lat == b.max_lat && a.scale == b.scale &&
           a.offset_x == b.offset_x && a.offset_y == b.offset_y;
}

} // namespace

// The tab's value is the row number, so the rows must stand in the order of MapTab's values, and a
// value beyond the last row would read outside the array. The table is static, which lets each
// FlatMap hold a reference to its row. The wind map draws the provinces file under a tag of its
// own.
const FlatMapKind& flat_map_kind(MapTab tab) {
    static const FlatMapKind kinds[] = {
        {MapTab::regions, MapKind::regions, QStringLiteral("region"), true, false},
        {MapTab::provinces, MapKind::provinces, QStringLiteral("province"), false, false},
        {MapTab::wind, MapKind::provinces, QStringLiteral("wind_province"), false, true},
    };
    return kinds[int(tab)];
}

// The session is held by reference and must outlive the map. Nothing is drawn here: the projection
// and the polygons stay empty until draw().
FlatMap::FlatMap(const Session& session, MapTab tab, Canvas* canvas, QObject* parent)
    : QObject(parent), session(session), kind(flat_map_kind(tab)), canvas_(canvas) {}

// Only the name changes here; the canvas keeps the old map until the next draw().
void FlatMap::set_map_file(std::optional<QString> file) {
    file_name = std::move(file);
    zoomed.reset(); // another country starts from its whole map
}

// The wind map reports no selection, so enter() compares its keys with nothing there, even while a
// province is selected in the session.
std::optional<QString> FlatMap::selection() const {
    if (kind.wind_coloured)
        return std::nullopt;
    return kind.keyed_by_name ? session.selected_region : session.selected_province;
}

// The code is put in upper case before the lookup, so "to" in a map file finds the peak stored
// under "TO". No value means an unknown peak, which stays distinct from a peak of 0.
std::optional<double> FlatMap::province_peak(const QString& code) const {
    const auto it = session.province_wind.find(code.toUpper().toStdString());
    if (it == session.province_wind.end())
        return std::nullopt;
    return it->second;
}

// draw() and leave() both take their colours from here, so a polygon returns to the look it was
// drawn with unless the session has changed. An unknown peak borrows DEFAULT_PROVINCE_PEAK for its
// colour only; the hover text is still given no value.
PolygonStyle FlatMap::resting_style(const QString& key) const {
    if (kind.wind_coloured)
        return {QString::fromStdString(
                    get_wind_color(province_peak(key).value_or(DEFAULT_PROVINCE_PEAK))),
                WIND_OUTLINE, 1};
    const bool selected = matches_selection(key, selection());
    return kind.keyed_by_name ? region_style(selected) : province_style(selected);
}

void FlatMap::draw() {
    if (!canvas_)
        return;
    // Sent before delete_all(), so that directly connected listeners can let go of their items
    // while these still exist.
    Q_EMIT wiped();
    canvas_->delete_all();
    // The index must empty along with the canvas: its pointers would otherwise name deleted items.
    // If the file then fails to load, the handlers find nothing to recolour.
    polygons.clear();
    province_bounds.clear();
    land.clear();

    const auto file = read_geo_map(map_path(file_name), kind.file);
    if (file.status == MapFileStatus::missing) {
        canvas_->create_text(QPointF(200, 200), MISSING_MAP_TEXT, Anchor::center, QFont(),
                             QStringLiteral("red"), {});
        return;
    }
    if (file.status == MapFileStatus::unreadable)
        return;

    const ProjectionParams fit =
        fit_projection(get_map_bounds(file.map), canvas_->canvas_width(), canvas_->canvas_height());
    // A zoom made on the same fitted view stays; another size or file starts afresh.
    if (!fitted || !same_view(*fitted, fit))
        zoomed.reset();
    fitted = fit;
    // A kept zoom goes straight into the projection of the points below, so a redrawing needs no
    // scaling afterwards. initial_scale still takes the scale of the fit, because zoom() passes it
    // on as the one zooming starts from.
    params = zoomed ? *zoomed : fit;
    initial_scale = fit.scale;

    QVector<QPointF> points;
    for (const GeoFeature& feature : file.map.features) {
        const QString& key = kind.keyed_by_name ? feature.name : feature.code;
        // Features with the same key share one list and light up together. A feature whose rings
        // are all skipped keeps an empty list.
        std::vector<QGraphicsItem*>& entry = polygons[key];
        std::optional<double> kwh_val;
        if (kind.wind_coloured) {
            if (auto box = feature_box(feature))
                province_bounds[feature.code] = *box;
            kwh_val = province_peak(feature.code);
        }
        const PolygonStyle style = resting_style(key);
        const QStringList tags{
            kind.keyed_by_name ? region_tag(feature.name) : province_tag(feature.code), kind.tag};

        // Each ring becomes an item of its own with its own handlers, so a province with two
        // islands can have three items under one key.
        for (const auto& ring : feature.rings) {
            points.clear();
            for (const GeoPosition& p : ring)
                if (position_counts(p))
                    points.append(project(*params, p.lng, p.lat));
            // Points are counted after the filter: a ring of 4 positions, 2 of which do not count,
            // leaves 2 points and no polygon.
            if (points.size() < 3)
                continue;
            QGraphicsItem* item =
                canvas_->create_polygon(points, style.fill, style.outline, style.width, tags);
            if (!item)
                continue;
            entry.push_back(item);
            if (kind.wind_coloured) {
                // The particles repaint the map 29 times a second: each province is painted
                // from its own cached image rather than filled and stroked anew.
                item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
                land.emplace_back(points);
            }
            // Name and code are captured by value because the map just read is local to draw().
            // The peak is fixed here too: the hover text tells the one known at this drawing,
            // while resting_style() looks it up anew.
            canvas_->bind_enter(item, [this, name = feature.name, code = feature.code, kwh_val] {
                enter(name, code, kwh_val);
            });
            canvas_->bind_leave(item, [this] { leave(); });
        }
    }
    // The legend comes after the loop because its place depends on the complete land.
    if (kind.wind_coloured)
        draw_wind_legend();
    show_current_place();
}

// Deleting the old legend first lets zoom() call this without wiping the map. The canvas is not
// tested here: draw() and zoom() have both done so before calling.
void FlatMap::draw_wind_legend() {
    canvas_->delete_tag(QStringLiteral("wind_legend"));
    const std::vector<WindLegendEntry> entries = wind_legend_entries();
    constexpr double pad = 6, row_h = 14, swatch_w = 14, swatch_h = 10, width = 100;
    const double title_rows = double(WIND_LEGEND_TITLE.size());
    // With 5 entries and 2 title lines, for example, the height is 6 * 2 + 14 * (5 + 2) = 110
    // pixels.
    const double height = pad * 2 + row_h * (double(entries.size()) + title_rows);
    const QRectF box = wind_legend_box(
        QSizeF(width, height), QSizeF(canvas_->canvas_width(), canvas_->canvas_height()), land);
    const QStringList tags{QStringLiteral("wind_legend")};
    const QString ink = QStringLiteral("#333333");
    QFont title_font(QStringLiteral("Segoe UI"));
    title_font.setPointSizeF(8);
    title_font.setBold(true);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(8);
    canvas_->create_rectangle(box, QStringLiteral("white"), WIND_OUTLINE, 1,
                              tags + QStringList{QStringLiteral("wind_legend_box")}, z::labels);
    double y = box.top() + pad;
    for (const char* line : WIND_LEGEND_TITLE) {
        // The anchor is the middle of the text's left side, so y + 7 centres it in its 14 pixel
        // row. The title line is recognised by its pointer, not by its wording.
        canvas_->create_text(
            QPointF(box.left() + pad, y + row_h / 2), QCoreApplication::translate("MapStyle", line),
            Anchor::w, line == WIND_LEGEND_TITLE.front() ? title_font : font, ink, tags, z::labels);
        y += row_h;
    }
    for (const WindLegendEntry& entry : entries) {
        // A 10 pixel swatch in a 14 pixel row leaves 2 pixels above and below. Its label starts 6
        // + 14 + 6 = 26 pixels from the left of the box.
        const QRectF swatch(box.left() + pad, y + (row_h - swatch_h) / 2, swatch_w, swatch_h);
        canvas_->create_rectangle(swatch, entry.color, WIND_OUTLINE, 1,
                                  tags + QStringList{QStringLiteral("wind_legend_swatch")},
                                  z::labels);
        canvas_->create_text(QPointF(swatch.right() + 6, y + row_h / 2), entry.label, Anchor::w,
                             font, ink, tags + QStringList{QStringLiteral("wind_legend_text")},
                             z::labels);
        y += row_h;
    }
    // The particles pass over the legend 28 times a second: its texts are drawn once into a
    // picture rather than laid out again at every frame.
    for (QGraphicsItem* item : canvas_->find_withtag(QStringLiteral("wind_legend")))
        item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

void FlatMap::enter(const QString& name, const QString& code, std::optional<double> kwh) {
    // The text is sent before any early return, so the hover line also names a selected feature,
    // whose colours then stay as they are.
    switch (kind.tab) {
    case MapTab::regions:
        Q_EMIT hovered(region_hover_text(name));
        break;
    case MapTab::provinces:
        Q_EMIT hovered(province_hover_text(name, code));
        break;
    case MapTab::wind:
        Q_EMIT hovered(wind_hover_text(name, code, kwh));
        break;
    }
    const QString& key = kind.keyed_by_name ? name : code;
    // A selected feature keeps its colours.
    if (matches_selection(key, selection()))
        return;
    const auto entry = polygons.find(key);
    if (entry == polygons.end())
        return;
    const auto live = live_items(canvas_, kind.tag);
    // All the polygons of the feature change, not just the one under the pointer, so an island
    // lights up with its mainland.
    for (QGraphicsItem* item : entry->second) {
        if (!live.contains(item))
            continue;
        // The wind map keeps its fill: only the outline whitens and thickens.
        if (kind.wind_coloured) {
            Canvas::set_outline(item, WIND_HOVER_OUTLINE, 2);
        } else {
            Canvas::set_fill(item, kind.keyed_by_name ? REGION_HOVER_FILL : PROVINCE_HOVER_FILL);
            Canvas::set_outline(item,
                                kind.keyed_by_name ? REGION_HOVER_OUTLINE : PROVINCE_HOVER_OUTLINE);
        }
    }
}

// Every polygon is put back, not only the one just left: no record of what was lit is needed, and
// a selection made since the drawing gets its colours here.
void FlatMap::leave() {
    Q_EMIT hovered(selection_hover_text(session.selected_region, session.selected_province));
    const auto live = live_items(canvas_, kind.tag);
    for (const auto& [key, items] : polygons) {
        const PolygonStyle style = resting_style(key);
        for (QGraphicsItem* item : items) {
            if (!live.contains(item))
                continue;
            if (!kind.wind_coloured) // the wind map's fill never changes
                Canvas::set_fill(item, style.fill);
            Canvas::set_outline(item, style.outline, style.width);
        }
    }
}

void FlatMap::zoom(QPointF pos, int delta) {
    if (!params || !has_scale(*params) || !canvas_)
        return;
    const auto step = zoom_projection(*params, initial_scale.value_or(params->scale), delta, pos);
    if (!step)
        return;
    // The view and the items must change together. With only one of them scaled, a click or a new
    // marker would land away from what the canvas shows. zoomed keeps the view for the next
    // draw().
    params = step->params;
    zoomed = step->params;
    canvas_->scale_all(pos.x(), pos.y(), step->factor, step->factor);
    // The legend keeps its size and its corner whatever the zoom.
    if (kind.wind_coloured) {
        // The land takes the same scaling as the items, or the legend would avoid the old
        // outlines. About (100, 100) with factor 2, the point (110, 90) moves to (120, 80).
        for (QPolygonF& polygon : land)
            for (QPointF& point : polygon)
                point = pos + (point - pos) * step->factor;
        draw_wind_legend();
    }
}

// Without a zoom nothing is redrawn. Otherwise draw() finds zoomed empty and falls back to the
// fitted view.
void FlatMap::reset_zoom() {
    if (!zoomed)
        return;
    zoomed.reset();
    draw();
}

// The polygons play no part in this: the pixel is turned back into degrees with the view in use,
// so it works at any zoom, and a click outside the land is looked up in the same way.
void FlatMap::release(QPointF pos) {
    if (!params || !has_scale(*params))
        return;
    const GeoPosition clicked = unproject(*params, pos);
    const auto nearest = nearest_location(session.locations, clicked.lat, clicked.lng);
    if (!nearest)
        return;
    Q_EMIT place_picked(QString::fromUtf8(nearest->first),
                        QString::fromUtf8(nearest->second.region),
                        QString::fromUtf8(nearest->second.province));
}

void FlatMap::clear_current_place() {
    if (canvas_)
        canvas_->delete_tag(QStringLiteral("city_dot"));
}

// The old marker goes first, so a label absent from the table or without coordinates leaves no
// marker. Presence is tested, not value: a latitude of 0 is drawn.
void FlatMap::show_current_place() {
    clear_current_place();
    const auto it = session.locations.find(current_place.toStdString());
    if (it == session.locations.end() || !it->second.latitude || !it->second.longitude)
        return;
    _draw_dot_on_canvas(*it->second.latitude, *it->second.longitude);
}

void FlatMap::_draw_dot_on_canvas(double lat, double lng) {
    if (!canvas_ || !params || !has_scale(*params))
        return;
    // project() takes the longitude first, the reverse of this method's own order. The inner oval
    // is created after the outer one at the same height, which puts it on top.
    const MarkerGeometry marker = marker_geometry(project(*params, lng, lat));
    const QStringList tags{QStringLiteral("city_dot")};
    canvas_->create_oval(marker.outer, QStringLiteral("#ff3333"), QStringLiteral("white"), 1.5,
                         tags, z::marker);
    canvas_->create_oval(marker.inner, QStringLiteral("white"), QString(), 0, tags, z::marker);
}

} // namespace soffiora
