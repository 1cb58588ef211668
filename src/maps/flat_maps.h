#pragma once
// The flat maps of regions, provinces and wind: read from their map files at every drawing,
// fitted to their canvases, coloured by selection and by wind, lit up under the pointer,
// zoomed about it, marked at the current place; a click picks the nearest place of the table.

#include "maps/geo_map.h"
#include "maps/projection.h"
#include "session/session.h"

#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QGraphicsItem;

namespace soffiora {

class Canvas;

class FlatMaps : public QObject {
    Q_OBJECT
public:
    FlatMaps(const Session& session, Canvas* region_canvas, Canvas* province_canvas,
             Canvas* wind_canvas, QObject* parent = nullptr);

    // The label of the chosen place, which the marker stands for; the window pushes it whenever
    // it changes, and the next drawing (or _plot_current_city_dot) puts the marker there.
    void set_current_place(const QString& label);
    // The map files of the chosen country (names in the data folder, or absolute paths).
    void set_map_files(std::optional<QString> regions, std::optional<QString> provinces);

    void _draw_region_map();
    void _draw_province_map();
    void _draw_wind_map();
    void _on_region_enter(const QString& region_name);
    void _on_province_enter(const QString& prov_name, const QString& prov_sigla);
    // kwh_val: the province's peak as held in province_wind; none when it has none (3200 shown).
    void _on_wind_province_enter(const QString& prov_name, const QString& prov_sigla,
                                 std::optional<double> kwh_val);
    void _on_region_leave();
    void _on_province_leave();
    void _on_wind_province_leave();
    // map_type: "regions", "provinces" or "wind".
    void _on_canvas_click(const QString& map_type, QPointF pos);
    void _on_province_zoom(QPointF pos, int delta);
    void _on_wind_zoom(QPointF pos, int delta);
    // Back to the fitted view of the province or wind map ("provinces", "wind"). A zoom is
    // otherwise kept, per map, through every redrawing at the same canvas size (a change of
    // tab included).
    void reset_zoom(const QString& map_type);
    // The marker of the current place on all three maps (none without coordinates).
    void _plot_current_city_dot();
    // Removes the marker from the three maps.
    void clear_city_dot();
    // The hover line back to its idle text.
    void reset_hover_text();

    const QString& hover_text() const { return hover_region_text; }
    // "regions", "provinces", "wind"; a map never drawn has no entry.
    const std::map<QString, ProjectionParams>& projections() const { return map_params; }
    void set_projection(const QString& map_type, const ProjectionParams& params);
    void clear_projections() { map_params.clear(); }
    void clear_projection(const QString& map_type) { map_params.erase(map_type); }
    using PolygonIndex = std::map<QString, std::vector<QGraphicsItem*>>;
    const PolygonIndex& region_items() const { return region_polygons; }
    const PolygonIndex& province_items() const { return province_polygons; }
    const PolygonIndex& wind_items() const { return wind_polygons; }
    const std::map<QString, GeoBox>& bounds() const { return province_bounds; }
    void clear_bounds() { province_bounds.clear(); }
    void forget_bounds(const QString& code) { province_bounds.erase(code); }
    std::optional<double> initial_province_zoom() const { return initial_province_scale; }
    const std::optional<QString>& region_file() const { return reg_map_file; }
    const std::optional<QString>& province_file() const { return prov_map_file; }

Q_SIGNALS:
    void hover_text_changed(const QString& text);
    // A click picked the nearest place of the table: its label, region and province.
    void place_picked(const QString& label, const QString& region, const QString& province);
    // The wind map is about to be wiped: items on it are gone from now on.
    void wind_map_wiped();

private:
    enum class FlatMap { regions, provinces, wind };
    void draw_flat_map(FlatMap which);
    void set_hover_text(const QString& text);
    void _draw_dot_on_canvas(Canvas* canvas, const QString& map_type, double lat, double lng);
    const ProjectionParams* params_of(const QString& map_type) const;
    void zoom_map(Canvas* canvas, const QString& map_type,
                  const std::optional<double>& initial_scale, QPointF pos, int delta);
    std::optional<double> province_peak(const QString& code) const;
    // The colour legend of the wind map, in a corner of the canvas that covers no province.
    void draw_wind_legend();

    const Session& session;
    Canvas* region_canvas;
    Canvas* province_canvas;
    Canvas* wind_canvas;
    QString current_place;
    std::optional<QString> reg_map_file, prov_map_file;
    QString hover_region_text;
    std::map<QString, ProjectionParams> map_params;
    // Name (regions) or code (provinces) as in the file -> that feature's polygons. The items
    // belong to the canvas: they are only touched after checking they are still on it.
    PolygonIndex region_polygons;
    PolygonIndex province_polygons;
    PolygonIndex wind_polygons;
    std::map<QString, GeoBox> province_bounds;
    std::optional<double> initial_province_scale, initial_wind_scale;
    // Per map: the view fitted to the canvas, and the zoomed one while the user has zoomed it.
    std::map<QString, ProjectionParams> fitted_params, zoomed_params;
    std::vector<QPolygonF> wind_land; // the wind map's provinces as drawn, in canvas pixels
};

} // namespace soffiora
