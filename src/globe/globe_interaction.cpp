// Turning the globe (press, drag, arrow keys, the rotation tick) and the click that picks a
// country and looks the clicked point up by reverse geocoding.
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "globe/reverse_geocode.h"
#include "online/endpoints.h"

#include <QNetworkAccessManager>
#include <QTimer>

#include <chrono>

namespace soffiora {

namespace {
// The clock of the idle rule (tests may replace it): monotonic, so that setting the wall clock
// back cannot hold the globe still.
qint64 globe_now(const std::function<qint64()>& clock) {
    using namespace std::chrono;
    return clock ? clock()
                 : duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

void WindProductionTool::_on_globe_drag_start(QPointF pos) {
    if (selected_country != ONLINE_COUNTRY)
        return;
    press_start_x = drag_start_x = pos.x();
    press_start_y = drag_start_y = pos.y();
    last_drag_time = globe_now(globe_clock);
    globe_rotation_active = false;
}

void WindProductionTool::_on_globe_drag(QPointF pos) {
    if (selected_country != ONLINE_COUNTRY)
        return;
    // A motion with no press seen in this mode starts from where it is.
    const double dx = pos.x() - drag_start_x.value_or(pos.x());
    const double dy = pos.y() - drag_start_y.value_or(pos.y());
    drag_start_x = pos.x();
    drag_start_y = pos.y();
    last_drag_time = globe_now(globe_clock);
    globe_rotation_active = false;
    const GlobeCenter c = globe_after_drag({globe_center_lat, globe_center_lon}, dx, dy);
    globe_center_lat = c.lat;
    globe_center_lon = c.lon;
    _redraw_active_globe();
}

void WindProductionTool::_on_globe_key(int key) {
    if (selected_country != ONLINE_COUNTRY)
        return;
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
    last_drag_time = globe_now(globe_clock);
    const GlobeCenter c = globe_after_key({globe_center_lat, globe_center_lon}, globe_key);
    globe_center_lat = c.lat;
    globe_center_lon = c.lon;
    _redraw_active_globe();
}

void WindProductionTool::_rotate_globe_loop() {
    if (selected_country == ONLINE_COUNTRY) {
        if (globe_idle_over(globe_now(globe_clock), last_drag_time))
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
        connect(globe_rotation_timer, &QTimer::timeout, this,
                &WindProductionTool::_rotate_globe_loop);
    }
    globe_rotation_timer->start(); // restarting keeps a single chain of ticks
}

void WindProductionTool::_on_globe_click(QPointF pos) {
    if (selected_country != ONLINE_COUNTRY || !region_canvas)
        return;
    // The globe lives on the region canvas in this mode, whichever canvas was clicked.
    const GlobeViewport view{double(region_canvas->canvas_width()),
                             double(region_canvas->canvas_height()), globe_center_lat,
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
    search_text.set(name);
    _redraw_active_globe();
    _reverse_geocode_thread(point->lat, point->lon, name);
}

// The lookup runs asynchronously on the network stack; its answer comes back as one step on
// the GUI thread, which never waits for it.
void WindProductionTool::_reverse_geocode_thread(double lat, double lon,
                                                 const QString& country_name) {
    if (offline_only()) { // no lookup: the country name, as after a failed one
        QTimer::singleShot(0, this, [this, lat, lon, country_name] {
            _apply_globe_click_search(country_name, lat, lon);
        });
        return;
    }
    if (!globe_network)
        globe_network = new QNetworkAccessManager(this);
    start_reverse_geocode(
        globe_network, NOMINATIM_BASE_URL, lat, lon, country_name, this,
        [this, lat, lon](const QString& place) { _apply_globe_click_search(place, lat, lon); });
}

void WindProductionTool::_apply_globe_click_search(const QString& query, double lat, double lon) {
    search_text.set(query);
    _perform_online_location_search(lat, lon);
}

} // namespace soffiora
