// Map click to the nearest place, wheel zoom about the pointer, the current-place marker.
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"

#include <QPushButton>

#include <numbers>

namespace soffiora {
namespace {

bool online_mode(const WindProductionTool& tool) {
    return tool.selected_country == ONLINE_COUNTRY;
}

const ProjectionParams* params_of(const WindProductionTool& tool, const QString& map_type) {
    const auto it = tool.map_params.find(map_type);
    return it == tool.map_params.end() || !has_scale(it->second) ? nullptr : &it->second;
}

void zoom_map(WindProductionTool& tool, Canvas* canvas, const QString& map_type,
              const std::optional<double>& initial_scale, QPointF pos, int delta) {
    const auto it = tool.map_params.find(map_type);
    if (it == tool.map_params.end() || !has_scale(it->second) || !canvas)
        return;
    const auto step =
        zoom_projection(it->second, initial_scale.value_or(it->second.scale), delta, pos);
    if (!step)
        return;
    it->second = step->params;
    canvas->scale_all(pos.x(), pos.y(), step->factor, step->factor);
}

} // namespace

void WindProductionTool::_on_canvas_click(const QString& map_type, QPointF pos) {
    if (online_mode(*this)) {
        const QPointF press(press_start_x.value_or(pos.x()), press_start_y.value_or(pos.y()));
        if (is_globe_click(press, pos))
            _on_globe_click(pos);
        return;
    }
    const ProjectionParams* params = params_of(*this, map_type);
    if (!params)
        return;
    const GeoPosition clicked = unproject(*params, pos);
    const auto* nearest = nearest_location(locations, clicked.lat, clicked.lng);
    if (!nearest)
        return;
    selected_region = QString::fromStdString(nearest->second.region);
    selected_province = QString::fromStdString(nearest->second.province);
    if (reset_map_button)
        reset_map_button->setEnabled(true);
    location.set(QString::fromStdString(nearest->first));
    calculate();
    _on_region_leave();
    _on_province_leave();
    _on_wind_province_leave();
}

void WindProductionTool::_on_province_zoom(QPointF pos, int delta) {
    zoom_map(*this, province_canvas, QStringLiteral("provinces"), initial_province_scale, pos,
             delta);
}

void WindProductionTool::_on_wind_zoom(QPointF pos, int delta) {
    zoom_map(*this, wind_canvas, QStringLiteral("wind"), initial_wind_scale, pos, delta);
}

void WindProductionTool::_plot_current_city_dot() {
    for (Canvas* canvas : {region_canvas, province_canvas, wind_canvas})
        if (canvas)
            canvas->delete_tag(QStringLiteral("city_dot"));
    if (online_mode(*this)) {
        if (target_lat && target_lon) {
            globe_center_lat = *target_lat * std::numbers::pi / 180;
            globe_center_lon = *target_lon * std::numbers::pi / 180;
            _redraw_active_globe();
        }
        return;
    }
    const auto it = locations.find(location.get().toStdString());
    if (it == locations.end() || !it->second.latitude || !it->second.longitude)
        return;
    const double lat = *it->second.latitude;
    const double lng = *it->second.longitude;
    _draw_dot_on_canvas(region_canvas, QStringLiteral("regions"), lat, lng);
    _draw_dot_on_canvas(province_canvas, QStringLiteral("provinces"), lat, lng);
    _draw_dot_on_canvas(wind_canvas, QStringLiteral("wind"), lat, lng);
}

void WindProductionTool::_draw_dot_on_canvas(Canvas* canvas, const QString& map_type, double lat,
                                             double lng) {
    const ProjectionParams* params = params_of(*this, map_type);
    if (!canvas || !params)
        return;
    const MarkerGeometry marker = marker_geometry(project(*params, lng, lat));
    const QStringList tags{QStringLiteral("city_dot")};
    canvas->create_oval(marker.outer, QStringLiteral("#ff3333"), QStringLiteral("white"), 1.5, tags,
                        z::marker);
    canvas->create_oval(marker.inner, QStringLiteral("white"), QString(), 0, tags, z::marker);
}

} // namespace soffiora
