#pragma once
// The globe: its centre, the self-rotation, dragging and arrow keys, the world outlines it
// draws, the highlighted country, and the click that picks a country and asks for the clicked
// point to be looked up. It draws on the map canvas it is given, and turns only while it has
// one; it fetches nothing.

#include "canvas/map_view.h"
#include "globe/globe_geometry.h"
#include "session/session.h"
#include "session/world_outlines.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace soffiora {

class Canvas;

class Globe : public QObject, public MapView {
    Q_OBJECT
public:
    explicit Globe(const Session& session, QObject* parent = nullptr);

    // click_canvas: the canvas the globe lives on for clicks (the region map's);
    // active_canvas: the map canvas it is shown on, or none.
    void set_canvases(Canvas* click_canvas, Canvas* active_canvas);
    // The map canvas the globe is shown on, or none (it is not shown, and stands still); the
    // map area pushes it whenever the shown map changes.
    void set_active_canvas(Canvas* canvas) { active_canvas = canvas; }
    Canvas* shown_canvas() const { return active_canvas; }

    // MapView: drawn on the canvas it is shown on; the press, drag and arrow keys turn it, a
    // release that was no drag picks the country under it; the current place is the target
    // it turns to face.
    void draw() override { _redraw_active_globe(); }
    void press(QPointF pos) override { _on_globe_drag_start(pos); }
    void drag(QPointF pos) override { _on_globe_drag(pos); }
    void release(QPointF pos) override { _on_map_release(pos); }
    void key(int key) override { _on_globe_key(key); }
    void show_current_place() override;
    void clear_current_place() override {} // the target is drawn with the globe

    // The place of the current estimate: its marker (with its name over it) is drawn on the
    // globe, which turns to face it when the current place is shown; nothing is drawn without
    // both coordinates.
    void set_marker(std::optional<double> lat, std::optional<double> lon, const QString& name);
    void clear_marker() { marker.reset(); }
    struct Marker {
        std::optional<double> lat, lon; // degrees
        QString name;
    };
    const std::optional<Marker>& current_marker() const { return marker; }
    void leave() override {}

    void _draw_3d_globe(Canvas* canvas);
    void _redraw_active_globe();
    void _on_globe_drag_start(QPointF pos);
    void _on_globe_drag(QPointF pos);
    void _on_globe_key(int key); // Qt::Key_Left, Key_Right, Key_Up, Key_Down
    void _rotate_globe_loop();
    // A left-button release on a map: a click (not a drag) picks the country under it.
    void _on_map_release(QPointF pos);
    void _on_globe_click(QPointF pos);
    // True while the globe can be seen: window shown and not minimised, its canvas on screen.
    bool globe_on_screen() const;
    // Turns the globe to face a place (degrees) and redraws it.
    void center_on(double lat, double lon);

    double center_lat() const { return globe_center_lat; } // radians
    double center_lon() const { return globe_center_lon; } // radians
    void set_center(double lat, double lon);               // radians; no redraw
    bool rotation_active() const { return globe_rotation_active; }
    qint64 last_drag() const { return last_drag_time; }
    // Where the left button went down on a map in this mode, if it did.
    std::optional<QPointF> press_start() const {
        if (!press_start_x || !press_start_y)
            return std::nullopt;
        return QPointF(*press_start_x, *press_start_y);
    }
    void set_last_drag(qint64 ms) { last_drag_time = ms; }
    const std::optional<QString>& highlighted_country() const { return highlighted_country_name; }
    void set_highlighted_country(std::optional<QString> name) {
        highlighted_country_name = std::move(name);
    }
    const std::vector<WorldRingPtr>& outlines() const { return world_polygons; }
    const std::vector<CountryRing>& countries() const { return world_countries_polygons; }
    // Replaces the outlines: what the start-up loader read, handed over on the GUI thread.
    void set_outlines(WorldData data);
    QTimer* rotation_timer() const { return globe_rotation_timer; }
    // The millisecond clock of the drag and idle rule; tests may replace it.
    void set_clock(std::function<qint64()> clock) { globe_clock = std::move(clock); }

Q_SIGNALS:
    // A click on a country: its name, at once.
    void country_clicked(const QString& name);
    // Then the clicked point, to be looked up by reverse geocoding; country_name is the answer
    // when the lookup fails.
    void reverse_geocode_requested(double lat, double lon, const QString& country_name);

private:
    qint64 now() const;

    const Session& session;
    std::optional<Marker> marker;
    Canvas* click_canvas = nullptr;
    Canvas* active_canvas = nullptr;
    double globe_center_lat = 0.35; // radians
    double globe_center_lon = 0.0;  // radians
    bool globe_rotation_active = true;
    qint64 last_drag_time = 0;
    // Pointer position at the press, and at the previous drag step.
    std::optional<double> press_start_x, press_start_y;
    std::optional<double> drag_start_x, drag_start_y;
    // Outline rings in drawing order, and the same rings with their country names.
    std::vector<WorldRingPtr> world_polygons;
    std::vector<CountryRing> world_countries_polygons;
    GlobeOutlineCache globe_outline_cache; // per-point trigonometry of world_polygons
    std::optional<QString> highlighted_country_name;
    QTimer* globe_rotation_timer = nullptr; // single-shot, re-armed by each tick
    std::function<qint64()> globe_clock;
};

} // namespace soffiora
