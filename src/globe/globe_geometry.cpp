/*
 * Does the arithmetic of a globe seen in orthographic projection: it turns latitudes and
 * longitudes into pixels with a depth z, and pixels back into places. For outlines, ring_trig
 * computes each point's sines and cosines, GlobeOutlineCache keeps them between updates,
 * GlobeProjector projects from them without further trigonometry, and visible_runs cuts projected
 * points into stretches that can be drawn. Rings, grid lines and clicked places are in degrees,
 * while the view's centre and the projection work in radians.
 */
#include "globe/globe_geometry.h"

#include <algorithm>
#include <cmath>

namespace soffiora {

GlobeViewport globe_draw_viewport(int width, int height, double center_lat, double center_lon) {
    // One side that is too small replaces both, so the fallback is a square and the radius stays
    // usable. globe_unproject, by contrast, gives no place for a view that small.
    if (width < GLOBE_MIN_CANVAS || height < GLOBE_MIN_CANVAS)
        width = height = GLOBE_FALLBACK_SIZE;
    return {double(width), double(height), center_lat, center_lon};
}

ProjectedPoint globe_project(const GlobeViewport& view, double lat, double lon) {
    const double dlon = lon - view.center_lon;
    const double x = std::cos(lat) * std::sin(dlon);
    const double y = std::sin(lat) * std::cos(view.center_lat) -
                     std::cos(lat) * std::sin(view.center_lat) * std::cos(dlon);
    // z is the cosine of the angle between the point and the view's centre: 1 at the centre, 0 on
    // the rim, negative on the far side. Pixel y grows downwards, hence the minus sign in the
    // result.
    const double z = std::sin(lat) * std::sin(view.center_lat) +
                     std::cos(lat) * std::cos(view.center_lat) * std::cos(dlon);
    const double r = view.radius();
    return {view.cx() + r * x, view.cy() - r * y, z};
}

// The centre's sines and cosines are taken once here, so a projector holds for one view only; a
// turned or resized globe needs a new one.
GlobeProjector::GlobeProjector(const GlobeViewport& view)
    : cx(view.cx()), cy(view.cy()), r(view.radius()), sin_lat_c(std::sin(view.center_lat)),
      cos_lat_c(std::cos(view.center_lat)), sin_lon_c(std::sin(view.center_lon)),
      cos_lon_c(std::cos(view.center_lon)) {}

ProjectedPoint GlobeProjector::operator()(double sin_lat, double cos_lat, double sin_lon,
                                          double cos_lon) const {
    // sin and cos of (lon - lon_c) by the difference formulas, so no trigonometry per point.
    const double sin_dlon = sin_lon * cos_lon_c - cos_lon * sin_lon_c;
    const double cos_dlon = cos_lon * cos_lon_c + sin_lon * sin_lon_c;
    const double x = cos_lat * sin_dlon;
    const double y = sin_lat * cos_lat_c - cos_lat * sin_lat_c * cos_dlon;
    const double z = sin_lat * sin_lat_c + cos_lat * cos_lat_c * cos_dlon;
    return {cx + r * x, cy - r * y, z};
}

ProjectedPoint GlobeProjector::operator()(double lat, double lon) const {
    return (*this)(std::sin(lat), std::cos(lat), std::sin(lon), std::cos(lon));
}

std::vector<std::pair<std::size_t, std::size_t>>
visible_runs(const std::vector<ProjectedPoint>& points) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t start = 0;
    // Runs one step past the last point so that a run still open at the end is closed too. With
    // points 0 to 2 and 4 visible out of five, i = 3 closes the run (0, 3), end excluded; point 4
    // alone is dropped, because a line needs two points.
    for (std::size_t i = 0; i <= points.size(); ++i) {
        if (i < points.size() && points[i].z >= GLOBE_LINE_MIN_Z)
            continue;
        if (i - start > 1)
            runs.emplace_back(start, i);
        start = i + 1;
    }
    return runs;
}

std::vector<WorldRing> graticule_lines() {
    std::vector<WorldRing> lines;
    for (int lat = -60; lat <= 60; lat += 30) {
        WorldRing line;
        // Steps of 5 degrees keep the straight segments close to the curve.
        for (int lon = -180; lon <= 180; lon += 5)
            line.push_back({double(lon), double(lat)});
        lines.push_back(std::move(line));
    }
    // Stops before 180, which is the same meridian as -180.
    for (int lon = -180; lon < 180; lon += 30) {
        WorldRing line;
        for (int lat = -85; lat <= 85; lat += 5)
            line.push_back({double(lon), double(lat)});
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {
// Latitude comes first here, the reverse of GeoPoint, so fallback_continent_lines swaps the two.
struct LatLon {
    double lat, lon;
};
// Rough outlines, (latitude, longitude) in degrees; only for a globe without its world file.
const std::vector<std::vector<LatLon>>& fallback_continents() {
    static const std::vector<std::vector<LatLon>> continents = {
        // Eurasia
        {{70, 20},
         {75, 60},
         {70, 100},
         {75, 140},
         {60, 170},
         {35, 140},
         {10, 110},
         {10, 80},
         {30, 50},
         {30, 35},
         {45, 30},
         {50, 10},
         {60, -10},
         {50, -10},
         {55, 0},
         {65, 10},
         {70, 20}},
        // Africa
        {{30, 32},
         {30, 15},
         {15, -15},
         {-10, -10},
         {-34, 20},
         {-25, 35},
         {5, 50},
         {15, 40},
         {12, 10},
         {30, 32}},
        // North America
        {{75, -160},
         {70, -100},
         {60, -60},
         {45, -50},
         {25, -80},
         {15, -90},
         {25, -100},
         {35, -120},
         {50, -125},
         {60, -165},
         {75, -160}},
        // South America
        {{12, -72},
         {5, -50},
         {-10, -35},
         {-40, -60},
         {-55, -70},
         {-40, -70},
         {-20, -75},
         {-5, -80},
         {12, -72}},
        // Australia
        {{-15, 120}, {-12, 140}, {-25, 150}, {-38, 145}, {-35, 115}, {-15, 120}},
        // Antarctica: its last edge runs from 180 back to -180 through 0, a full circle at -80.
        {{-80, -180},
         {-85, -120},
         {-80, -60},
         {-85, 0},
         {-80, 60},
         {-85, 120},
         {-80, 180},
         {-80, -180}},
    };
    return continents;
}
} // namespace

std::vector<WorldRing> fallback_continent_lines() {
    std::vector<WorldRing> lines;
    for (const auto& vertices : fallback_continents()) {
        WorldRing samples;
        for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
            const LatLon p1 = vertices[i];
            const LatLon p2 = vertices[i + 1];
            // Each edge gives its start and seven points between; its end is left to the next
            // edge, and the last vertex is added after the loop. Australia's six vertices make 5 ×
            // 8 + 1 = 41 points.
            for (int s = 0; s < 8; ++s)
                samples.push_back(
                    {p1.lon + (p2.lon - p1.lon) * s / 8.0, p1.lat + (p2.lat - p1.lat) * s / 8.0});
        }
        if (!vertices.empty())
            samples.push_back({vertices.back().lon, vertices.back().lat});
        lines.push_back(std::move(samples));
    }
    return lines;
}

double normalize_longitude(double lon) {
    constexpr double two_pi = 2.0 * std::numbers::pi;
    // Brings the angle into -pi up to, but not including, pi. In degrees, 190 becomes 370, leaves
    // 10 and gives -170; -190 leaves -10, which is raised to 350 and gives 170.
    double m = std::fmod(lon + std::numbers::pi, two_pi);
    if (m < 0)
        m += two_pi;
    if (m >= two_pi) // a tiny negative remainder can round up to 2 pi
        m = 0;
    return m - std::numbers::pi;
}

std::optional<GeoPoint> globe_unproject(const GlobeViewport& view, double mx, double my) {
    if (view.width < GLOBE_MIN_CANVAS || view.height < GLOBE_MIN_CANVAS)
        return std::nullopt;
    const double r = view.radius();
    const double rx = (mx - view.cx()) / r;
    const double ry = (view.cy() - my) / r;
    const double d = rx * rx + ry * ry;
    if (d > 1.0) // outside the disc; the rim itself counts
        return std::nullopt;
    // The positive root picks the near side of the sphere, the one the user sees.
    const double rz = std::sqrt(1.0 - d);
    const double lat_c = view.center_lat;
    const double sin_lat = ry * std::cos(lat_c) + rz * std::sin(lat_c);
    // Rounding can push the sine just past 1, where asin would give NaN.
    const double lat = std::asin(std::clamp(sin_lat, -1.0, 1.0));
    double dlon = 0.0; // at a pole every longitude is the same point
    if (std::abs(std::cos(lat)) > 0.000001) {
        const double sin_dlon = rx / std::cos(lat);
        // This is globe_project's z formula solved for cos(dlon), so the centre's latitude must
        // lie off the poles, where cos(lat_c) is zero. Using both sine and cosine lets atan2 find
        // the right quadrant.
        const double cos_dlon =
            (rz - std::sin(lat) * std::sin(lat_c)) / (std::cos(lat) * std::cos(lat_c));
        dlon = std::atan2(sin_dlon, cos_dlon);
    }
    const double lon = normalize_longitude(dlon + view.center_lon);
    return GeoPoint{lon * 180.0 / std::numbers::pi, lat * 180.0 / std::numbers::pi};
}

double clamp_globe_latitude(double lat) {
    return std::clamp(lat, -GLOBE_LAT_LIMIT, GLOBE_LAT_LIMIT);
}

GlobeCenter globe_after_drag(GlobeCenter center, double dx, double dy) {
    // The surface follows the pointer: dragging right brings the west into view.
    center.lon -= dx * GLOBE_DRAG_SENSITIVITY;
    // Dragging down has a positive dy and moves the centre north. The longitude is left unwrapped,
    // since sine and cosine do not mind full turns and globe_unproject wraps its own result.
    center.lat = clamp_globe_latitude(center.lat + dy * GLOBE_DRAG_SENSITIVITY);
    return center;
}

// An arrow moves the centre its own way: right goes east, whereas a drag to the right goes west.
GlobeCenter globe_after_key(GlobeCenter center, GlobeKey key) {
    switch (key) {
    case GlobeKey::left:
        center.lon -= GLOBE_KEY_STEP;
        break;
    case GlobeKey::right:
        center.lon += GLOBE_KEY_STEP;
        break;
    case GlobeKey::up:
        center.lat += GLOBE_KEY_STEP;
        break;
    case GlobeKey::down:
        center.lat -= GLOBE_KEY_STEP;
        break;
    }
    center.lat = clamp_globe_latitude(center.lat);
    return center;
}

bool globe_idle_over(std::int64_t now_ms, std::int64_t last_drag_ms) {
    // Both times must come from the same clock; a wait of exactly GLOBE_IDLE_MS is not over yet.
    return now_ms - last_drag_ms > GLOBE_IDLE_MS;
}

bool is_point_in_polygon(double x, double y, const WorldRing& poly) {
    const std::size_t n = poly.size();
    if (n < 3)
        return false;
    bool inside = false;
    GeoPoint p1 = poly[0];
    // Counts the edges met going east from the point; an odd count means inside. The first turn
    // compares poly[0] with itself and counts nothing, and i = n closes the ring.
    for (std::size_t i = 0; i <= n; ++i) {
        const GeoPoint p2 = poly[i % n];
        // The lower end is excluded and the upper included, so a ray through a vertex shared by a
        // rising pair of edges counts it once, not twice.
        if (y > std::min(p1.lat, p2.lat) && y <= std::max(p1.lat, p2.lat) &&
            x <= std::max(p1.lon, p2.lon)) {
            // Within the y-range the edge is never horizontal, so the division is safe.
            if (p1.lon == p2.lon ||
                x <= (y - p1.lat) * (p2.lon - p1.lon) / (p2.lat - p1.lat) + p1.lon)
                inside = !inside;
        }
        p1 = p2;
    }
    return inside;
}

bool is_globe_click(QPointF press, QPointF release) {
    const double dx = release.x() - press.x();
    const double dy = release.y() - press.y();
    // Compares squares to avoid a root: the pointer must move less than 5 pixels. A move of (3, 3)
    // gives 18, a click; (3, 4) gives 25, a drag.
    return dx * dx + dy * dy < 25;
}

RingTrig ring_trig(const WorldRingPtr& ring) {
    RingTrig out{ring, {}};
    if (!ring)
        return out;
    out.trig.reserve(ring->size());
    for (const GeoPoint& p : *ring) {
        const double lat = p.lat * DEG;
        const double lon = p.lon * DEG;
        // The values stand in the order GlobeProjector takes them, one entry for each ring point
        // at the same index.
        out.trig.push_back({std::sin(lat), std::cos(lat), std::sin(lon), std::cos(lon)});
    }
    return out;
}

void GlobeOutlineCache::update(const std::vector<WorldRingPtr>& polygons) {
    // Rings are matched by position: a new ring put at the front shifts the others, and those are
    // computed again.
    rings.resize(polygons.size());
    for (std::size_t i = 0; i < polygons.size(); ++i)
        if (rings[i].ring != polygons[i]) // rings are immutable: same pointer, same points
            rings[i] = ring_trig(polygons[i]);
}

} // namespace soffiora
