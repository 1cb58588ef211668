// The globe's arithmetic: projection and inverse, the visible-run rule, graticule and fallback
// lines, drag and key steps with the latitude clamp, the idle rule, point in ring.
#include "globe/globe_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace soffiora {
namespace {

// Checks the globe's geometry functions with hand-computed figures, without any window or canvas.
// Each viewport gives a canvas size and a view centre; points are projected to screen x, y and a
// depth z, and the inverse takes a click back to a place. View centres and the input of the
// projection are in radians, while rings, map lines and the result of a click are in degrees, so
// the tests convert between them. Larger tests walk a table of cases and print the case's label on
// failure. The tests share no mutable state and can run in any order.
constexpr double PI = std::numbers::pi;

// One side under 20 px is enough to replace both sides by 400, as 19 x 500 shows. The radius is
// the shorter side divided by 2.3: 400 / 2.3 = 173.913.
TEST(GlobeViewport, SmallCanvasIsDrawnAs400) {
    for (auto [w, h] : {std::pair{10, 10}, {19, 500}, {500, 19}}) {
        const GlobeViewport v = globe_draw_viewport(w, h, 0.35, 0.0);
        EXPECT_EQ(v.width, 400);
        EXPECT_EQ(v.height, 400);
        EXPECT_NEAR(v.radius(), 173.913, 0.001);
        EXPECT_EQ(v.cx(), 200);
        EXPECT_EQ(v.cy(), 200);
    }
    // At exactly 20 px the real size is kept, and the shorter side sets the radius even when the
    // canvas is tall.
    const GlobeViewport v = globe_draw_viewport(20, 600, 0, 0);
    EXPECT_EQ(v.width, 20); // 20 px is laid out already
    EXPECT_NEAR(v.radius(), 20 / 2.3, 1e-12);
    EXPECT_EQ(v.cy(), 300);
}

TEST(GlobeProjection, InitialViewFigures) {
    const GlobeViewport v{400, 400, 0.35, 0.0};
    const double r = v.radius();
    const ProjectedPoint origin = globe_project(v, 0, 0);
    EXPECT_NEAR(origin.x, 200, 1e-9);
    // Screen y grows downwards, so a place south of the view centre lands below the middle: 200 +
    // 173.913 * 0.343 is about 259.6. Its depth is cos 0.35, about 0.94.
    EXPECT_NEAR(origin.y, 200 + r * std::sin(0.35), 1e-9);
    EXPECT_NEAR((origin.y - 200) / r, 0.343, 0.001);
    EXPECT_NEAR(origin.z, 0.94, 0.001);
    const ProjectedPoint north = globe_project(v, PI / 2, 0);
    EXPECT_GT(north.z, 0); // the north pole is visible
    EXPECT_LT(north.y, 200);
    const ProjectedPoint centre = globe_project(v, 0.35, 0.0);
    EXPECT_NEAR(centre.x, 200, 1e-9);
    EXPECT_NEAR(centre.y, 200, 1e-9);
    EXPECT_NEAR(centre.z, 1, 1e-12);
    // East is to the right when looking at the centre.
    EXPECT_GT(globe_project(v, 0.35, 0.2).x, 200);
}

TEST(GlobeProjection, CachedTrigonometryAgreesWithTheFormula) {
    // The views and points include longitudes far outside one turn, such as -52.7 and 200 radians,
    // since neither form may depend on a normalised angle. The x and y tolerance is looser than
    // that of z because they are scaled by a radius of hundreds of pixels.
    const GlobeViewport views[] = {
        {400, 400, 0.35, 0.0}, {640, 480, -1.2, 3.0}, {300, 700, 1.48, -52.7}};
    const double points[][2] = {{0, 0}, {0.7, 2.1}, {-1.5, -3.0}, {PI / 2, 1}, {0.1, 200.0}};
    for (const auto& v : views) {
        const GlobeProjector fast(v);
        for (const auto& p : points) {
            const ProjectedPoint a = globe_project(v, p[0], p[1]);
            const ProjectedPoint b = fast(p[0], p[1]);
            EXPECT_NEAR(a.x, b.x, 1e-9);
            EXPECT_NEAR(a.y, b.y, 1e-9);
            EXPECT_NEAR(a.z, b.z, 1e-12);
        }
    }
}

// Builds a line for the run rule, which looks at depth alone here, so x and y stay 0.
std::vector<ProjectedPoint> with_depths(std::initializer_list<double> zs) {
    std::vector<ProjectedPoint> out;
    for (double z : zs)
        out.push_back({0, 0, z});
    return out;
}

// A run is a half-open pair of indices, first point and one past the last: {4, 7} covers points 4,
// 5 and 6. A run needs at least two points, because one point makes no segment.
TEST(GlobeVisibleRuns, Table) {
    using Runs = std::vector<std::pair<std::size_t, std::size_t>>;
    struct Case {
        const char* what;
        std::vector<ProjectedPoint> points;
        Runs runs;
    };
    // In the third case the middle point falls below -0.05 and leaves two single points, both
    // dropped, so the expected list is empty rather than {0, 1} and {2, 3}.
    const Case cases[] = {
        {"all visible", with_depths({0.5, 0.2, 0.1}), {{0, 3}}},
        {"z exactly -0.05 belongs to the run", with_depths({-0.05, -0.05}), {{0, 2}}},
        {"just below the limit closes it", with_depths({0.3, -0.0500001, 0.3}), {}},
        {"split at the horizon",
         with_depths({0.2, 0.1, -0.3, -0.5, 0.1, 0.4, 0.6}),
         {{0, 2}, {4, 7}}},
        {"one-point pieces are dropped", with_depths({0.2, -0.2, 0.3, 0.4, -0.9, 0.5}), {{2, 4}}},
        {"a single point is never drawn", with_depths({0.9}), {}},
        {"nothing visible", with_depths({-0.5, -0.6}), {}},
        {"empty line", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visible_runs(c.points), c.runs) << c.what;
}

// The order is part of the check: five parallels from south to north, then twelve meridians. Steps
// of 5 degrees give 360 / 5 + 1 = 73 points on a parallel and 170 / 5 + 1 = 35 on a meridian,
// which stops at 85 degrees either way.
TEST(GlobeLines, Graticule) {
    const auto lines = graticule_lines();
    ASSERT_EQ(lines.size(), 17u);
    const double parallels[] = {-60, -30, 0, 30, 60};
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(lines[i].size(), 73u);
        EXPECT_EQ(lines[i].front().lon, -180);
        EXPECT_EQ(lines[i].back().lon, 180);
        EXPECT_EQ(lines[i][1].lon, -175);
        for (const GeoPoint& p : lines[i])
            EXPECT_EQ(p.lat, parallels[i]);
    }
    // Meridians run from -180 to 150; one at 180 would lie on top of the first.
    for (int m = 0; m < 12; ++m) {
        const WorldRing& meridian = lines[5 + m];
        ASSERT_EQ(meridian.size(), 35u);
        EXPECT_EQ(meridian.front().lat, -85);
        EXPECT_EQ(meridian.back().lat, 85);
        for (const GeoPoint& p : meridian)
            EXPECT_EQ(p.lon, -180 + 30 * m);
    }
}

// Each edge contributes its start and seven points between, and the last vertex is added once at
// the end. Eurasia's 17 vertices have 16 edges, so 16 * 8 + 1 = 129 points.
TEST(GlobeLines, FallbackContinents) {
    const auto lines = fallback_continent_lines();
    ASSERT_EQ(lines.size(), 6u);
    // 8 samples per edge plus the last vertex: Eurasia 17, Africa 10, North America 11, South
    // America 9, Australia 6, Antarctica 8 vertices.
    const std::size_t vertices[] = {17, 10, 11, 9, 6, 8};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lines[i].size(), (vertices[i] - 1) * 8 + 1) << i;
    // Eurasia starts at (70, 20); its first edge goes to (75, 60).
    EXPECT_EQ(lines[0][0].lat, 70);
    EXPECT_EQ(lines[0][0].lon, 20);
    // The first step is an eighth of the edge: 70 + 5 / 8 = 70.625 and 20 + 40 / 8 = 25. Index 8
    // is therefore the second vertex.
    EXPECT_EQ(lines[0][1].lat, 70.625);
    EXPECT_EQ(lines[0][1].lon, 25);
    EXPECT_EQ(lines[0][8].lat, 75);
    // Antarctica's last edge runs from 180 back to -180 through 0 along -80.
    const WorldRing& antarctica = lines[5];
    EXPECT_EQ(antarctica.back().lon, -180);
    bool crosses_zero = false;
    // The last nine points are the eight samples of the closing edge and its final vertex. The
    // fourth step gives 180 - 360 * 4 / 8 = 0, an exact value, so comparing with == is sound here.
    for (std::size_t i = antarctica.size() - 9; i < antarctica.size(); ++i) {
        EXPECT_EQ(antarctica[i].lat, -80);
        crosses_zero = crosses_zero || antarctica[i].lon == 0;
    }
    EXPECT_TRUE(crosses_zero);
}

// The range includes -PI and excludes PI, so both ends of the date line come out as -PI. For 1000,
// 159 whole turns are about 999.03, which leaves about 0.97.
TEST(GlobeLongitude, NormalisedIntoHalfOpenRange) {
    const double cases[][2] = {{0, 0},
                               {PI, -PI},
                               {-PI, -PI},
                               {3 * PI, -PI},
                               {-1.5 * PI, 0.5 * PI},
                               {2 * PI + 0.1, 0.1},
                               {-2 * PI - 0.1, -0.1},
                               {1000.0, 1000.0 - 159 * 2 * PI}};
    for (const auto& c : cases) {
        const double got = normalize_longitude(c[0]);
        EXPECT_NEAR(got, c[1], 1e-9) << c[0];
        EXPECT_GE(got, -PI);
        EXPECT_LT(got, PI);
    }
}

TEST(GlobeClick, Inverse) {
    // 230 px: R is exactly 100 and the centre (115, 115), so the rim is hit exactly.
    const GlobeViewport v{230, 230, 0.35, 0.0};
    struct Case {
        const char* what;
        double mx, my;
        bool hit;
        double lat, lon;
    };
    // The view centre is at 20.054 degrees north. The top of the rim is 90 degrees further, at
    // 110.054, which passes the pole and comes down to 180 - 110.054 = 69.946 on the opposite
    // meridian. The miss at y 14.99 is 100.01 px from the centre, just over the radius.
    const Case cases[] = {
        {"centre gives the view centre", 115, 115, true, 0.35 * 180 / PI, 0},
        {"top of the rim lies beyond the pole", 115, 15, true, 69.946, -180},
        {"right of the rim", 215, 115, true, 0, 90},
        {"just outside the rim", 115, 14.99, false, 0, 0},
        {"far corner", 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto p = globe_unproject(v, c.mx, c.my);
        ASSERT_EQ(p.has_value(), c.hit) << c.what;
        // A miss holds no place to compare; the assertion above has already confirmed that a miss
        // was expected.
        if (!p)
            continue;
        EXPECT_NEAR(p->lat, c.lat, 0.001) << c.what;
        // On the rim the depth is 0 and the inverse loses a few digits.
        EXPECT_NEAR(p->lon, c.lon, 1e-5) << c.what;
    }
}

// One turn is taken off: 7.5 - 6.283 = 1.217 radians, about 69.7 degrees.
TEST(GlobeClick, CentreLongitudeIsWrapped) {
    // The auto-rotation lets the centre's longitude grow without limit.
    const GlobeViewport v{400, 300, -0.2, 7.5};
    const auto p = globe_unproject(v, 200, 150);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->lon, (7.5 - 2 * PI) * 180 / PI, 1e-9);
    EXPECT_NEAR(p->lat, -0.2 * 180 / PI, 1e-9);
}

TEST(GlobeClick, PoleAndSmallCanvas) {
    const auto pole = globe_unproject({400, 400, PI / 2, 1.0}, 200, 200);
    ASSERT_TRUE(pole);
    EXPECT_NEAR(pole->lat, 90, 1e-6);
    EXPECT_NEAR(pole->lon, 1.0 * 180 / PI, 1e-9); // dlon is taken as 0 at a pole
    // Drawing replaces a side under 20 px by 400, but a click on such a canvas is refused, even
    // close to its middle.
    EXPECT_FALSE(globe_unproject({19, 400, 0.35, 0}, 9, 200));
    EXPECT_FALSE(globe_unproject({400, 19, 0.35, 0}, 200, 9));
}

// Goes from degrees to the screen and back, with the view centred near 40 north, 74 west.
TEST(GlobeClick, RoundTripsTheProjection) {
    const GlobeViewport v{640, 480, 0.7, -1.3};
    const double points[][2] = {{40, -70}, {0, -90}, {-20, -60}, {75, -100}, {10, -20}};
    for (const auto& p : points) {
        const ProjectedPoint s = globe_project(v, p[0] * PI / 180, p[1] * PI / 180);
        // A point on the far side shares its screen position with one on the near side, and the
        // inverse returns the near one. The round trip holds only for points with a positive
        // depth.
        ASSERT_GT(s.z, 0);
        const auto back = globe_unproject(v, s.x, s.y);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->lat, p[0], 1e-7);
        EXPECT_NEAR(back->lon, p[1], 1e-7);
    }
}

// Each pixel turns the globe by 0.005 radians. Dragging 100 px to the right lowers the longitude
// by 0.5, and dragging down raises the latitude, so the surface moves with the pointer.
TEST(GlobeMotion, DragFollowsThePointerWithinTheClamp) {
    const GlobeCenter start{0.35, 0.0};
    GlobeCenter c = globe_after_drag(start, 100, 0);
    EXPECT_NEAR(c.lon, -0.5, 1e-12);
    EXPECT_EQ(c.lat, 0.35);
    c = globe_after_drag(start, 0, 100);
    EXPECT_NEAR(c.lat, 0.85, 1e-12);
    EXPECT_EQ(c.lon, 0.0);
    // 1000 px would give 0.35 + 5 = 5.35 radians; the result is the limit itself, hence the exact
    // comparison.
    EXPECT_EQ(globe_after_drag(start, 0, 1000).lat, 85 * PI / 180);
    EXPECT_EQ(globe_after_drag(start, 0, -1000).lat, -85 * PI / 180);
}

// A key press is a step of 0.05 radians. Thirty steps up would reach 1.85, past the limit of about
// 1.4835.
TEST(GlobeMotion, KeysStepAndClamp) {
    const GlobeCenter start{0.35, 0.0};
    EXPECT_NEAR(globe_after_key(start, GlobeKey::left).lon, -0.05, 1e-12);
    EXPECT_NEAR(globe_after_key(start, GlobeKey::right).lon, 0.05, 1e-12);
    EXPECT_NEAR(globe_after_key(start, GlobeKey::up).lat, 0.40, 1e-12);
    EXPECT_NEAR(globe_after_key(start, GlobeKey::down).lat, 0.30, 1e-12);
    GlobeCenter c = start;
    for (int i = 0; i < 30; ++i)
        c = globe_after_key(c, GlobeKey::up);
    EXPECT_EQ(c.lat, 85 * PI / 180); // exactly the limit
    // From limit to limit is about 2.967 radians, so 60 steps, 3.0 in all, are just enough, while
    // 59 would stop at 2.95 and miss the lower clamp.
    for (int i = 0; i < 60; ++i)
        c = globe_after_key(c, GlobeKey::down);
    EXPECT_EQ(c.lat, -85 * PI / 180);
}

// The first argument is the current time and the second the last activity, both in milliseconds.
// The pause must exceed 4000 ms; reaching it is not enough.
TEST(GlobeMotion, IdleRuleIsStrict) {
    EXPECT_FALSE(globe_idle_over(10000, 6000)); // exactly 4000 ms
    EXPECT_TRUE(globe_idle_over(10001, 6000));
    EXPECT_FALSE(globe_idle_over(6050, 6000));
    EXPECT_TRUE(globe_idle_over(123456789, 0));
}

// The rule flips inside and outside for each edge at or to the right of the point whose height
// range covers it. Ring points are written longitude first, so they read as x, y.
TEST(GlobePointInRing, Table) {
    const WorldRing square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const WorldRing open_square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const WorldRing triangle = {{0, 0}, {10, 0}, {0, 10}};
    // A "U": the notch between x 3 and 7 reaches down to y 4.
    const WorldRing u_shape = {{0, 0}, {10, 0}, {10, 10}, {7, 10},
                               {7, 4}, {3, 4},  {3, 10},  {0, 10}};
    struct Case {
        const char* what;
        const WorldRing* ring;
        double x, y;
        bool inside;
    };
    // At (0, 5) both vertical edges count and cancel out, while at (10, 5) only the right one
    // does. In the U at height 7, x 5 has two edges to its right, so it is outside, and x 1.5 has
    // three, so it is inside. The ranges open at the bottom stop a shared corner from being
    // counted twice.
    const Case cases[] = {
        {"inside", &square, 5, 5, true},
        {"inside, ring not closed", &open_square, 5, 5, true},
        {"outside to the right", &square, 11, 5, false},
        {"outside above", &square, 5, 11, false},
        {"bottom edge: range open at the bottom", &square, 5, 0, false},
        {"top edge: range closed at the top", &square, 5, 10, true},
        {"on the left vertical edge: both verticals toggle", &square, 0, 5, false},
        {"on the right vertical edge", &square, 10, 5, true},
        {"on the sloping edge counts as left of it", &triangle, 5, 5, true},
        {"just right of the sloping edge", &triangle, 5.001, 5, false},
        {"in the notch", &u_shape, 5, 7, false},
        {"in an arm", &u_shape, 1.5, 7, true},
        {"under the notch", &u_shape, 5, 2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_point_in_polygon(c.x, c.y, *c.ring), c.inside) << c.what;
    // Two points enclose no area, so even (0.5, 0.5), which lies right on their segment, is
    // outside. An empty ring must be accepted too.
    EXPECT_FALSE(is_point_in_polygon(0.5, 0.5, {{0, 0}, {1, 1}}));
    EXPECT_FALSE(is_point_in_polygon(0, 0, {}));
}

// The straight-line distance must be under 5 px: (3, 3) is about 4.24 and passes, while (3, 4) and
// (5, 0) are exactly 5 and fail. Checking each axis alone would wrongly accept (3, 4).
TEST(GlobeClick, OnlyAShortPressAndReleaseIsAGlobeClick) {
    const struct {
        QPointF release;
        bool click;
    } cases[] = {{{100, 100}, true}, {{104, 100}, true}, {{105, 100}, false}, {{103, 104}, false},
                 {{103, 103}, true}, {{96, 98}, true},   {{96, 97}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(is_globe_click(QPointF(100, 100), c.release), c.click) << c.release.x();
}

} // namespace
} // namespace soffiora
