// The flat maps' free functions: reading map files, bounds, fit, projection, zoom, marker,
// nearest place, hover texts and the wind particles.
#include "common/test_support.h"
#include "maps/geo_map.h"
#include "maps/map_style.h"
#include "maps/projection.h"
#include "maps/wind_particles.h"
#include "model/wind_climate.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace soffiora;
using soffiora::testing::fixture;

namespace {

// A helper that returns a value cannot use ASSERT, so a failed parse is recorded by EXPECT and an
// empty map is handed back to let the caller go on.
GeoMap parse_text(const char* json, MapKind kind = MapKind::regions) {
    auto map = parse_geo_map(QByteArray(json), kind);
    EXPECT_TRUE(map.has_value());
    return map.value_or(GeoMap{});
}

// Latitude comes first here, while project and GeoPosition put longitude first. The remaining
// fields keep their defaults.
LocationRecord place(double lat, double lng) {
    LocationRecord r;
    r.latitude = lat;
    r.longitude = lng;
    return r;
}

} // namespace

// A box lists minimum and maximum longitude, then minimum and maximum latitude. At 30 pixels per
// degree the drawing is 300 pixels wide and high, so the offsets are (428 - 300) / 2 = 64 and (328
// - 300) / 2 = 14.
TEST(MapsFit, CentresTheBoundsWithAMarginOnTheTighterAxis) {
    // A 428 x 328 canvas and 10 x 10 degrees: min(400 / 10, 300 / 10) = 30 px per degree.
    const auto p = fit_projection({8, 18, 38, 48}, 428, 328);
    EXPECT_DOUBLE_EQ(p.scale, 30);
    EXPECT_DOUBLE_EQ(p.offset_x, 64);
    EXPECT_DOUBLE_EQ(p.offset_y, 14);
    // The projection is anchored at the north-west corner, so pixel y grows as latitude falls.
    EXPECT_DOUBLE_EQ(p.min_lng, 8);
    EXPECT_DOUBLE_EQ(p.max_lat, 48);
    // The corners land on the margins of the tighter (vertical) axis.
    EXPECT_EQ(project(p, 8, 48), QPointF(64, 14));
    // The opposite corner is 10 degrees away on both axes: 64 + 10 * 30 = 364 and 14 + 10 * 30 =
    // 314.
    EXPECT_EQ(project(p, 18, 38), QPointF(364, 314));
}

TEST(MapsFit, ADegenerateSpanNeverDividesByZero) {
    // Only the longitude span can set the scale, 400 / 10 = 40. The drawing has no height, so its
    // offset is half the canvas, 328 / 2 = 164.
    const auto line = fit_projection({10, 20, 45, 45}, 428, 328); // no latitude span
    EXPECT_DOUBLE_EQ(line.scale, 40);
    EXPECT_DOUBLE_EQ(line.offset_y, 164);
    // With both spans zero no particular scale is required, only a finite positive one. The point
    // itself must land in the middle of the canvas.
    const auto point = fit_projection({12, 12, 42, 42}, 428, 328);
    EXPECT_TRUE(std::isfinite(point.scale) && point.scale > 0);
    EXPECT_EQ(project(point, 12, 42), QPointF(214, 164));
}

TEST(MapsProjection, InverseUndoesTheProjectionAlsoAfterZooming) {
    auto p = fit_projection({6.6, 18.5, 35.5, 47.1}, 640, 720);
    // The current scale is passed as the initial one in each round, so the zoom limit starts
    // afresh and the result can be used without testing it.
    for (int i = 0; i < 3; ++i)
        p = zoom_projection(p, p.scale, 120, QPointF(300, 200))->params;
    // The last position lies outside the fitted box: the projection is linear and does not clip.
    const struct {
        double lng, lat;
    } cases[] = {{12.5, 41.9}, {7.0, 45.0}, {18.4, 40.0}, {3.0, 50.0}};
    for (const auto& c : cases) {
        const GeoPosition back = unproject(p, project(p, c.lng, c.lat));
        EXPECT_NEAR(back.lng, c.lng, 1e-9);
        EXPECT_NEAR(back.lat, c.lat, 1e-9);
    }
}

// Limits are measured against the initial scale, and a step that would pass one is refused whole,
// not shortened. Nineteen steps in give about 14.2 times the initial scale, and a twentieth would
// give about 16.4.
TEST(MapsZoom, AllowsOneStepOutAndNineteenIn) {
    const ProjectionParams fitted = fit_projection({8, 18, 38, 48}, 428, 328);
    const double initial = fitted.scale;

    auto out = zoom_projection(fitted, initial, -120, QPointF(100, 100));
    ASSERT_TRUE(out);
    EXPECT_DOUBLE_EQ(out->factor, 0.85);
    EXPECT_DOUBLE_EQ(out->params.scale, initial * 0.85);
    // A second step out would reach 0.85 * 0.85 = 0.7225 of the initial scale, which is below the
    // limit, so no result comes back.
    EXPECT_FALSE(zoom_projection(out->params, initial, -120, QPointF(100, 100)));
    // A delta of 0 zooms out too.
    EXPECT_DOUBLE_EQ(zoom_projection(fitted, initial, 0, QPointF())->factor, 0.85);

    ProjectionParams p = fitted;
    int steps = 0;
    // The initial scale stays fixed while p moves on, so the steps add up until one is refused and
    // ends the loop.
    while (auto in = zoom_projection(p, initial, 120, QPointF(50, 60))) {
        p = in->params;
        ++steps;
        // This bound turns a lost upper limit into a failure instead of an endless loop.
        ASSERT_LE(steps, 30);
    }
    EXPECT_EQ(steps, 19);
    EXPECT_NEAR(p.scale / initial, std::pow(1.15, 19), 1e-9);
}

// Each offset is scaled about the pivot: new = pivot + (old - pivot) * factor. Here x goes from 64
// to 200 - 136 * 1.15 = 43.6 and y from 14 to 150 - 156.4 = -6.4.
TEST(MapsZoom, KeepsThePointUnderThePivotInPlace) {
    const ProjectionParams fitted = fit_projection({8, 18, 38, 48}, 428, 328);
    const QPointF pivot(200, 150);
    const GeoPosition under = unproject(fitted, pivot);
    // Only the sign of the delta counts: 1 gives the same single step of 1.15 as 120 does.
    const auto step = zoom_projection(fitted, fitted.scale, 1, pivot);
    ASSERT_TRUE(step);
    EXPECT_DOUBLE_EQ(step->params.offset_x, 200 + (64 - 200) * 1.15);
    EXPECT_DOUBLE_EQ(step->params.offset_y, 150 + (14 - 150) * 1.15);
    // The place found under the pivot before the step must project back to the same pixel after
    // it.
    const QPointF again = project(step->params, under.lng, under.lat);
    EXPECT_NEAR(again.x(), pivot.x(), 1e-9);
    EXPECT_NEAR(again.y(), pivot.y(), 1e-9);
}

TEST(MapsMarker, IsAFourteenPixelDiscAroundASixPixelDot) {
    const MarkerGeometry m = marker_geometry(QPointF(100, 50));
    // The corners lie 7 and 3 pixels from the centre. They are given as two points because the
    // four-number form of QRectF takes a width and a height.
    EXPECT_EQ(m.outer, QRectF(QPointF(93, 43), QPointF(107, 57)));
    EXPECT_EQ(m.inner, QRectF(QPointF(97, 47), QPointF(103, 53)));
}

TEST(MapsNearest, PicksTheNearestAndBreaksTiesByLabelOrder) {
    LocationTable table;
    table.insert_or_assign("Bagno (RM)", place(42.0, 12.0));
    table.insert_or_assign("Aquila (AQ)", place(42.0, 14.0));
    // This one is a billionth of a degree from the point asked for, so it wins on distance
    // although its label sorts last.
    table.insert_or_assign("Zona (ZZ)", place(42.0, 13.0 + 1e-9));
    table.insert_or_assign("Senza (XX)", LocationRecord{}); // no coordinates: never picked
    {
        // Exactly halfway between Bagno and Aquila, Zona taken out: the first label wins.
        LocationTable two = table;
        two.erase("Zona (ZZ)");
        const auto hit = nearest_location(two, 42.0, 13.0);
        ASSERT_TRUE(hit);
        // Both are exactly one degree away. Bagno was inserted first, so the winner shows that
        // label order decides and not the order of insertion.
        EXPECT_EQ(hit->first, "Aquila (AQ)");
    }
    const auto hit = nearest_location(table, 42.0, 13.0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->first, "Zona (ZZ)");
    // Squared degrees with no correction for latitude: one degree east equals one north.
    LocationTable skew;
    // A is 1 degree north, squared 1. B is 1.2 degrees east, squared 1.44, though at this latitude
    // that is only about 0.89 of a degree of latitude on the ground.
    skew.insert_or_assign("A", place(43.0, 12.0));
    skew.insert_or_assign("B",
                          place(42.0, 13.2)); // nearer on the ground, farther in squared degrees
    EXPECT_EQ(nearest_location(skew, 42.0, 12.0)->first, "A");
    LocationTable none;
    none.insert_or_assign("Senza (XX)", LocationRecord{});
    // A table whose places all lack coordinates gives no hit, not its first entry.
    EXPECT_FALSE(nearest_location(none, 42.0, 12.0));
}

TEST(MapsFiles, WalksRingsToAnyDepthAndKeepsHolesAsRingsOfTheirOwn) {
    const auto file = read_geo_map(fixture("maps/regions_small.json"), MapKind::regions);
    // The status is asserted first, since the features mean something only after a successful
    // read.
    ASSERT_EQ(file.status, MapFileStatus::ok);
    ASSERT_EQ(file.map.features.size(), 3u);
    EXPECT_EQ(file.map.features[0].name, QStringLiteral("Alta Valle"));
    EXPECT_EQ(file.map.features[0].rings.size(), 2u); // outer ring and hole
    EXPECT_EQ(file.map.features[1].rings.size(), 2u); // two polygons of a MultiPolygon
    EXPECT_EQ(file.map.features[1].rings[1].size(), 4u);
}

TEST(MapsFiles, BoundsCountOnlyPositionsBeyondOneDegree) {
    // A position is dropped whole when either number is not beyond 1. In the first case (0.5, 60)
    // goes although 60 would pass alone, so the top latitude is 44; (12, 1.0) goes because exactly
    // 1 does not count.
    const struct {
        const char* json;
        GeoBox expected;
    } cases[] = {
        // The point at longitude 0.5 and the one at latitude 1.0 are left out.
        {R"({"features":[{"geometry":{"coordinates":[[[10,40],[0.5,60],[12,1.0],[14,44]]]}}]})",
         {10, 14, 40, 44}},
        // Positions nested deeper than a MultiPolygon, and a bare point, count too.
        {R"({"features":[{"geometry":{"coordinates":[[[[[9,41],[11,43],[10,45]]]]]}},
                         {"geometry":{"coordinates":[16,39]}}]})",
         {9, 16, 39, 45}},
        // Nothing beyond 1 degree: the default bounds.
        {R"({"features":[{"geometry":{"coordinates":[[[0,0],[1,1],[0.5,3]]]}}]})",
         DEFAULT_MAP_BOUNDS},
        {R"({"type":"FeatureCollection"})", DEFAULT_MAP_BOUNDS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(get_map_bounds(parse_text(c.json)), c.expected);
    }
    // The fallback box is itself pinned here, because the cases above compare with the constant
    // and would follow it if it changed.
    EXPECT_DOUBLE_EQ(DEFAULT_MAP_BOUNDS.min_lng, 6.626517);
    EXPECT_DOUBLE_EQ(DEFAULT_MAP_BOUNDS.max_lat, 47.091773);
}

TEST(MapsFiles, AFeatureBoxTakesEveryPositionUnfiltered) {
    const GeoMap map = parse_text(
        R"({"features":[{"properties":{"provincia":"P","sigla":"pp"},
            "geometry":{"coordinates":[[[0.5,40],[11,40],[11,39]]]}},
           {"properties":{"provincia":"V","sigla":"VV"},"geometry":{"coordinates":[]}}]})",
        MapKind::provinces);
    ASSERT_EQ(map.features.size(), 2u);
    // The code keeps the case it has in the file; folding to upper case is left to the peak
    // lookup.
    EXPECT_EQ(map.features[0].code, QStringLiteral("pp"));
    // The 0.5 that get_map_bounds would leave out is the western edge here.
    EXPECT_EQ(feature_box(map.features[0]), (GeoBox{0.5, 11, 39, 40}));
    // A feature without positions has no box at all, so callers must test the result before using
    // it.
    EXPECT_FALSE(feature_box(map.features[1]));
}

TEST(MapsFiles, MalformedMembersGiveWhatCanBeRead) {
    const auto file = read_geo_map(fixture("maps/malformed.json"), MapKind::regions);
    ASSERT_EQ(file.status, MapFileStatus::ok);
    // "not a feature" is dropped; the others stay, in file order.
    ASSERT_EQ(file.map.features.size(), 6u);
    // Features are compared by position, so one with an empty name or no rings still has to hold
    // its place in the list.
    const struct {
        const char* name;
        size_t rings;
        size_t first_ring_points;
    } expected[] = {{"", 1, 3},      {"Senza geometria", 0, 0},
                    {"Vuota", 0, 0}, {"Numeri", 0, 0},
                    {"", 1, 3},      {"Buona", 1, 4}};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto& f = file.map.features[i];
        EXPECT_EQ(f.name, QString::fromUtf8(expected[i].name));
        ASSERT_EQ(f.rings.size(), expected[i].rings);
        // A feature without rings has no first ring to index.
        if (expected[i].rings) {
            EXPECT_EQ(f.rings[0].size(), expected[i].first_ring_points);
        }
    }
    EXPECT_EQ(get_map_bounds(file.map), (GeoBox{10, 20, 40, 50}));
}

TEST(MapsFiles, TellsMissingFromUnreadable) {
    EXPECT_EQ(read_geo_map(fixture("maps/no_such_file.json"), MapKind::regions).status,
              MapFileStatus::missing);
    // An empty path counts as missing, so a map whose file was never set is told apart from a
    // damaged one.
    EXPECT_EQ(read_geo_map(QString(), MapKind::regions).status, MapFileStatus::missing);
    EXPECT_EQ(read_geo_map(fixture("maps/truncated.json"), MapKind::regions).status,
              MapFileStatus::unreadable);
    // A folder is there but cannot be read as a file, so it is unreadable and not missing.
    EXPECT_EQ(read_geo_map(fixture("maps"), MapKind::regions).status, MapFileStatus::unreadable);
    const auto empty = read_geo_map(fixture("maps/no_features.json"), MapKind::regions);
    EXPECT_EQ(empty.status, MapFileStatus::ok);
    EXPECT_TRUE(empty.map.features.empty());
    // A JSON document that is not an object reads as a map without features.
    EXPECT_TRUE(parse_text("[1, 2, 3]").features.empty());
}

TEST(MapsTexts, HoverAndSelectionTexts) {
    // A peak prints in the shortest digits that read back as the same double, with at least one
    // decimal; an absent one gives 3200 bare. In the wind text 5870.5 rounds to the even 5870. A
    // selected province goes before the region and is shown in capitals, while an empty code falls
    // back to the region.
    const struct {
        QString actual, expected;
    } cases[] = {
        {format_peak_kwh(5900.0), "5900.0"},
        {format_peak_kwh(3245.5), "3245.5"},
        {format_peak_kwh(0.1 + 0.2), "0.30000000000000004"},
        {format_peak_kwh(123456.0), "123456.0"},
        {format_peak_kwh(std::nullopt), "3200"},
        {region_hover_text("Valle d'Aosta"), "Regione: Valle d'Aosta"},
        {province_hover_text("Roma", "RM"), "Provincia: Roma (RM)"},
        // The figure reads as every kWh figure does: whole, ties to even, thousands pointed.
        {wind_hover_text("Roma", "RM", 4100.0),
         "Provincia: Roma (RM) - Stima: 4.100 kWh/anno (massimo 1 kW della provincia)"},
        {wind_hover_text("Roma", "RM", 5870.5),
         "Provincia: Roma (RM) - Stima: 5.870 kWh/anno (massimo 1 kW della provincia)"},
        {wind_hover_text("Nuova", "NU", std::nullopt),
         "Provincia: Nuova (NU) - Stima: 3.200 kWh/anno (massimo 1 kW della provincia)"},
        {selection_hover_text(QString("Lazio"), QString("rm")), "Provincia selezionata: RM"},
        {selection_hover_text(QString("Lazio"), QString()), "Regione selezionata: Lazio"},
        {selection_hover_text(std::nullopt, std::nullopt),
         "Passa il mouse sulla mappa per i dettagli"},
        {region_tag("Friuli Venezia Giulia"), "friuli_venezia_giulia"},
        {province_tag("FC"), "fc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // Case is ignored, but two empty names do not match, so a nameless shape is never shown as
    // selected.
    EXPECT_TRUE(matches_selection("LAZIO", QString("lazio")));
    EXPECT_FALSE(matches_selection("", QString("")));
    EXPECT_FALSE(matches_selection("Lazio", std::nullopt));
}

// The speed is linear, 0.8 + (kWh - 2800) / 3100 * 3.8, which gives 4.6 at 5900. Below the range
// it goes on down: 1500 gives 0.8 - 1300 / 3100 * 3.8, about -0.79, and the particle drifts
// backwards.
TEST(MapsParticles, SpeedFollowsThePeakUnclamped) {
    const struct {
        double kwh, speed;
    } cases[] = {
        {2800, 0.8}, {5900, 4.6}, {3200, 0.8 + 400.0 / 3100 * 3.8}, {1500, -0.7935483870967742}};
    for (const auto& c : cases)
        EXPECT_NEAR(particle_speed(c.kwh), c.speed, 1e-12) << c.kwh;
    EXPECT_NEAR(particle_speed(3200), 1.29, 0.005);
}

TEST(MapsParticles, SpawnsInsideAProvinceBoxWithItsPeak) {
    const std::map<QString, GeoBox> bounds = {{"ve", {12, 13, 45, 46}}, {"NU", {9, 10, 40, 41}}};
    const std::map<std::string, double> peaks = {{"VE", 5900}};
    const ProjectionParams params = fit_projection({8, 18, 38, 48}, 428, 328);
    // The fixed seed repeats the same draws on each run.
    std::mt19937 rng(7);
    // These show that both provinces are drawn from over the 400 rounds, not just the first box.
    bool saw_ve = false, saw_nu = false;
    for (int i = 0; i < 400; ++i) {
        const auto seed = spawn_particle(bounds, peaks, params, rng);
        ASSERT_TRUE(seed);
        // Particles live in canvas pixels, so the position is turned back into degrees before it
        // is compared with the boxes.
        const GeoPosition at = unproject(params, QPointF(seed->particle.x, seed->particle.y));
        const bool in_ve = at.lng >= 12 && at.lng <= 13 && at.lat >= 45 && at.lat <= 46;
        const bool in_nu = at.lng >= 9 && at.lng <= 10 && at.lat >= 40 && at.lat <= 41;
        ASSERT_TRUE(in_ve || in_nu);
        // The lower-case code finds its peak under the upper-case key; NU has none (3200).
        EXPECT_DOUBLE_EQ(seed->kwh, in_ve ? 5900 : 3200);
        EXPECT_DOUBLE_EQ(seed->particle.speed, particle_speed(seed->kwh));
        EXPECT_EQ(seed->color, get_wind_color(seed->kwh));
        // The heading is kept in radians and spreads 18 degrees to either side of 45. The small
        // slack covers rounding in the conversion.
        const double degrees = seed->particle.angle * 180 / std::numbers::pi;
        EXPECT_GE(degrees, 27 - 1e-9);
        EXPECT_LE(degrees, 63 + 1e-9);
        EXPECT_GE(seed->particle.life, 18);
        EXPECT_LE(seed->particle.life, 48);
        saw_ve |= in_ve;
        saw_nu |= in_nu;
    }
    EXPECT_TRUE(saw_ve && saw_nu);
    // Without boxes there is nowhere to spawn, and the caller gets no seed.
    EXPECT_FALSE(spawn_particle({}, peaks, params, rng));
}

TEST(MapsParticles, RetireAtTheEndOfLifeOrAtTheCanvasEdge) {
    const struct {
        double x, y, speed, angle_deg;
        int life;
        bool alive;
    } cases[] = {
        {100, 100, 1, 45, 2, true},      // life 2 -> 1: still going
        {100, 100, 1, 45, 1, false},     // last frame of life
        {399.5, 100, 1, 0, 30, false},   // crosses the right edge (400)
        {100, 0.5, 1, 90, 30, false},    // crosses the top edge
        {0.5, 100, -1, 0, 30, false},    // negative speed drifts west past the left edge
        {100, 499.5, 1, -90, 30, false}, // crosses the bottom edge (500)
        {400, 100, 0, 45, 30, true},     // exactly on the edge still counts as inside
    };
    for (const auto& c : cases) {
        // The item pointer is null because a step only does arithmetic on the record; moving the
        // canvas item is left to the caller.
        WindParticle p{c.x, c.y, c.speed, c.angle_deg * std::numbers::pi / 180, c.life, nullptr};
        const ParticleStep step = step_particle(p, 400, 500);
        EXPECT_EQ(step.alive, c.alive) << c.x << "," << c.y;
        // Life is counted down even when the particle retires at an edge.
        EXPECT_EQ(p.life, c.life - 1);
    }
    // Moving right and up on screen at 45 degrees.
    WindParticle p{100, 100, std::sqrt(2.0), std::numbers::pi / 4, 18, nullptr};
    const ParticleStep step = step_particle(p, 400, 500);
    // A step is speed * cos(angle) across and -speed * sin(angle) down, since canvas y grows
    // downwards: sqrt(2) * 0.7071 = 1 both ways.
    EXPECT_NEAR(step.dx, 1, 1e-12);
    EXPECT_NEAR(step.dy, -1, 1e-12);
    EXPECT_NEAR(p.x, 101, 1e-12);
    EXPECT_NEAR(p.y, 99, 1e-12);
    // A particle born with life 18 is gone after 18 frames at most.
    WindParticle slow{200, 200, 0.1, 0, 18, nullptr};
    // The loop counts only the steps that leave the particle alive, 17 of them; the step that ends
    // it is the one added below. At 0.1 pixels a step no edge is reached first.
    int frames = 0;
    while (step_particle(slow, 400, 500).alive)
        ++frames;
    EXPECT_EQ(frames + 1, 18);
}

TEST(MapsParticles, ItemCoordinatesByStyleAndCanvasFallbacks) {
    using V = QVector<QPointF>;
    // A dot is a box 2 pixels each way around the position, whatever the motion. An arrow starts
    // one step behind it: (10 - 3, 20 + 4).
    EXPECT_EQ(particle_coords(ParticleStyle::dots, 10, 20, 3, -4), (V{{8, 18}, {12, 22}}));
    EXPECT_EQ(particle_coords(ParticleStyle::arrows, 10, 20, 3, -4), (V{{7, 24}, {10, 20}}));
    const V trail = particle_coords(ParticleStyle::trails, 10, 20, 3, -4);
    // A trail reaches back 1.6 steps: 3 * 1.6 = 4.8 and 4 * 1.6 = 6.4.
    EXPECT_NEAR(trail[0].x(), 10 - 4.8, 1e-12);
    EXPECT_NEAR(trail[0].y(), 20 + 6.4, 1e-12);
    EXPECT_EQ(trail[1], QPointF(10, 20));
    EXPECT_EQ(particle_style("Punti"), ParticleStyle::dots);
    EXPECT_EQ(particle_style("Frecce"), ParticleStyle::arrows);
    EXPECT_EQ(particle_style("Scie (Flusso)"), ParticleStyle::trails);
    // An unknown style name falls back to trails instead of failing.
    EXPECT_EQ(particle_style("altro"), ParticleStyle::trails);
    // A side under 50 pixels is replaced by a default, 400 wide or 500 high; 50 itself is kept.
    EXPECT_EQ(wind_canvas_width(30), 400);
    EXPECT_EQ(wind_canvas_width(50), 50);
    EXPECT_EQ(wind_canvas_height(49), 500);
    EXPECT_EQ(wind_canvas_height(720), 720);
}

TEST(MapsProjection, AZeroOrBrokenScaleIsNoProjection) {
    // A negative scale can still be inverted and counts as usable. Zero, NaN and infinity cannot
    // undo a projection.
    const struct {
        double scale;
        bool usable;
    } cases[] = {{30, true}, {-2.5, true}, {0, false}, {std::nan(""), false}, {HUGE_VAL, false}};
    for (const auto& c : cases)
        EXPECT_EQ(has_scale(ProjectionParams{0, 0, c.scale, 0, 0}), c.usable) << c.scale;
}
