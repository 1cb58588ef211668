// Turning the globe (press, drag, arrow keys, the rotation tick) and the click that picks a
// country and asks for the clicked point to be looked up.
#include "canvas/canvas.h"
#include "globe/globe.h"

#include <QTimer>

#include <chrono>
#include <numbers>

namespace soffiora {

Globe::Globe(const Session& session, QObject* parent) : QObject(parent), session(session) {}

void Globe::set_canvases(Canvas* click, Canvas* active) {
    click_canvas = click;
    active_canvas = active;
}

void Globe::show_current_place() {
    if (marker && marker->lat && marker->lon)
        center_on(*marker->lat, *marker->lon);
}

void Globe::set_marker(std::optional<double> lat, std::optional<double> lon, const QString& name) {
    marker = Marker{lat, lon, name};
}

void Globe::set_center(double lat, double lon) {
    globe_center_lat = lat;
    globe_center_lon = lon;
}

void Globe::center_on(double lat, double lon) {
    globe_center_lat = lat * std::numbers::pi / 180;
    globe_center_lon = lon * std::numbers::pi / 180;
    _redraw_active_globe();
}

// The clock of the idle rule (tests may replace it): monotonic, so that setting the wall clock
// back cannot hold the globe still.
qint64 Globe::now() const {
    using namespace std::chrono;
    return globe_clock
               ? globe_clock()
               : duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Globe::_on_globe_drag_start(QPointF pos) {
    press_start_x = drag_start_x = pos.x();
    press_start_y = drag_start_y = pos.y();
    last_drag_time = now();
    globe_rotation_active = false;
}

void Globe::_on_globe_drag(QPointF pos) {
    // A motion with no press seen in this mode starts from where it is.
    const double dx = pos.x() - drag_start_x.value_or(pos.x());
    const double dy = pos.y() - drag_start_y.value_or(pos.y());
    drag_start_x = pos.x();
    drag_start_y = pos.y();
    last_drag_time = now();
    globe_rotation_active = false;
    const GlobeCenter c = globe_after_drag({globe_center_lat, globe_center_lon}, dx, dy);
    globe_center_lat = c.lat;
    globe_center_lon = c.lon;
    _redraw_active_globe();
}

void Globe::_on_globe_key(int key) {
    GlobeKey globe_key;
    switch (key) {
    case Qt::Key_Left:
        globe_key = GlobeKey::left;
        break;
    case Qt::Key_Right:
        globe_key = GlobeKey::right;
        break;
    case Qt::Key_Up:
        globe_key = GlobeKey::up;
        break;
    case Qt::Key_Down:
        globe_key = GlobeKey::down;
        break;
    default:
        return;
    }
    globe_rotation_active = false;
    last_drag_time = now();
    const GlobeCenter c = globe_after_key({globe_center_lat, globe_center_lon}, globe_key);
    globe_center_lat = c.lat;
    globe_center_lon = c.lon;
    _redraw_active_globe();
}

void Globe::_rotate_globe_loop() {
    if (active_canvas) { // a globe shown on no canvas stands still
        if (globe_idle_over(now(), last_drag_time))
            globe_rotation_active = true;
        if (globe_rotation_active) {
            globe_center_lon += GLOBE_AUTO_STEP;
            // Nobody sees a hidden or minimised globe: keep turning, skip the drawing.
            if (globe_on_screen())
                _redraw_active_globe();
        }
    }
    if (!globe_rotation_timer) {
        globe_rotation_timer = new QTimer(this);
        globe_rotation_timer->setSingleShot(true);
        globe_rotation_timer->setInterval(GLOBE_TICK_MS);
        connect(globe_rotation_timer, &QTimer::timeout, this, &Globe::_rotate_globe_loop);
    }
    globe_rotation_timer->start(); // restarting keeps a single chain of ticks
}

void Globe::_on_map_release(QPointF pos) {
    const QPointF press(press_start_x.value_or(pos.x()), press_start_y.value_or(pos.y()));
    if (is_globe_click(press, pos))
        _on_globe_click(pos);
}

void Globe::_on_globe_click(QPointF pos) {
    if (!click_canvas)
        return;
    // The globe lives on the region canvas in this mode, whichever canvas was clicked.
    const GlobeViewport view{double(click_canvas->canvas_width()),
                             double(click_canvas->canvas_height()), globe_center_lat,
                             globe_center_lon};
    const std::optional<GeoPoint> point = globe_unproject(view, pos.x(), pos.y());
    if (!point)
        return;
    const CountryRing* hit = nullptr;
    for (const CountryRing& entry : world_countries_polygons) {
        if (entry.ring && is_point_in_polygon(point->lon, point->lat, *entry.ring)) {
            hit = &entry;
            break;
        }
    }
    if (!hit || hit->name.isEmpty())
        return; // the sea, or a ring without a name: nothing changes
    const QString name = hit->name;
    highlighted_country_name = name;
    Q_EMIT country_clicked(name);
    _redraw_active_globe();
    Q_EMIT reverse_geocode_requested(point->lat, point->lon, name);
}

void Globe::set_outlines(WorldData data) {
    world_polygons = std::move(data.polygons);
    world_countries_polygons = std::move(data.countries);
    globe_outline_cache.update(world_polygons); // the first frame need not work it out
}

} // namespace soffiora
