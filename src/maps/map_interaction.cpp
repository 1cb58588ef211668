// Map click to the nearest place, wheel zoom about the pointer, the current-place marker.
#include "canvas/canvas.h"
#include "maps/flat_maps.h"

namespace soffiora {

// Returns null both for a map without an entry and for one whose scale is unusable. The pointer
// leads into map_params, so do not keep it across a call that may erase the entry.
const ProjectionParams* FlatMaps::params_of(const QString& map_type) const {
    const auto it = map_params.find(map_type);
    return it == map_params.end() || !has_scale(it->second) ? nullptr : &it->second;
}

// Changes the stored projection and the drawn items by the same factor about the same point. Both
// must move together, or later clicks and markers would miss the polygons on screen.
void FlatMaps::zoom_map(Canvas* canvas, const QString& map_type,
                        const std::optional<double>& initial_scale, QPointF pos, int delta) {
    const auto it = map_params.find(map_type);
    if (it == map_params.end() || !has_scale(it->second) || !canvas)
        return;
    // Without a fitted scale the current one takes its place, so the zoom limits are then measured
    // from the present view.
    const auto step =
        zoom_projection(it->second, initial_scale.value_or(it->second.scale), delta, pos);
    if (!step)
        return;
    it->second = step->params;
    zoomed_params[map_type] = step->params;
    canvas->scale_all(pos.x(), pos.y(), step->factor, step->factor);
    // The legend keeps its size and its corner whatever the zoom.
    if (canvas == wind_canvas) {
        // wind_land is held in canvas pixels, so it has to follow the zoom before the legend is
        // placed against it. With factor 1.15 and the pointer at x = 100, a point at 200 moves to
        // 215.
        for (QPolygonF& polygon : wind_land)
            for (QPointF& point : polygon)
                point = pos + (point - pos) * step->factor;
        draw_wind_legend();
    }
}

void FlatMaps::_on_canvas_click(const QString& map_type, QPointF pos) {
    const ProjectionParams* params = params_of(map_type);
    if (!params)
        return;
    // unproject divides by the scale; params_of has already turned away a scale of zero.
    const GeoPosition clicked = unproject(*params, pos);
    const auto nearest = nearest_location(session.locations, clicked.lat, clicked.lng);
    if (!nearest)
        return;
    // Directly connected slots run here, before the leave handlers below. params is not used after
    // this point, since a slot may replace the projections.
    Q_EMIT place_picked(QString::fromUtf8(nearest->first),
                        QString::fromUtf8(nearest->second.region),
                        QString::fromUtf8(nearest->second.province));
    _on_region_leave();
    _on_province_leave();
    _on_wind_province_leave();
}

void FlatMaps::_on_province_zoom(QPointF pos, int delta) {
    zoom_map(province_canvas, QStringLiteral("provinces"), initial_province_scale, pos, delta);
}

void FlatMaps::_on_wind_zoom(QPointF pos, int delta) {
    zoom_map(wind_canvas, QStringLiteral("wind"), initial_wind_scale, pos, delta);
}

void FlatMaps::clear_city_dot() {
    for (Canvas* canvas : {region_canvas, province_canvas, wind_canvas})
        if (canvas)
            canvas->delete_tag(QStringLiteral("city_dot"));
}

// The old marker goes first, so a place that is unknown or lacks a coordinate leaves the maps
// unmarked instead of showing the previous place.
void FlatMaps::_plot_current_city_dot() {
    clear_city_dot();
    const auto it = session.locations.find(current_place.toStdString());
    if (it == session.locations.end() || !it->second.latitude || !it->second.longitude)
        return;
    const double lat = *it->second.latitude;
    const double lng = *it->second.longitude;
    _draw_dot_on_canvas(region_canvas, QStringLiteral("regions"), lat, lng);
    _draw_dot_on_canvas(province_canvas, QStringLiteral("provinces"), lat, lng);
    _draw_dot_on_canvas(wind_canvas, QStringLiteral("wind"), lat, lng);
}

void FlatMaps::_draw_dot_on_canvas(Canvas* canvas, const QString& map_type, double lat,
                                   double lng) {
    const ProjectionParams* params = params_of(map_type);
    if (!canvas || !params)
        return;
    // project takes longitude first, while this method receives latitude first.
    const MarkerGeometry marker = marker_geometry(project(*params, lng, lat));
    const QStringList tags{QStringLiteral("city_dot")};
    // Both ovals share one z value, so the white dot is created after the red disc it lies on.
    // Their common tag lets clear_city_dot remove them together.
    canvas->create_oval(marker.outer, QStringLiteral("#ff3333"), QStringLiteral("white"), 1.5, tags,
                        z::marker);
    canvas->create_oval(marker.inner, QStringLiteral("white"), QString(), 0, tags, z::marker);
}

} // namespace soffiora
