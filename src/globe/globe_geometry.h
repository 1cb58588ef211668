#pragma once
// The globe's arithmetic: the orthographic projection and its inverse, the visible-run rule for
// lines, the graticule and the fallback continents, the view-centre steps of drag, keys and
// auto-rotation, and the ray-casting point-in-ring test. Plain C++, no window needed.

#include "session/world_outlines.h"

#include <QPointF>

#include <array>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace soffiora {

inline constexpr double DEG = std::numbers::pi / 180.0;

// Canvas size and view centre (radians) of one globe drawing or click.
struct GlobeViewport {
    double width = 400;
    double height = 400;
    double center_lat = 0.35;
    double center_lon = 0.0;

    double radius() const { return (width < height ? width : height) / 2.3; }
    double cx() const { return width / 2.0; }
    double cy() const { return height / 2.0; }
};

// A canvas smaller than this in either direction is drawn as 400 x 400 and takes no clicks.
inline constexpr int GLOBE_MIN_CANVAS = 20;
inline constexpr int GLOBE_FALLBACK_SIZE = 400;

// The viewport a drawing uses: a canvas not yet laid out is drawn as 400 x 400.
GlobeViewport globe_draw_viewport(int width, int height, double center_lat, double center_lon);

struct ProjectedPoint {
    double x = 0;
    double y = 0;
    double z = 0; // depth: 1 at the centre of the disc, negative behind the horizon
};

// Orthographic projection of (lat, lon) in radians onto the canvas.
ProjectedPoint globe_project(const GlobeViewport& view, double lat, double lon);

// The same projection with the view's trigonometry worked out once, and each point's
// trigonometry supplied by the caller (cached per outline): the drawing projects thousands of
// points per frame.
struct GlobeProjector {
    explicit GlobeProjector(const GlobeViewport& view);
    ProjectedPoint operator()(double sin_lat, double cos_lat, double sin_lon, double cos_lon) const;
    ProjectedPoint operator()(double lat, double lon) const; // radians

    double cx, cy, r;
    double sin_lat_c, cos_lat_c, sin_lon_c, cos_lon_c;
};

// Lines keep points up to about 2.9 degrees behind the horizon.
inline constexpr double GLOBE_LINE_MIN_Z = -0.05;

// The polyline rule: consecutive points with z >= -0.05 form a run; runs of two or more points
// are drawn. Returns the runs as half-open index ranges [first, last) into points.
std::vector<std::pair<std::size_t, std::size_t>>
visible_runs(const std::vector<ProjectedPoint>& points);

// The graticule: parallels at -60..60 every 30 degrees (73 points each), then meridians at
// -180..150 every 30 degrees (35 points each from -85 to 85).
std::vector<WorldRing> graticule_lines();

// The six rough continents drawn when there are no world outlines: each edge sampled at eight
// points, then the last vertex.
std::vector<WorldRing> fallback_continent_lines();

// Inverse of the projection for a click at (mx, my): latitude and longitude in degrees, the
// longitude in [-180, 180). Empty for a canvas under 20 px or a point outside the disc.
std::optional<GeoPoint> globe_unproject(const GlobeViewport& view, double mx, double my);

// Longitude in radians brought into [-pi, pi) with a floored modulo.
double normalize_longitude(double lon);

// View-centre steps. All in radians; the latitude stays within +-85 degrees.
inline constexpr double GLOBE_DRAG_SENSITIVITY = 0.005; // per pixel
inline constexpr double GLOBE_KEY_STEP = 0.05;
inline constexpr double GLOBE_AUTO_STEP = 0.006; // per tick: a full turn in about 52 s
inline constexpr double GLOBE_LAT_LIMIT = 85.0 * DEG;
inline constexpr int GLOBE_TICK_MS = 50;
inline constexpr std::int64_t GLOBE_IDLE_MS = 4000;

struct GlobeCenter {
    double lat = 0.35;
    double lon = 0.0;
};
enum class GlobeKey { left, right, up, down };

double clamp_globe_latitude(double lat);
GlobeCenter globe_after_drag(GlobeCenter center, double dx, double dy);
GlobeCenter globe_after_key(GlobeCenter center, GlobeKey key);
// Auto-rotation resumes only when strictly more than 4000 ms have passed.
bool globe_idle_over(std::int64_t now_ms, std::int64_t last_drag_ms);

// Ray casting towards increasing x (x = longitude, y = latitude). Each edge covers its y-range
// open at the bottom and closed at the top; horizontal edges never count; a point on a sloping
// edge counts as left of it. Rings of fewer than three positions contain nothing.
bool is_point_in_polygon(double x, double y, const WorldRing& poly);

// In the online-places mode a release less than 5 px (straight line) from its press is a click
// on the globe; a longer one ends a drag.
bool is_globe_click(QPointF press, QPointF release);

// sin and cos of each position's latitude and longitude, worked out once per ring so that a
// globe frame needs no trigonometry per point.
struct RingTrig {
    WorldRingPtr ring;
    std::vector<std::array<double, 4>> trig; // sin lat, cos lat, sin lon, cos lon
};
struct GlobeOutlineCache {
    std::vector<RingTrig> rings;
    // Rebuilds what no longer belongs to the rings given (cheap when nothing changed).
    void update(const std::vector<WorldRingPtr>& polygons);
};
RingTrig ring_trig(const WorldRingPtr& ring);

} // namespace soffiora
