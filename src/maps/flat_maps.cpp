// Drawing of the region, province and wind maps, their hover handlers and the tab change.
#include "maps/flat_maps.h"

#include "canvas/canvas.h"
#include "maps/map_style.h"

#include <QFileInfo>
#include <QGraphicsItem>
#include <QSet>

namespace soffiora {
namespace {

// Draws the region, province and wind maps on their three canvases through one routine, and runs
// their hover line and highlights. draw_flat_map() picks the canvas, index, file and style by its
// argument, then fills the index in which the enter handlers find the polygons of a feature. The
// views are kept under the text keys "regions", "provinces" and "wind": the last fit, a zoom made
// on it and the one in use. The handlers pass their text through set_hover_text(), which signals
// changes only, and read the selection from the session at each call.
QString map_path(const std::optional<QString>& file) {
    if (!file || file->isEmpty())
        return {};
    // Only a relative name goes through program_file(); an absolute path is used as given.
    if (QFileInfo(*file).isAbsolute())
        return *file;
    return QString::fromStdString(program_file(file->toStdString()));
}

// The items of an index that are still on the canvas: anything else (a full drawing or the
// globe may have wiped the canvas since) is never touched.
QSet<QGraphicsItem*> live_items(const Canvas* canvas, const QString& map_tag) {
    QSet<QGraphicsItem*> live;
    // Without a canvas the set stays empty, so the callers treat each item as gone and touch none.
    if (!canvas)
        return live;
    const auto items = canvas->find_withtag(map_tag);
    live.reserve(items.size());
    for (QGraphicsItem* item : items)
        live.insert(item);
    return live;
}

} // namespace

// The session is kept by reference and has to outlive this object. A canvas may be null: its map
// is then not drawn. The hover line starts with its default text, and no signal announces it.
FlatMaps::FlatMaps(const Session& session, Canvas* region_canvas, Canvas* province_canvas,
                   Canvas* wind_canvas, QObject* parent)
    : QObject(parent), session(session), region_canvas(region_canvas),
      province_canvas(province_canvas), wind_canvas(wind_canvas),
      hover_region_text(HOVER_DEFAULT_TEXT) {}

// Only the label is stored; the marker already on the canvases does not move with this call.
void FlatMaps::set_current_place(const QString& label) {
    current_place = label;
}

// The second file serves both the province and the wind map. The zooms of all three maps are
// dropped at once, but nothing is redrawn here.
void FlatMaps::set_map_files(std::optional<QString> regions, std::optional<QString> provinces) {
    reg_map_file = std::move(regions);
    prov_map_file = std::move(provinces);
    zoomed_params.clear(); // another country starts from its whole map
}

// This replaces the view in use only. The next drawing of that map overwrites it with the kept
// zoom or the fit, so it does not last beyond that.
void FlatMaps::set_projection(const QString& map_type, const ProjectionParams& params) {
    map_params[map_type] = params;
}

// An unchanged text sends no signal. The new one is stored before the signal, so a slot that reads
// it back already sees it.
void FlatMaps::set_hover_text(const QString& text) {
    if (text == hover_region_text)
        return;
    hover_region_text = text;
    Q_EMIT hover_text_changed(hover_region_text);
}

void FlatMaps::reset_hover_text() {
    set_hover_text(HOVER_DEFAULT_TEXT);
}

// Upper case makes "mi" and "MI" the same province, provided the table's own keys are in upper
// case. A missing province gives no value rather than 0, and the callers decide what to show.
std::optional<double> FlatMaps::province_peak(const QString& code) const {
    const auto it = session.province_wind.find(code.toUpper().toStdString());
    if (it == session.province_wind.end())
        return std::nullopt;
    return it->second;
}

// The order of the steps matters: wipe, read, fit, polygons, legend, marker. The polygons need the
// view, and the legend needs the land they leave. A null canvas ends it before anything is
// signalled or cleared.
void FlatMaps::draw_flat_map(FlatMap which) {
    Canvas* canvas = which == FlatMap::regions     ? region_canvas
                     : which == FlatMap::provinces ? province_canvas
                                                   : wind_canvas;
    if (!canvas)
        return;
    // Listeners are told while the items still exist, before delete_all() takes them away.
    if (which == FlatMap::wind)
        Q_EMIT wind_map_wiped();

    PolygonIndex& index = which == FlatMap::regions     ? region_polygons
                          : which == FlatMap::provinces ? province_polygons
                                                        : wind_polygons;
    canvas->delete_all();
    // The index may not outlive the items it points to. It also stays empty if the file cannot be
    // read, and the enter handlers then find no entry.
    index.clear();
    if (which == FlatMap::wind)
        province_bounds.clear();

    // The wind map has no file of its own: it draws the provinces again with other colours.
    const auto file =
        read_geo_map(map_path(which == FlatMap::regions ? reg_map_file : prov_map_file),
                     which == FlatMap::regions ? MapKind::regions : MapKind::provinces);
    // A missing file is announced on the canvas at a fixed point, whatever the canvas size; an
    // unreadable one leaves the canvas blank.
    if (file.status == MapFileStatus::missing) {
        canvas->create_text(QPointF(200, 200), MISSING_MAP_TEXT, Anchor::center, QFont(),
                            QStringLiteral("red"), {});
        return;
    }
    if (file.status == MapFileStatus::unreadable)
        return;

    const ProjectionParams fitted =
        fit_projection(get_map_bounds(file.map), canvas->canvas_width(), canvas->canvas_height());
    const QString key = which == FlatMap::regions     ? QStringLiteral("regions")
                        : which == FlatMap::provinces ? QStringLiteral("provinces")
                                                      : QStringLiteral("wind");
    // A zoom made on the same fitted view stays; another size or file starts afresh.
    const auto same_view = [](const ProjectionParams& a, const ProjectionParams& b) {
        // Exact equality is enough because both sides come from fit_projection(): the same map at
        // the same canvas size should give the same numbers.
        return a.min_lng == b.min_lng && a.max_lat == b.max_lat && a.scale == b.scale &&
               a.offset_x == b.offset_x && a.offset_y == b.offset_y;
    };
    // At the first drawing there is no earlier fit to compare with, so a zoom already stored under
    // the key is dropped as well.
    const auto previous_fit = fitted_params.find(key);
    if (previous_fit == fitted_params.end() || !same_view(previous_fit->second, fitted))
        zoomed_params.erase(key);
    fitted_params[key] = fitted;
    const auto zoomed = zoomed_params.find(key);
    const ProjectionParams params = zoomed != zoomed_params.end() ? zoomed->second : fitted;
    map_params[key] = params;
    // The scale of the fit is recorded even when a zoomed view is drawn. If a map fitted at 50 is
    // shown at 200, the initial scale is still 50.
    if (which == FlatMap::provinces)
        initial_province_scale = fitted.scale;
    if (which == FlatMap::wind) {
        initial_wind_scale = fitted.scale;
        wind_land.clear();
    }

    const QString map_tag = which == FlatMap::regions     ? QStringLiteral("region")
                            : which == FlatMap::provinces ? QStringLiteral("province")
                                                          : QStringLiteral("wind_province");
    QVector<QPointF> points;
    for (const GeoFeature& feature : file.map.features) {
        // Regions are indexed by name, the other two maps by the code as written in the file. The
        // handlers must look up with the same spelling, which is why they are bound to these very
        // strings.
        const QString& name_key = which == FlatMap::regions ? feature.name : feature.code;
        std::vector<QGraphicsItem*>& entry = index[name_key];

        PolygonStyle style;
        std::optional<double> kwh_val;
        QStringList tags;
        if (which == FlatMap::regions) {
            style = region_style(matches_selection(feature.name, session.selected_region));
            tags = {region_tag(feature.name), map_tag};
        } else if (which == FlatMap::provinces) {
            style = province_style(matches_selection(feature.code, session.selected_province));
            tags = {province_tag(feature.code), map_tag};
        } else {
            // A feature without a box gets no entry in province_bounds; if a code comes twice, the
            // later box replaces the earlier one.
            if (auto box = feature_box(feature))
                province_bounds[feature.code] = *box;
            // The peak stays empty when unknown, so that the hover text can tell, while the colour
            // falls back on DEFAULT_PROVINCE_PEAK.
            kwh_val = province_peak(feature.code);
            style = {
                QString::fromStdString(get_wind_color(kwh_val.value_or(DEFAULT_PROVINCE_PEAK))),
                WIND_OUTLINE, 1};
            tags = {province_tag(feature.code), map_tag};
        }

        for (const auto& ring : feature.rings) {
            points.clear();
            for (const GeoPosition& p : ring)
                if (position_counts(p))
                    points.append(project(params, p.lng, p.lat));
            // The test comes after the filter on positions: a ring of 5 with 3 rejected has 2
            // points left and is skipped. The other rings of the feature are still drawn.
            if (points.size() < 3)
                continue;
            QGraphicsItem* item =
                canvas->create_polygon(points, style.fill, style.outline, style.width, tags);
            if (!item)
                continue;
            if (which == FlatMap::wind) {
                // The particles repaint the map 29 times a second: each province is painted
                // from its own cached image rather than filled and stroked anew.
                item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
            }
            entry.push_back(item);
            // points is cleared and refilled for the next ring, so the land takes its own polygon
            // here.
            if (which == FlatMap::wind)
                wind_land.emplace_back(points);
            FlatMaps* self = this;
            if (which == FlatMap::regions) {
                // The lambdas hold copies of the name, code and peak because the map read above
                // ends with this method. They also hold this object's address, so it must still
                // exist when a handler runs.
                canvas->bind_enter(item,
                                   [self, name = feature.name] { self->_on_region_enter(name); });
                canvas->bind_leave(item, [self] { self->_on_region_leave(); });
            } else if (which == FlatMap::provinces) {
                canvas->bind_enter(item, [self, name = feature.name, code = feature.code] {
                    self->_on_province_enter(name, code);
                });
                canvas->bind_leave(item, [self] { self->_on_province_leave(); });
            } else {
                canvas->bind_enter(item, [self, name = feature.name, code = feature.code, kwh_val] {
                    self->_on_wind_province_enter(name, code, kwh_val);
                });
                canvas->bind_leave(item, [self] { self->_on_wind_province_leave(); });
            }
        }
    }
    // The legend waits for the whole loop: placed earlier, it could cover provinces not yet listed
    // in wind_land.
    if (which == FlatMap::wind)
        draw_wind_legend();
    _plot_current_city_dot();
}

// The previous legend is removed by its tag first, so a repeated call replaces it and leaves the
// provinces alone.
void FlatMaps::draw_wind_legend() {
    if (!wind_canvas)
        return;
    wind_canvas->delete_tag(QStringLiteral("wind_legend"));
    const std::vector<WindLegendEntry> entries = wind_legend_entries();
    constexpr double pad = 6, row_h = 14, swatch_w = 14, swatch_h = 10, width = 92;
    // The added 1 is the title's row: 4 entries give 6 * 2 + 14 * (4 + 1) = 82 pixels.
    const double height = pad * 2 + row_h * double(entries.size() + 1);
    const QRectF box = wind_legend_box(
        QSizeF(width, height), QSizeF(wind_canvas->canvas_width(), wind_canvas->canvas_height()),
        wind_land);
    const QStringList tags{QStringLiteral("wind_legend")};
    const QString ink = QStringLiteral("#333333");
    QFont title_font(QStringLiteral("Segoe UI"));
    title_font.setPointSizeF(8);
    title_font.setBold(true);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(8);
    wind_canvas->create_rectangle(box, QStringLiteral("white"), WIND_OUTLINE, 1,
                                  tags + QStringList{QStringLiteral("wind_legend_box")}, z::labels);
    wind_canvas->create_text(box.topLeft() + QPointF(pad, pad + row_h / 2), WIND_LEGEND_TITLE,
                             Anchor::w, title_font, ink, tags, z::labels);
    // The entries begin below the title, 6 + 14 = 20 pixels under the top of the box.
    double y = box.top() + pad + row_h;
    for (const WindLegendEntry& entry : entries) {
        // The swatch is centred in its row with (14 - 10) / 2 = 2 pixels to spare on either side.
        const QRectF swatch(box.left() + pad, y + (row_h - swatch_h) / 2, swatch_w, swatch_h);
        wind_canvas->create_rectangle(swatch, entry.color, WIND_OUTLINE, 1,
                                      tags + QStringList{QStringLiteral("wind_legend_swatch")},
                                      z::labels);
        // The label starts 6 + 14 + 6 = 26 pixels from the left edge, which leaves 66 of the 92
        // pixels for the text and its right margin. A longer label needs a greater width.
        wind_canvas->create_text(QPointF(swatch.right() + 6, y + row_h / 2), entry.label, Anchor::w,
                                 font, ink, tags + QStringList{QStringLiteral("wind_legend_text")},
                                 z::labels);
        y += row_h;
    }
}

void FlatMaps::reset_zoom(const QString& map_type) {
    // erase() returns how many entries it removed: 0 means the map was not zoomed, and the cost of
    // reading and drawing it again is spared.
    if (zoomed_params.erase(map_type) == 0)
        return;
    if (map_type == QStringLiteral("provinces"))
        draw_flat_map(FlatMap::provinces);
    else if (map_type == QStringLiteral("wind"))
        draw_flat_map(FlatMap::wind);
}

void FlatMaps::_draw_region_map() {
    draw_flat_map(FlatMap::regions);
}
void FlatMaps::_draw_province_map() {
    draw_flat_map(FlatMap::provinces);
}
void FlatMaps::_draw_wind_map() {
    draw_flat_map(FlatMap::wind);
}

void FlatMaps::_on_region_enter(const QString& region_name) {
    // The text changes before the selection is tested, so the selected region is named too
    // although its colours stay.
    set_hover_text(region_hover_text(region_name));
    if (matches_selection(region_name, session.selected_region))
        return;
    const auto entry = region_polygons.find(region_name);
    if (entry == region_polygons.end())
        return;
    const auto live = live_items(region_canvas, QStringLiteral("region"));
    // A region of several parts is lit as a whole, whichever part the pointer entered.
    for (QGraphicsItem* item : entry->second) {
        if (!live.contains(item))
            continue;
        Canvas::set_fill(item, REGION_HOVER_FILL);
        Canvas::set_outline(item, REGION_HOVER_OUTLINE);
    }
}

// The selection and the index both go by the code; the name serves only the hover text.
void FlatMaps::_on_province_enter(const QString& prov_name, const QString& prov_sigla) {
    set_hover_text(province_hover_text(prov_name, prov_sigla));
    if (matches_selection(prov_sigla, session.selected_province))
        return;
    const auto entry = province_polygons.find(prov_sigla);
    if (entry == province_polygons.end())
        return;
    const auto live = live_items(province_canvas, QStringLiteral("province"));
    for (QGraphicsItem* item : entry->second) {
        if (!live.contains(item))
            continue;
        Canvas::set_fill(item, PROVINCE_HOVER_FILL);
        Canvas::set_outline(item, PROVINCE_HOVER_OUTLINE);
    }
}

// No selection is tested here, so the selected province reacts like the others. The fill is left
// alone because it stands for the peak.
void FlatMaps::_on_wind_province_enter(const QString& prov_name, const QString& prov_sigla,
                                       std::optional<double> kwh_val) {
    set_hover_text(wind_hover_text(prov_name, prov_sigla, kwh_val));
    const auto entry = wind_polygons.find(prov_sigla);
    if (entry == wind_polygons.end())
        return;
    const auto live = live_items(wind_canvas, QStringLiteral("wind_province"));
    for (QGraphicsItem* item : entry->second)
        if (live.contains(item))
            Canvas::set_outline(item, WIND_HOVER_OUTLINE, 2);
}

// All regions go back to their resting look, not just the one left, so a highlight whose own leave
// was missed is cleared too.
void FlatMaps::_on_region_leave() {
    set_hover_text(selection_hover_text(session.selected_region, session.selected_province));
    const auto live = live_items(region_canvas, QStringLiteral("region"));
    for (const auto& [name, items] : region_polygons) {
        // The selection is read now rather than at the drawing, so a region chosen in between gets
        // its selected colours without a redraw.
        const PolygonStyle style = region_style(matches_selection(name, session.selected_region));
        for (QGraphicsItem* item : items) {
            if (!live.contains(item))
                continue;
            Canvas::set_fill(item, style.fill);
            Canvas::set_outline(item, style.outline, style.width);
        }
    }
}

// The province map is restored as a whole in the same way, with the codes compared to the selected
// province.
void FlatMaps::_on_province_leave() {
    set_hover_text(selection_hover_text(session.selected_region, session.selected_province));
    const auto live = live_items(province_canvas, QStringLiteral("province"));
    for (const auto& [code, items] : province_polygons) {
        const PolygonStyle style =
            province_style(matches_selection(code, session.selected_province));
        for (QGraphicsItem* item : items) {
            if (!live.contains(item))
                continue;
            Canvas::set_fill(item, style.fill);
            Canvas::set_outline(item, style.outline, style.width);
        }
    }
}

// The items come straight from the canvas by their tag, so they need no check against the index.
// One outline fits all because it does not depend on the peak or the selection; it undoes the
// width of 2 set on entering. The text is updated even without a canvas.
void FlatMaps::_on_wind_province_leave() {
    set_hover_text(selection_hover_text(session.selected_region, session.selected_province));
    if (!wind_canvas)
        return;
    for (QGraphicsItem* item : wind_canvas->find_withtag(QStringLiteral("wind_province")))
        Canvas::set_outline(item, WIND_OUTLINE, 1);
}

} // namespace soffiora
