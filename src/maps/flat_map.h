#pragma once
// One flat map on its canvas: the regions, the provinces or the wind map, one class made three
// times. It reads its map file at every drawing, fits it to its canvas, colours the polygons
// (by the selection, or by each province's peak on the wind map), lights them up under the
// pointer, zooms about the pointer, marks the current place, and a click on it picks the
// nearest place of the table. What differs between the three is said by its FlatMapKind.

#include "canvas/map_view.h"
#include "maps/geo_map.h"
#include "maps/map_style.h"
#include "maps/map_tab.h"
#include "maps/projection.h"
#include "session/session.h"

#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class QGraphicsItem;

namespace soffiora {

class Canvas;

// What makes one flat map the map it is.
struct FlatMapKind {
    MapTab tab;
    MapKind file;       // which of the country's map files it draws
    QString tag;        // the tag every polygon of it carries
    bool keyed_by_name; // features known by name (regions) or by code (provinces)
    // Coloured by each province's peak, with the colour legend, the provinces' boxes the
    // particles start in and the land the legend keeps off (the wind map); otherwise coloured
    // by the selection.
    bool wind_coloured;
};
const FlatMapKind& flat_map_kind(MapTab tab);

class FlatMap : public QObject, public MapView {
    Q_OBJECT
public:
    FlatMap(const Session& session, MapTab tab, Canvas* canvas, QObject* parent = nullptr);

    MapTab tab() const { return kind.tab; }
    Canvas* canvas() const { return canvas_; }

    // The label of the chosen place, which the marker stands for.
    void set_current_place(const QString& label) { current_place = label; }
    // This map's file (a name in the data folder, or an absolute path); none: nothing to draw.
    void set_map_file(std::optional<QString> file);
    const std::optional<QString>& map_file() const { return file_name; }

    // MapView
    void draw() override;
    void press(QPointF) override {}
    void drag(QPointF) override {}
    // A click picks the nearest place of the table.
    void release(QPointF pos) override;
    void key(int) override {}
    void show_current_place() override;
    void clear_current_place() override;
    void leave() override;
    // The current-place marker for the point (lat, lng) in degrees on this map's canvas, through
    // its fitted projection; nothing while the map has none.
    void _draw_dot_on_canvas(double lat, double lng);

    // The pointer on a polygon of the feature (kwh: the province's peak on the wind map).
    void enter(const QString& name, const QString& code, std::optional<double> kwh);
    // One wheel step about pos: in with a positive delta, out with a negative one.
    void zoom(QPointF pos, int delta);
    // Back to the fitted view. A zoom is otherwise kept through every redrawing at the same
    // canvas size (a change of tab included).
    void reset_zoom();

    // The view drawn last (zoomed or fitted); none before the first drawing.
    const std::optional<ProjectionParams>& projection() const { return params; }
    void set_projection(std::optional<ProjectionParams> p) { params = std::move(p); }
    // The scale of the fitted view, the one zooming starts from.
    std::optional<double> initial_zoom() const { return initial_scale; }
    // Name or code as in the file -> that feature's polygons. The items belong to the canvas:
    // they are only touched after checking they are still on it.
    using PolygonIndex = std::map<QString, std::vector<QGraphicsItem*>>;
    const PolygonIndex& items() const { return polygons; }
    // The wind map's provinces by code: the boxes particles start in.
    const std::map<QString, GeoBox>& bounds() const { return province_bounds; }
    void clear_bounds() { province_bounds.clear(); }
    void forget_bounds(const QString& code) { province_bounds.erase(code); }

Q_SIGNALS:
    // What the hover line should say now.
    void hovered(const QString& text);
    // A click picked the nearest place of the table: its label, region and province.
    void place_picked(const QString& label, const QString& region, const QString& province);
    // The canvas is about to be wiped: items on it are gone from now on.
    void wiped();

private:
    std::optional<QString> selection() const;
    PolygonStyle resting_style(const QString& key) const;
    std::optional<double> province_peak(const QString& code) const;
    void draw_wind_legend();

    const Session& session;
    const FlatMapKind& kind;
    Canvas* canvas_;
    QString current_place;
    std::optional<QString> file_name;
    std::optional<ProjectionParams> params, fitted, zoomed;
    std::optional<double> initial_scale;
    PolygonIndex polygons;
    std::map<QString, GeoBox> province_bounds;
    std::vector<QPolygonF> land; // the provinces as drawn, in canvas pixels (wind map)
};

} // namespace soffiora
