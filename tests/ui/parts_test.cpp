// Each part on its own: built on canvases with a Session, without the window or the start-up,
// and heard through its signals.
#include "canvas/canvas.h"
#include "charts/enlarged_view.h"
#include "charts/wind_table.h"
#include "common/test_support.h"
#include "globe/globe.h"
#include "globe/globe_geometry.h"
#include "maps/flat_maps.h"
#include "maps/map_style.h"
#include "maps/projection.h"
#include "maps/wind_animation.h"
#include "model/locations.h"
#include "online/world_data.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace soffiora {
namespace {

using testing::fixture;

// The function returns a value, so it can't use ASSERT_TRUE, which works only in void functions: a
// file that fails to open is recorded as a failure and parsing goes on with no bytes.
LocationTable small_table() {
    QFile file(fixture(QStringLiteral("maps/comuni_maps.csv")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return parse_locations(file.readAll().toStdString());
}

// Sized by hand, since no window lays the canvases out. The tests declare this before the parts
// that are given pointers to its members, so the canvases are destroyed after them.
struct ThreeCanvases {
    ThreeCanvases() {
        for (Canvas* canvas : {&regions, &provinces, &wind})
            canvas->resize(428, 328);
    }
    Canvas regions, provinces, wind;
};

TEST(FlatMapsPart, DrawsFromItsFilesAndReportsAPickedPlace) {
    Session session;
    session.selected_country.set(QStringLiteral("Italia"));
    session.locations = small_table();
    ThreeCanvases canvases;
    FlatMaps maps(session, &canvases.regions, &canvases.provinces, &canvases.wind);
    QString place = QStringLiteral("Alfa (NO)");
    maps.set_current_place(place);
    maps.set_map_files(fixture(QStringLiteral("maps/regions_small.json")),
                       fixture(QStringLiteral("maps/provinces_small.json")));
    // Both spies listen before the drawing, so the counts of one further down also show that
    // drawing the map announces neither a hover text nor a pick.
    QSignalSpy hover(&maps, &FlatMaps::hover_text_changed);
    QSignalSpy picked(&maps, &FlatMaps::place_picked);

    maps._draw_region_map();
    // Stops the test here if the drawing recorded no projection, because the at() below would
    // throw on the missing key.
    ASSERT_TRUE(maps.projections().count(QStringLiteral("regions")));
    EXPECT_FALSE(maps.region_items().empty());
    // The marker of the current place is drawn with the map.
    EXPECT_EQ(canvases.regions.find_withtag(QStringLiteral("city_dot")).size(), 2);

    maps._on_region_enter(QStringLiteral("Isole"));
    ASSERT_EQ(hover.size(), 1);
    EXPECT_EQ(hover[0][0].toString(), maps.hover_text());
    EXPECT_NE(maps.hover_text(), HOVER_DEFAULT_TEXT);

    // The click point comes from the projection the drawing stored, so it lands on the place
    // whatever scale and offset the map was given. The place clicked is Gamma while the current
    // one is Alfa, so the signal can't merely be echoing the current place.
    const ProjectionParams p = maps.projections().at(QStringLiteral("regions"));
    maps._on_canvas_click(QStringLiteral("regions"), project(p, 17.4, 47.3));
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0][0].toString(), QStringLiteral("Gamma (NO)"));
    EXPECT_EQ(picked[0][1].toString(), QStringLiteral("Isole"));
    EXPECT_EQ(picked[0][2].toString(), QStringLiteral("NO"));
}

TEST(WindAnimationPart, RunsOnlyWhileTheWindMapIsShown) {
    Session session;
    session.selected_country.set(QStringLiteral("Italia"));
    session.locations = small_table();
    // The filter accepts whatever it is handed, so no place of the small table is left out of the
    // peaks.
    session.province_wind = province_peaks(session.locations, [](const auto&) { return true; });
    ThreeCanvases canvases;
    FlatMaps maps(session, &canvases.regions, &canvases.provinces, &canvases.wind);
    maps.set_map_files(fixture(QStringLiteral("maps/regions_small.json")),
                       fixture(QStringLiteral("maps/provinces_small.json")));
    bool shown = false;
    WindAnimation animation(session, maps, &canvases.wind);
    animation.set_wind_shown(shown);
    // Without the window the test joins the two parts itself. The null ids expected after the
    // second drawing depend on this connection.
    QObject::connect(&maps, &FlatMaps::wind_map_wiped, &animation, &WindAnimation::forget_items);
    maps._draw_wind_map();
    // Checked first, so that the empty particle list below comes from the map being hidden and not
    // from a map that was never drawn.
    ASSERT_FALSE(maps.bounds().empty());

    animation._toggle_wind_animation();
    EXPECT_TRUE(animation.particles().empty());
    EXPECT_FALSE(animation.wind_animation_pending());

    shown = true;
    animation.set_wind_shown(shown);
    // The refused attempt above must leave the animation off, or this second toggle would stop it
    // instead of starting it. No event loop runs before the checks, so the first frame has to be
    // made inside the call.
    animation._toggle_wind_animation();
    // The first frame spawns a full set and moves it; some may leave the canvas at once.
    ASSERT_FALSE(animation.particles().empty());
    EXPECT_LE(animation.particles().size(), size_t(MAX_WIND_PARTICLES));
    EXPECT_EQ(canvases.wind.find_withtag(QStringLiteral("particle")).size(),
              qsizetype(animation.particles().size()));
    EXPECT_TRUE(animation.wind_animation_pending());
    // A new drawing wipes the canvas: the records lose their items.
    maps._draw_wind_map();
    // The record outlives its canvas item, so its id must be null before the next frame, which
    // would otherwise move an item that the wipe deleted.
    for (const WindParticle& particle : animation.particles())
        EXPECT_EQ(particle.id, nullptr);

    shown = false;
    animation.set_wind_shown(shown);
    // Calls the frame directly, as if one came due after the map was hidden. That frame itself
    // ends the animation: it drops the particles and schedules no successor.
    animation._animate_wind();
    EXPECT_TRUE(animation.particles().empty());
    EXPECT_FALSE(animation.wind_animation_pending());
}

TEST(GlobePart, TurnsOnlyInTheOnlineModeAndReportsTheClickedCountry) {
    Session session; // the online-places mode
    Canvas canvas;
    canvas.resize(428, 328);
    Globe globe(session);
    // One canvas serves as both of the globe's canvases, so the drawing ends up here whichever is
    // active.
    globe.set_canvases(&canvas, &canvas);
    globe.set_outlines(read_world_file(fixture(QStringLiteral("globe/two_countries.json"))));
    ASSERT_FALSE(globe.countries().empty());
    QSignalSpy clicked(&globe, &Globe::country_clicked);

    globe.set_center(42 * DEG, 12.5 * DEG);
    globe._redraw_active_globe();
    EXPECT_FALSE(canvas.find_withtag(QStringLiteral("globe")).isEmpty());
    const GlobeViewport view{double(canvas.canvas_width()), double(canvas.canvas_height()),
                             globe.center_lat(), globe.center_lon()};
    // The projected point is the very centre of the view, so it is on the side facing the viewer
    // and can be clicked. The viewport above takes its size and centre from the canvas and the
    // globe, to match what was drawn.
    const ProjectedPoint rome = globe_project(view, 42 * DEG, 12.5 * DEG);
    globe._on_globe_click(QPointF(rome.x, rome.y));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toString(), QStringLiteral("Italia"));
    EXPECT_EQ(globe.highlighted_country(), QStringLiteral("Italia"));

    // With the shipped table chosen the globe holds still and hears no click.
    session.selected_country.set(QStringLiteral("Italia"));
    globe._on_globe_key(Qt::Key_Left);
    EXPECT_EQ(globe.center_lon(), 12.5 * DEG);
    globe._on_globe_click(QPointF(rome.x, rome.y));
    EXPECT_EQ(clicked.size(), 1);
}

// A refill rewrites the cells it keeps: the new texts and alignments show, a shorter row leaves
// its other cells empty, and nothing stays selected from before.
TEST(WindTablePart, ARefillShowsOnlyTheNewRows) {
    QTableWidget table(0, 13);
    WindDistribution distribution{};
    // The first index is the month and the second the range, so these seven values fill one month
    // column of the table, a value per row: 1+2+3+4+5+6+10 = 31, the days of January.
    distribution[0] = {1, 2, 3, 4, 5, 6, 10};
    fill_table(&table, wind_table_rows(distribution));
    table.selectRow(2);
    ASSERT_TRUE(table.selectionModel()->hasSelection());

    // Changes one cell only, 10 to 9, so the refill has the same number of rows and must overwrite
    // the cells it already has.
    distribution[0][6] = 9;
    fill_table(&table, wind_table_rows(distribution));
    EXPECT_EQ(table_rows(&table), wind_table_rows(distribution));
    EXPECT_FALSE(table.selectionModel()->hasSelection());
    EXPECT_FALSE(table.currentIndex().isValid());

    fill_table(&table, {{QStringLiteral("Caricamento..."), QStringLiteral("x")}});
    QStringList loading{QStringLiteral("Caricamento..."), QStringLiteral("x")};
    for (int c = 2; c < 13; ++c)
        loading << QString();
    EXPECT_EQ(table_rows(&table), std::vector<QStringList>{loading});

    fill_table(&table, wind_table_rows(distribution));
    EXPECT_EQ(table_rows(&table), wind_table_rows(distribution));
    // Checked after the loading row has passed through the same cells, so an alignment left over
    // from it would show here.
    EXPECT_EQ(table.item(0, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(table.item(0, 1)->textAlignment(), int(Qt::AlignCenter));
}

TEST(EnlargedViewPart, AsksToBeShownAndHiddenAndFollowsNewResults) {
    Session session;
    WindDistribution distribution{};
    distribution[0][3] = 31;
    // The view is handed only the session, so the table it opens has to get its figures from here.
    session.current_distribution = distribution;
    session.current_rose_data = WindRoseData{};
    // The view lays out only its own contents: whoever holds it shows it when it opens and
    // hides it when it closes.
    EnlargedView view(session);
    QSignalSpy opened(&view, &EnlargedView::opened);
    QSignalSpy closed(&view, &EnlargedView::closed);

    view._open_fullscreen(ChartKind::table, QStringLiteral("Alfa (NO)"));
    EXPECT_TRUE(view.active());
    EXPECT_EQ(opened.size(), 1);
    auto* table = qobject_cast<QTableWidget*>(view.component());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->parentWidget(), &view);
    EXPECT_EQ(table->accessibleName(), fullscreen_title(ChartKind::table));
    EXPECT_EQ(table_rows(table), wind_table_rows(distribution));

    // Moves one day of January to the next range, 31 to 30 + 1. The session keeps the old figures,
    // so the new rows can only come from the arguments, and they must appear in the table already
    // open.
    distribution[0][3] = 30;
    distribution[0][4] = 1;
    view._redraw_fullscreen_component(distribution, WindRoseData{});
    EXPECT_EQ(table_rows(table), wind_table_rows(distribution));

    // Switching to another component is another opening; the table goes.
    QPointer<QWidget> previous = table;
    view._open_fullscreen(ChartKind::wind_rose, QStringLiteral("Alfa (NO)"));
    EXPECT_EQ(opened.size(), 2);
    // A QPointer turns null when its widget is destroyed. The test runs no event loop in between,
    // so the old table must be gone when the call returns; a deletion left for later would fail
    // here.
    EXPECT_TRUE(previous.isNull());
    ASSERT_NE(qobject_cast<Canvas*>(view.component()), nullptr);

    view._close_fullscreen();
    EXPECT_FALSE(view.active());
    EXPECT_FALSE(view.type().has_value());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_NE(view.component(), nullptr); // kept until the next opening
    view._close_fullscreen();             // closing a closed view does nothing
    EXPECT_EQ(closed.size(), 1);
}

} // namespace
} // namespace soffiora
