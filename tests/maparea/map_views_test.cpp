// Each map view on its own, on canvases with a Session, without the map area or the window:
// one flat map, the wind animation over the wind map, the globe.
#include "canvas/canvas.h"
#include "common/test_support.h"
#include "globe/globe.h"
#include "globe/globe_geometry.h"
#include "maparea/map_fixtures.h"
#include "maps/flat_map.h"
#include "maps/map_style.h"
#include "maps/projection.h"
#include "maps/wind_animation.h"
#include "online/world_data.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace soffiora {
namespace {

using testing::fixture;
using testing::small_table;

// Members are built in declaration order and destroyed in reverse. The map takes the session and
// the canvas, so both must stand above it and outlive it.
struct OneMap {
    explicit OneMap(MapTab tab) : map(session, tab, &canvas) {
        session.selected_country.set(Country::italy);
        session.locations = small_table();
        // The peaks come from the table assigned just above, so that line must run first. The
        // filter accepts each place.
        session.province_wind = province_peaks(session.locations, [](const auto&) { return true; });
        // The fit keeps 14 pixels free on each side, so this size leaves a round 400 by 300 for
        // the drawing.
        canvas.resize(428, 328);
        // The provinces and wind maps draw from the same file; only the regions map has its own.
        map.set_map_file(fixture(tab == MapTab::regions
                                     ? QStringLiteral("maps/regions_small.json")
                                     : QStringLiteral("maps/provinces_small.json")));
    }
    Session session;
    Canvas canvas;
    FlatMap map;
};

TEST(FlatMapView, DrawsFromItsFileAndReportsAPickedPlace) {
    OneMap one(MapTab::regions);
    FlatMap& map = one.map;
    map.set_current_place(QStringLiteral("Alfa (NO)"));
    // A spy records only what is emitted after it is attached, so both are in place before the
    // first draw.
    QSignalSpy hover(&map, &FlatMap::hovered);
    QSignalSpy picked(&map, &FlatMap::place_picked);

    map.draw();
    ASSERT_TRUE(map.projection());
    EXPECT_FALSE(map.items().empty());
    // The marker of the current place is drawn with the map.
    EXPECT_EQ(one.canvas.find_withtag(QStringLiteral("city_dot")).size(), 2);

    // The hover entry is called directly, so no mouse position or hit test takes part.
    map.enter(QStringLiteral("Isole"), QString(), std::nullopt);
    ASSERT_EQ(hover.size(), 1);
    EXPECT_EQ(hover[0][0].toString(), region_hover_text(QStringLiteral("Isole")));
    // One name can own several shapes, and they have to light up together.
    for (QGraphicsItem* item : map.items().at(QStringLiteral("Isole")))
        EXPECT_EQ(Canvas::fill_of(item), REGION_HOVER_FILL);
    map.leave();
    for (QGraphicsItem* item : map.items().at(QStringLiteral("Isole")))
        EXPECT_EQ(Canvas::fill_of(item), region_style(false).fill);

    // The map's own projection turns longitude and latitude, in that order, into the pixel to
    // click. With no drag before it, the release counts as a pick.
    map.release(project(*map.projection(), 17.4, 47.3));
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0][0].toString(), QStringLiteral("Gamma (NO)"));
    EXPECT_EQ(picked[0][1].toString(), QStringLiteral("Isole"));
    EXPECT_EQ(picked[0][2].toString(), QStringLiteral("NO"));
}

// The three maps differ by their kind only: what they draw from, how they colour and light up.
TEST(FlatMapView, EachKindColoursAndLightsUpItsOwnWay) {
    struct Case {
        MapTab tab;
        const char* tag;
        QString hover_fill; // empty: the fill stays
        QString hover_outline;
    };
    const Case cases[] = {
        {MapTab::regions, "region", REGION_HOVER_FILL, REGION_HOVER_OUTLINE},
        {MapTab::provinces, "province", PROVINCE_HOVER_FILL, PROVINCE_HOVER_OUTLINE},
        {MapTab::wind, "wind_province", QString(), WIND_HOVER_OUTLINE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each case gets a new session, canvas and map, so the tag counts below cannot include
        // items from the case before.
        OneMap one(c.tab);
        one.map.draw();
        ASSERT_FALSE(one.map.items().empty());
        // The names refer into the map's own items, so the map is not drawn again while they are
        // in use.
        const auto& [key, items] = *one.map.items().begin();
        ASSERT_FALSE(items.empty());
        // The tagged items on the canvas must be as many as the shapes summed over the keys. A
        // shape without its tag, or a stray item with it, breaks the equality.
        EXPECT_EQ(one.canvas.find_withtag(QString::fromUtf8(c.tag)).size(), [&] {
            qsizetype n = 0;
            for (const auto& entry : one.map.items())
                n += qsizetype(entry.second.size());
            return n;
        }());
        // The resting fill is read from the canvas, since the wind case must keep it through the
        // hover and each case must show it again after leaving.
        const QString fill_before = Canvas::fill_of(items.front());
        one.map.enter(key, key, std::nullopt);
        EXPECT_EQ(Canvas::fill_of(items.front()),
                  c.hover_fill.isEmpty() ? fill_before : c.hover_fill);
        EXPECT_EQ(Canvas::outline_of(items.front()), c.hover_outline);
        one.map.leave();
        EXPECT_EQ(Canvas::fill_of(items.front()), fill_before);
        EXPECT_NE(Canvas::outline_of(items.front()), c.hover_outline);
        // Only the wind map has a legend and the provinces' boxes.
        EXPECT_EQ(one.canvas.find_withtag(QStringLiteral("wind_legend")).isEmpty(),
                  c.tab != MapTab::wind);
        EXPECT_EQ(one.map.bounds().empty(), c.tab != MapTab::wind);
    }
}

TEST(FlatMapView, AZoomStaysUntilResetAndAMissingFileSaysSo) {
    OneMap one(MapTab::provinces);
    one.map.draw();
    // This is a copy, so it keeps the first fit while the map changes its own projection.
    const ProjectionParams fitted = *one.map.projection();
    one.map.zoom(QPointF(200, 150), 120);
    ASSERT_GT(one.map.projection()->scale, fitted.scale);
    one.map.draw(); // same canvas size: the zoom is kept
    EXPECT_GT(one.map.projection()->scale, fitted.scale);
    one.map.reset_zoom();
    // The canvas size has not changed, so the reset must give back the first scale exactly.
    EXPECT_EQ(one.map.projection()->scale, fitted.scale);

    one.map.set_map_file(fixture(QStringLiteral("maps/no_such_file.json")));
    one.map.draw();
    // A file that cannot be found must also clear the previous drawing, or the old provinces would
    // still take hovers.
    EXPECT_TRUE(one.map.items().empty());
    EXPECT_EQ(one.canvas.find_withtag(QStringLiteral("province")).size(), 0);
    EXPECT_EQ(one.canvas.all_items().size(), 1); // the missing-file text
}

TEST(WindAnimationPart, RunsOnlyWhileTheWindMapIsShown) {
    OneMap one(MapTab::wind);
    FlatMap& maps = one.map;
    WindAnimation animation(one.session, maps);
    animation.set_wind_shown(false);
    // The particles hold bare pointers to canvas items. This connection makes them drop those
    // pointers when a drawing wipes the canvas, so it must exist before the redraw below.
    QObject::connect(&maps, &FlatMap::wiped, &animation, &WindAnimation::forget_items);
    maps.draw();
    // Particles are spawned inside the provinces' boxes, so without boxes the checks below would
    // prove nothing.
    ASSERT_FALSE(maps.bounds().empty());

    animation._toggle_wind_animation();
    EXPECT_TRUE(animation.particles().empty());
    EXPECT_FALSE(animation.wind_animation_pending());

    animation.set_wind_shown(true);
    animation._toggle_wind_animation();
    // The first frame spawns a full set and moves it; some may leave the canvas at once.
    ASSERT_FALSE(animation.particles().empty());
    EXPECT_LE(animation.particles().size(), size_t(MAX_WIND_PARTICLES));
    // Each live particle owns one canvas item, so a retired one must take its item with it.
    EXPECT_EQ(one.canvas.find_withtag(QStringLiteral("particle")).size(),
              qsizetype(animation.particles().size()));
    EXPECT_TRUE(animation.wind_animation_pending());
    // A new drawing wipes the canvas: the records lose their items.
    maps.draw();
    for (const WindParticle& particle : animation.particles())
        EXPECT_EQ(particle.id, nullptr);

    animation.set_wind_shown(false);
    // The frame is run by hand in place of the timer: once hidden, it drops the records and books
    // no further frame.
    animation._animate_wind();
    EXPECT_TRUE(animation.particles().empty());
    EXPECT_FALSE(animation.wind_animation_pending());
}

TEST(GlobePart, TurnsOnlyWhileShownAndReportsTheClickedCountry) {
    Session session; // the online-places mode
    Canvas canvas;
    canvas.resize(428, 328);
    Globe globe(session);
    globe.set_canvases(&canvas, &canvas);
    globe.set_outlines(read_world_file(fixture(QStringLiteral("globe/two_countries.json"))));
    ASSERT_FALSE(globe.countries().empty());
    QSignalSpy clicked(&globe, &Globe::country_clicked);

    // The globe takes radians with latitude first, whereas the flat maps' project takes degrees
    // with longitude first.
    globe.set_center(42 * DEG, 12.5 * DEG);
    globe.draw();
    EXPECT_FALSE(canvas.find_withtag(QStringLiteral("globe")).isEmpty());
    const GlobeViewport view{double(canvas.canvas_width()), double(canvas.canvas_height()),
                             globe.center_lat(), globe.center_lon()};
    // The clicked point is the centre of the view, so it faces the viewer and cannot lie on the
    // hidden side.
    const ProjectedPoint rome = globe_project(view, 42 * DEG, 12.5 * DEG);
    globe.press(QPointF(rome.x, rome.y));
    globe.release(QPointF(rome.x, rome.y)); // no drag: a click
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toString(), QStringLiteral("Italia"));
    EXPECT_EQ(globe.highlighted_country(), QStringLiteral("Italia"));

    // Idle long enough, a tick turns the globe shown on a canvas; shown on none, it holds still.
    qint64 clock = 0;
    globe.set_clock([&clock] { return clock; });
    globe.set_last_drag(0);
    // With the last drag at 0, this is one millisecond past the idle time.
    clock = GLOBE_IDLE_MS + 1;
    globe._rotate_globe_loop();
    EXPECT_EQ(globe.center_lon(), 12.5 * DEG + GLOBE_AUTO_STEP);
    globe.set_active_canvas(nullptr);
    globe._rotate_globe_loop();
    EXPECT_EQ(globe.center_lon(), 12.5 * DEG + GLOBE_AUTO_STEP);
    // The ticks above were run by hand; stopping the timer leaves none due while the locals are
    // being destroyed.
    globe.rotation_timer()->stop();
}

} // namespace
} // namespace soffiora
