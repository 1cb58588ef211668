// The globe in the real window: the loaded outlines, the drawing and its layers, drag, keys,
// the rotation tick with its idle rule, and the click that picks a country.
#include "globe/globe_style.h"
#include "ui/globe_window_support.h"

#include <QGraphicsItem>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <numbers>

namespace soffiora {
namespace {

using testing::GlobeWindowTest;

// The outline list and the country list run in parallel, one entry per ring and not per country,
// so Italy's two rings give two entries of the same name. The sizes are asserted because the lines
// below index up to 2.
TEST_F(GlobeWindowTest, StartUpLoadsTheOutlinesAndDrawsThem) {
    ASSERT_EQ(window->map_area().globe().outlines().size(), 3u);
    ASSERT_EQ(window->map_area().globe().countries().size(), 3u);
    EXPECT_EQ(window->map_area().globe().countries()[0].name, QStringLiteral("Italia"));
    EXPECT_EQ(window->map_area().globe().countries()[1].name, QStringLiteral("Italia"));
    EXPECT_EQ(window->map_area().globe().countries()[2].name, QStringLiteral("Francia"));
    EXPECT_FALSE(window->map_area().globe().highlighted_country());
    EXPECT_EQ(window->session().selected_country.get(), Country::online);
    // The fixture has stopped the timer and moved the view by hand, so the canvas may still hold
    // an earlier view. The counts below need this redraw.
    window->map_area().globe()._redraw_active_globe();
    EXPECT_EQ(items(globe_style::TAG_OUTLINE).size(), 3); // all three face the initial view
    EXPECT_TRUE(items(globe_style::TAG_FALLBACK).isEmpty());
    EXPECT_EQ(items(globe_style::TAG_DISC).size(), 1);
}

// Draws on a canvas of its own, so that the size is known and the window's own layout has no say
// in the numbers.
TEST_F(GlobeWindowTest, LayersColoursAndOrder) {
    Canvas canvas;
    canvas.resize(10, 10); // too small to be laid out: drawn as 400 x 400
    canvas.show();
    // Makes sure the canvas really stayed at 10 pixels. A layout that enlarged it would bypass the
    // fallback size this test is about.
    ASSERT_EQ(canvas.canvas_width(), 10);
    window->map_area().globe()._draw_3d_globe(&canvas);
    const auto discs = canvas.find_withtag(globe_style::TAG_DISC);
    ASSERT_EQ(discs.size(), 1);
    const auto box = Canvas::coords_of(discs[0]);
    ASSERT_EQ(box.size(), 2);
    // The radius is the size divided by 2.3: 400 / 2.3 is about 173.91, so around the middle at
    // 200 the disc's box runs from about 26.09 to 373.91.
    const double r = 400 / 2.3;
    EXPECT_NEAR(box[0].x(), 200 - r, 1e-9);
    EXPECT_NEAR(box[0].y(), 200 - r, 1e-9);
    EXPECT_NEAR(box[1].x(), 200 + r, 1e-9);
    EXPECT_EQ(Canvas::fill_of(discs[0]), QStringLiteral("#0c1d2d"));
    EXPECT_EQ(Canvas::outline_of(discs[0]), QStringLiteral("#1f5f7a"));
    EXPECT_EQ(Canvas::outline_width_of(discs[0]), 2);

    struct Layer {
        QString tag, colour;
        double width;
    };
    const Layer layers[] = {{globe_style::TAG_GRATICULE, QStringLiteral("#12354c"), 1},
                            {globe_style::TAG_OUTLINE, QStringLiteral("#2ebd5e"), 1}};
    for (const Layer& layer : layers) {
        const auto found = canvas.find_withtag(layer.tag);
        ASSERT_FALSE(found.isEmpty()) << layer.tag.toStdString();
        for (QGraphicsItem* item : found) {
            EXPECT_EQ(Canvas::outline_of(item), layer.colour);
            EXPECT_EQ(Canvas::outline_width_of(item), layer.width);
            EXPECT_GE(Canvas::coords_of(item).size(), 2); // no one-point runs
        }
    }
    // Disc first, hint last, everything in drawing order.
    const auto all = canvas.all_items();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_TRUE(Canvas::tags_of(all.front()).contains(globe_style::TAG_DISC));
    EXPECT_TRUE(Canvas::tags_of(all.back()).contains(globe_style::TAG_HINT));
    // Neighbours may share a z value, but none may lie below the item before it. Together with the
    // front and back checks this ties the list order to what is seen on top.
    for (int i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1]->zValue(), all[i]->zValue());
}

// Counts the pieces of the grid. A line that passes behind the globe has to be cut there; if its
// two visible ends were joined, a stroke would cross the disc and the count would fall.
TEST_F(GlobeWindowTest, GraticuleIsSplitAtTheHorizon) {
    Canvas canvas;
    canvas.resize(400, 400);
    canvas.show();
    ASSERT_EQ(canvas.canvas_width(), 400);
    // The centre is set as a pair, so the latitude is read back to change the longitude alone. It
    // is still the fixture's 0.35 radians, about 20 degrees.
    window->map_area().globe().set_center(
        window->map_area().globe().center_lat(),
        std::numbers::pi); // facing the date line from 20 degrees north
    window->map_area().globe()._draw_3d_globe(&canvas);
    // Every parallel starts and ends in view and passes behind the globe in between: two pieces
    // each. Every meridian leaves the view once, behind the south pole: one piece each.
    const auto lines = canvas.find_withtag(globe_style::TAG_GRATICULE);
    // Five parallels in two pieces and twelve meridians in one: 22 items.
    EXPECT_EQ(lines.size(), 5 * 2 + 12);
    // The same 400 / 2.3 as the disc's radius. The distances below are taken from (200, 200),
    // which is the middle because the width was asserted to be 400.
    const double r = canvas.canvas_width() / 2.3;
    for (QGraphicsItem* line : lines)
        for (const QPointF& p : Canvas::coords_of(line)) // never more than just behind the rim
            EXPECT_LE(std::hypot(p.x() - 200, p.y() - 200), r);
}

TEST_F(GlobeWindowTest, HintFollowsTheThemeAndTheMarkerNeedsTheNearSide) {
    // Marker coordinates are in degrees while the centre is in radians, hence the DEG factors
    // below. With the view centred on the marker's own place, it must fall exactly in the middle
    // of the canvas.
    window->map_area().globe().set_marker(30.0, 10.0, QStringLiteral("Tripoli (Libia)"));
    window->map_area().globe().set_center(30.0 * DEG, window->map_area().globe().center_lon());
    window->map_area().globe().set_center(window->map_area().globe().center_lat(), 10.0 * DEG);
    window->session().current_theme = Theme::dark;
    window->map_area().globe()._redraw_active_globe();
    const auto hint = items(globe_style::TAG_HINT);
    ASSERT_EQ(hint.size(), 1);
    EXPECT_EQ(Canvas::text_of(hint[0]),
              QStringLiteral("Usa il MOUSE (Trascina) o TASTIERA (Frecce) per ruotare"));
    EXPECT_EQ(Canvas::fill_of(hint[0]), QStringLiteral("white"));
    EXPECT_EQ(Canvas::coords_of(hint[0]).value(0), QPointF(15, 15));

    const QPointF centre(window->map_area().region_canvas()->canvas_width() / 2.0,
                         window->map_area().region_canvas()->canvas_height() / 2.0);
    const auto target = items(globe_style::TAG_TARGET);
    // Two items in drawing order: an unfilled ring of radius 10, then a filled dot of radius 4.
    // The ring is checked by its top left corner and the dot by its bottom right one.
    ASSERT_EQ(target.size(), 2);
    EXPECT_EQ(Canvas::coords_of(target[0]).value(0), centre - QPointF(10, 10));
    EXPECT_EQ(Canvas::fill_of(target[0]), QString());
    EXPECT_EQ(Canvas::outline_of(target[0]), QStringLiteral("#ff3b30"));
    EXPECT_EQ(Canvas::coords_of(target[1]).value(1), centre + QPointF(4, 4));
    EXPECT_EQ(Canvas::fill_of(target[1]), QStringLiteral("#ff3b30"));
    const auto label = items(QStringLiteral("label"));
    ASSERT_EQ(label.size(), 1);
    EXPECT_EQ(Canvas::text_of(label[0]), QStringLiteral("Tripoli (Libia)"));
    EXPECT_EQ(Canvas::fill_of(label[0]), QStringLiteral("white"));
    EXPECT_EQ(Canvas::coords_of(label[0]).value(0), centre - QPointF(0, 18));

    window->session().current_theme = Theme::light;
    // The target just behind the horizon (z = -0.01): lines there are drawn, the marker is not.
    window->map_area().globe().set_center(window->map_area().globe().center_lat(),
                                          (10.0 + 90.0) * DEG + std::asin(0.01));
    // With the view on the equator, the marker at latitude 0 and longitude 10 is 90 degrees plus
    // asin(0.01) away from the centre, and the cosine of that angle is the z of -0.01.
    window->map_area().globe().set_center(0, window->map_area().globe().center_lon());
    window->map_area().globe().set_marker(0.0, 10.0, QStringLiteral("Tripoli (Libia)"));
    window->map_area().globe()._redraw_active_globe();
    EXPECT_EQ(Canvas::fill_of(items(globe_style::TAG_HINT).value(0)), QStringLiteral("gray"));
    EXPECT_TRUE(items(globe_style::TAG_TARGET).isEmpty());
    EXPECT_TRUE(items(QStringLiteral("label")).isEmpty());

    // Turns the view back to longitude 10, where a marker at latitude 0 would be in full sight.
    // Its absence below can then only come from the missing longitude, not from the horizon.
    window->map_area().globe().set_center(window->map_area().globe().center_lat(), 10.0 * DEG);
    window->map_area().globe().set_marker(0.0, std::nullopt, QStringLiteral("Tripoli (Libia)"));
    // one coordinate only: no marker
    window->map_area().globe()._redraw_active_globe();
    EXPECT_TRUE(items(globe_style::TAG_TARGET).isEmpty());
}

// Italy's rings come before France in the loaded data. Drawn in that order France would end on
// top, so the test shows that the highlight is drawn after the plain outlines.
TEST_F(GlobeWindowTest, HighlightedCountryLiesAboveTheOthers) {
    window->map_area().globe().set_center(44 * DEG, window->map_area().globe().center_lon());
    window->map_area().globe().set_center(window->map_area().globe().center_lat(), 8 * DEG);
    window->map_area().globe().set_highlighted_country(QStringLiteral("Italia"));
    window->map_area().globe()._redraw_active_globe();
    const auto highlighted = items(globe_style::TAG_HIGHLIGHT);
    ASSERT_EQ(highlighted.size(), 2); // both rings of Italy
    for (QGraphicsItem* item : highlighted) {
        EXPECT_EQ(Canvas::outline_of(item), QStringLiteral("#00ffff"));
        EXPECT_EQ(Canvas::outline_width_of(item), 2);
    }
    // A highlighted ring carries the highlight tag instead of the outline tag, so the two counts,
    // 2 and 1, add up to the three rings.
    ASSERT_EQ(items(globe_style::TAG_OUTLINE).size(), 1); // France alone stays green
    const auto all = window->map_area().region_canvas()->all_items();
    // A higher index in the item list means drawn later, and so above.
    EXPECT_GT(all.indexOf(highlighted[0]), all.indexOf(items(globe_style::TAG_OUTLINE)[0]));

    window->map_area().globe().set_highlighted_country(
        QString()); // an empty name highlights nothing
    // This redraw takes the earlier items off the canvas, so the pointers in highlighted and all
    // must not be used after it.
    window->map_area().globe()._redraw_active_globe();
    EXPECT_TRUE(items(globe_style::TAG_HIGHLIGHT).isEmpty());
    EXPECT_EQ(items(globe_style::TAG_OUTLINE).size(), 3);
}

// Empty outlines switch the drawing to the built-in continents, which have their own tag and a
// line twice as wide as that of the loaded outlines.
TEST_F(GlobeWindowTest, FallbackContinentsWithoutOutlines) {
    window->map_area().globe().set_outlines({});
    // The ring check below needs the exact pole. From 85 degrees south, the limit for drags and
    // keys, the circle along -80 would not be centred on the disc.
    window->map_area().globe().set_center(
        -90 * DEG,
        window->map_area().globe().center_lon()); // looking straight at the south pole
    window->map_area().globe()._redraw_active_globe();
    EXPECT_TRUE(items(globe_style::TAG_OUTLINE).isEmpty());
    // The last item is taken to be Antarctica below, so this test also depends on the order in
    // which the continents are drawn.
    const auto lines = items(globe_style::TAG_FALLBACK);
    ASSERT_FALSE(lines.isEmpty());
    for (QGraphicsItem* line : lines) {
        EXPECT_EQ(Canvas::outline_of(line), QStringLiteral("#2ebd5e"));
        EXPECT_EQ(Canvas::outline_width_of(line), 2);
    }
    // Antarctica's last edge is a full circle along -80: 9 points at cos(80) R from the centre.
    const GlobeViewport view = region_view();
    // Seen from above the pole, a parallel is a circle of radius R times the cosine of its
    // latitude, here about 0.174 R.
    const double ring = view.radius() * std::cos(80 * DEG);
    int on_circle = 0;
    for (const QPointF& p : Canvas::coords_of(lines.back()))
        if (std::abs(std::hypot(p.x() - view.cx(), p.y() - view.cy()) - ring) < 1e-6)
            ++on_circle;
    // A lower bound: further points of the outline that happen to fall on the circle do no harm.
    EXPECT_GE(on_circle, 9);
}

// One pixel turns the globe by 0.005 radians. Each move counts from the previous pointer position
// and not from the press, which is kept separately so that the release can tell a drag from a
// click.
TEST_F(GlobeWindowTest, DragTurnsTheGlobeAndHoldsIt) {
    now = 50'000;
    window->map_area().globe()._on_globe_drag_start(QPointF(100, 100));
    EXPECT_FALSE(window->map_area().globe().rotation_active());
    EXPECT_EQ(window->map_area().globe().last_drag(), 50'000);
    EXPECT_EQ(window->map_area().globe().press_start(), QPointF(100, 100));
    // Emptied so that the disc found further down can only come from the drag's own redraw.
    window->map_area().region_canvas()->delete_all();
    now = 50'020;
    window->map_area().globe()._on_globe_drag(QPointF(200, 100)); // 100 px to the right
    EXPECT_NEAR(window->map_area().globe().center_lon(), -0.5, 1e-12);
    EXPECT_EQ(window->map_area().globe().center_lat(), 0.35);
    EXPECT_EQ(window->map_area().globe().last_drag(), 50'020);
    EXPECT_FALSE(items(globe_style::TAG_DISC).isEmpty());         // redrawn
    // Only the 100 pixels since the last move count: 0.35 + 0.5 = 0.85, with the longitude left
    // alone. The next move adds 200 pixels, which would give 1.85 radians, and is cut to 85
    // degrees, about 1.48.
    window->map_area().globe()._on_globe_drag(QPointF(200, 200)); // then 100 px down
    EXPECT_NEAR(window->map_area().globe().center_lat(), 0.85, 1e-12);
    window->map_area().globe()._on_globe_drag(QPointF(200, 400)); // far down: held at 85 degrees
    EXPECT_EQ(window->map_area().globe().center_lat(), 85 * DEG);
    EXPECT_EQ(window->map_area().globe().press_start(),
              QPointF(100, 100)); // the press position stays for the release
}

// Sends real Qt events instead of calling the handlers, so it covers the connections from the
// canvas and the window to the globe.
TEST_F(GlobeWindowTest, RealPointerAndKeysReachTheGlobe) {
    // A graphics view receives its mouse events on the viewport, so they are sent there and not to
    // the canvas itself.
    QWidget* viewport = window->map_area().region_canvas()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 120));
    QTest::mouseMove(viewport, QPoint(140, 120));
    QTest::mouseMove(viewport, QPoint(180, 100));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(180, 100));
    // The two moves add up to 80 pixels right and 20 up: the longitude becomes -0.4 and the
    // latitude 0.35 - 0.1 = 0.25.
    EXPECT_NEAR(window->map_area().globe().center_lon(), -80 * 0.005, 1e-12);
    EXPECT_NEAR(window->map_area().globe().center_lat(), 0.35 - 20 * 0.005, 1e-12);
    EXPECT_FALSE(window->map_area().globe().highlighted_country()); // the end of a drag is no click
    // The key goes to the window, which has to pass it on. One step is 0.05 radians, so the
    // longitude ends at -0.35.
    QTest::keyClick(window.get(), Qt::Key_Right);
    EXPECT_NEAR(window->map_area().globe().center_lon(), -80 * 0.005 + 0.05, 1e-12);
}

// Thirty steps of 0.05 from 0.35 would reach 1.85 radians; the limit of 85 degrees, about 1.48, is
// met at the 23rd.
TEST_F(GlobeWindowTest, ArrowKeysStepAndClamp) {
    for (int i = 0; i < 30; ++i)
        window->map_area().globe()._on_globe_key(Qt::Key_Up);
    EXPECT_EQ(window->map_area().globe().center_lat(), 85 * DEG);
    window->map_area().globe()._on_globe_key(Qt::Key_Left);
    window->map_area().globe()._on_globe_key(Qt::Key_Left);
    window->map_area().globe()._on_globe_key(Qt::Key_Right);
    EXPECT_NEAR(window->map_area().globe().center_lon(), -0.05, 1e-12);
    // The first step down takes effect at once: the steps lost at the limit are not stored up.
    window->map_area().globe()._on_globe_key(Qt::Key_Down);
    EXPECT_NEAR(window->map_area().globe().center_lat(), 85 * DEG - 0.05, 1e-12);
    EXPECT_FALSE(window->map_area().globe().rotation_active());
    const double lon = window->map_area().globe().center_lon();
    // A key that is no arrow must leave the view as it is.
    window->map_area().globe()._on_globe_key(Qt::Key_A);
    EXPECT_EQ(window->map_area().globe().center_lon(), lon);
}

TEST_F(GlobeWindowTest, NothingMovesOutsideTheOnlineMode) {
    // A country of the shipped table: the maps show it, the globe is shown nowhere.
    window->places().choose_country(Country::italy);
    ASSERT_EQ(window->map_area().mode(), MapMode::flat);
    EXPECT_EQ(window->map_area().globe().shown_canvas(), nullptr);
    // A value the clock, which stands at 1,000,000, cannot give. If one of the handlers below
    // stamped the time, the 7 would be gone.
    window->map_area().globe().set_last_drag(7);
    Canvas* canvas = window->map_area().region_canvas();
    const QPointF middle(canvas->canvas_width() / 2.0, canvas->canvas_height() / 2.0);
    // A drag, a key and then a click in the middle, sent the way the canvas and the map area
    // deliver them, so that each route to the globe is tried.
    Q_EMIT canvas->pressed(QPointF(10, 10), Qt::LeftButton);
    Q_EMIT canvas->dragged(QPointF(90, 90));
    Q_EMIT canvas->released(QPointF(90, 90), Qt::LeftButton);
    window->map_area()._on_map_key(Qt::Key_Left);
    Q_EMIT canvas->pressed(middle, Qt::LeftButton);
    Q_EMIT canvas->released(middle, Qt::LeftButton);
    // Far beyond the idle time of 4000 ms, so a globe that stays still is not merely being held
    // after a drag.
    now += 100'000;
    window->map_area().globe()._rotate_globe_loop();
    EXPECT_EQ(window->map_area().globe().center_lat(), 0.35);
    EXPECT_EQ(window->map_area().globe().center_lon(), 0.0);
    // Rotation still counts as active although the longitude did not move: the tick itself must
    // look at whether the globe is shown.
    EXPECT_TRUE(window->map_area().globe().rotation_active());
    EXPECT_EQ(window->map_area().globe().last_drag(), 7);
    EXPECT_FALSE(window->map_area().globe().highlighted_country());
    EXPECT_TRUE(
        window->map_area().globe().rotation_timer()->isActive()); // the tick goes on in every mode
}

TEST_F(GlobeWindowTest, RotationResumesOnlyAfterTheIdleTime) {
    now = 10'000;
    window->map_area().globe()._on_globe_key(Qt::Key_Right);
    const double lon = window->map_area().globe().center_lon();
    // The idle time must be exceeded, not just reached: 14,000 - 10,000 is exactly 4000, and the
    // globe stays held.
    now = 14'000; // exactly 4000 ms later: still held
    window->map_area().globe()._rotate_globe_loop();
    EXPECT_FALSE(window->map_area().globe().rotation_active());
    EXPECT_EQ(window->map_area().globe().center_lon(), lon);
    // The fixture stopped this timer, so finding it active shows that the tick started it again,
    // even while the rotation is held.
    EXPECT_TRUE(window->map_area().globe().rotation_timer()->isActive());
    EXPECT_EQ(window->map_area().globe().rotation_timer()->interval(), 50);
    now = 14'050;
    // The tick that finds the idle time over, at 4050 ms, also makes the first step of 0.006
    // radians.
    window->map_area().globe()._rotate_globe_loop();
    EXPECT_TRUE(window->map_area().globe().rotation_active());
    EXPECT_NEAR(window->map_area().globe().center_lon(), lon + 0.006, 1e-12);
    // The clock has not moved since the last call, yet the globe turns again: the step is fixed
    // per tick and not worked out from elapsed time.
    window->map_area().globe()._rotate_globe_loop();
    EXPECT_NEAR(window->map_area().globe().center_lon(), lon + 0.012, 1e-12);
}

TEST_F(GlobeWindowTest, TickDrawsOnlyWhatCanBeSeen) {
    // The first half needs a visible window, since a hidden one is turned without being drawn.
    ASSERT_TRUE(window->isVisible());
    window->map_area().region_canvas()->delete_all();
    window->map_area().globe()._rotate_globe_loop();
    EXPECT_FALSE(window->map_area().region_canvas()->all_items().isEmpty());

    window->map_area().region_canvas()->delete_all();
    window->hide();
    const double lon = window->map_area().globe().center_lon();
    window->map_area().globe()._rotate_globe_loop();
    EXPECT_NEAR(window->map_area().globe().center_lon(), lon + 0.006, 1e-12); // it keeps turning
    EXPECT_TRUE(window->map_area().region_canvas()->all_items().isEmpty()); // but nothing is drawn
}

// The view is centred so that the four places face the viewer; screen_of, which fails on the far
// side, turns each into the pixel to click.
TEST_F(GlobeWindowTest, ClickPicksTheCountryUnderThePointer) {
    window->map_area().globe().set_center(43 * DEG, window->map_area().globe().center_lon());
    window->map_area().globe().set_center(window->map_area().globe().center_lat(), 5 * DEG);
    struct Case {
        const char* what;
        double lat, lon;
        const char* picked; // nullptr: nothing changes
    };
    // The order matters. The sea comes after Italy, so a click that wrongly cleared the highlight
    // would show, and Sardinia comes after France, so the second ring has to bring Italy back.
    const Case cases[] = {
        {"the mainland of Italy", 43.0, 12.0, "Italia"},
        {"the sea between them", 40.0, 4.0, nullptr},
        {"France", 46.0, 2.0, "Francia"},
        {"Sardinia, Italy's second ring", 40.0, 9.0, "Italia"},
    };
    // Carries the expected name over a case that picks nothing. The first case must pick a
    // country, because the highlight is asserted to be set from then on.
    QString highlighted;
    for (const Case& c : cases) {
        window->map_area().globe()._on_globe_click(screen_of(c.lat, c.lon));
        if (c.picked)
            highlighted = QString::fromUtf8(c.picked);
        ASSERT_TRUE(window->map_area().globe().highlighted_country()) << c.what;
        EXPECT_EQ(*window->map_area().globe().highlighted_country(), highlighted) << c.what;
        // A pick also writes the country's name into the search field, and a click on the sea
        // leaves that text alone too.
        EXPECT_EQ(window->input_panel().search_text(), highlighted) << c.what;
    }
    EXPECT_EQ(items(globe_style::TAG_HIGHLIGHT).size(), 2); // redrawn with Italy in cyan

    // Outside the disc: ignored.
    window->map_area().globe()._on_globe_click(QPointF(2, 2));
    EXPECT_EQ(*window->map_area().globe().highlighted_country(), QStringLiteral("Italia"));
}

// Uses the view and the point at which the test above picks France, so the missing name is the
// only difference.
TEST_F(GlobeWindowTest, ClickOnANamelessRingIsIgnored) {
    WorldData nameless{window->map_area().globe().outlines(),
                       window->map_area().globe().countries()};
    nameless.countries[2].name.clear(); // France loses its name
    window->map_area().globe().set_outlines(nameless);
    window->map_area().globe().set_center(43 * DEG, window->map_area().globe().center_lon());
    window->map_area().globe().set_center(window->map_area().globe().center_lat(), 5 * DEG);
    // A known text, so that a click that overwrote or cleared the search field would be noticed.
    window->input_panel().set_search_text(QStringLiteral("prima"));
    window->map_area().globe()._on_globe_click(screen_of(46.0, 2.0));
    EXPECT_FALSE(window->map_area().globe().highlighted_country());
    EXPECT_EQ(window->input_panel().search_text(), QStringLiteral("prima"));
}

} // namespace
} // namespace soffiora
