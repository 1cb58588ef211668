// The flat maps on the real window: drawing from the shipped and from small map files, hover,
// click, zoom, the current-place marker and the wind particles.
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "charts/enlarged_view.h"
#include "common/closed_endpoints.h"
#include "common/test_support.h"
#include "globe/globe.h"
#include "maparea/map_area.h"
#include "maps/flat_map.h"
#include "maps/map_style.h"
#include "maps/wind_animation.h"
#include "model/locations.h"
#include "model/wind_climate.h"
#include "online/endpoints.h"
#include "online/online_services.h"
#include "panels/dialogs.h"
#include "panels/place_controller.h"

#include <QFile>
#include <QGraphicsItem>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

using namespace soffiora;
using soffiora::testing::data_file;
using soffiora::testing::fixture;
using soffiora::testing::wait_until;

namespace {

// Each test drives the whole tool against its own temporary program folder. A start function
// copies the data files under the names the program looks for, points the program and working
// folders there, then builds the tool and waits for its startup, so it must come before any use of
// tool. choose() or choose_and_lay_out() then draws the maps; the second also shows each tab,
// which a check that depends on canvas size or pointer position needs. TearDown destroys the tool
// before it undoes the global settings.
class MapsWindowTest : public ::testing::Test {
protected:
    // files: source path -> name in the program folder.
    void start(const std::vector<std::pair<QString, QString>>& files) {
        // A fatal ASSERT_ can only be used in a function returning void, which is why this helper
        // and the others that assert return nothing and the tool is kept in a member.
        ASSERT_TRUE(folder_.isValid());
        for (const auto& [from, to] : files)
            ASSERT_TRUE(QFile::copy(from, folder_.filePath(to))) << from.toStdString();
        // Every test gets this file, whatever list it passes. QFile::copy does not overwrite, so a
        // file of this name from the caller's own list would stay.
        QFile::copy(data_file("world_countries.json"), folder_.filePath("world_countries.json"));
        // The folders are global settings and have to be in place before the tool is constructed
        // below, because its startup runs against them. The tests later use program_file() to
        // find, replace or delete these same copies.
        set_program_folder(folder_.path().toStdString());
        set_working_folder(folder_.path());
        // Nothing here may reach the internet.
        set_message_hook([](const MessageRecord&) {});
        tool = std::make_unique<WindProductionTool>(soffiora::testing::closed_endpoints());
        ASSERT_TRUE(wait_until([this] { return tool->startup_complete(); }, 20000));
        // The tests dereference the three canvases without checking them, so a missing one is
        // caught here.
        ASSERT_TRUE(tool->map_area().region_canvas() && tool->map_area().province_canvas() &&
                    tool->map_area().wind_canvas());
    }
    // The shipped table and maps of the three countries.
    void start_shipped() {
        // The shipped files keep their own names in the program folder, so one list of names gives
        // both the source path and the target.
        std::vector<std::pair<QString, QString>> files;
        for (const char* name :
             {"comuni_italia.csv", "regioni.json", "province.json", "san_marino_regioni.json",
              "san_marino_province.json", "vatican_regioni.json", "vatican_province.json"})
            files.emplace_back(data_file(name), name);
        start(files);
    }
    // Small square maps and four places: see tests/fixtures/maps.
    void start_small(const QString& region_file = "maps/regions_small.json") {
        // The fixtures are renamed to the names of the shipped files, since the program looks for
        // fixed names. Only Italy's table and its two maps are supplied, so tests that start this
        // way stay with Italy or go online.
        start({{fixture("maps/comuni_maps.csv"), "comuni_italia.csv"},
               {fixture(region_file), "regioni.json"},
               {fixture("maps/provinces_small.json"), "province.json"}});
    }
    // This goes through the place controller, unlike a direct set of session().selected_country.
    // The tests count on it to draw all three maps, to make a place of the country current and to
    // bring each map back to its unzoomed view.
    void choose(Country country) { tool->places().choose_country(country); }
    // A tab's page gets its size only once shown: show each map once (the resize redraws it),
    // the particles off, and come back to the region map.
    void choose_and_lay_out(Country country) {
        choose(country);
        // Showing the wind tab with this setting on would start the particles, and they would then
        // be among the items on the canvas during the layout.
        tool->map_area().wind_animation().animate_wind_var().set(false);
        // The order ends on tab 0, the region map, so each test begins with the wind map hidden
        // and has to show tab 2 itself to get particles.
        for (int tab : {2, 1, 0}) {
            tool->map_area().notebook()->setCurrentIndex(tab);
            // One pass may not be enough, because handling a show or resize event can post further
            // events.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        }
        // Only the setting is put back. Tests that later switch to tab 2 rely on it being on,
        // since showing that tab is then enough to start the particles.
        tool->map_area().wind_animation().animate_wind_var().set(true);
        for (Canvas* canvas : {tool->map_area().region_canvas(), tool->map_area().province_canvas(),
                               tool->map_area().wind_canvas()})
            ASSERT_GT(canvas->canvas_width(), 200);
    }
    // The order matters: the tool goes first, while the quiet message hook and the test's program
    // folder are still in force, so nothing its destructor does runs with the defaults. The
    // temporary folder itself outlives this call and is removed with the fixture.
    void TearDown() override {
        tool.reset();
        set_message_hook({});
        set_program_folder(".");
    }

    // GoogleTest builds a new fixture for each test and QTemporaryDir deletes its folder on
    // destruction. A test may therefore overwrite or remove map files here without touching the
    // sources or the next test.
    QTemporaryDir folder_;
    std::unique_ptr<WindProductionTool> tool;
};

QList<QGraphicsItem*> items(const Canvas* canvas, const char* tag) {
    return canvas->find_withtag(QString::fromLatin1(tag));
}

// The map index keeps a province code as the file spells it, for example "pc", while the peaks are
// looked up by upper-case code, so the code is converted first. A province without a peak gets the
// colour of DEFAULT_PROVINCE_PEAK, which is how the map is expected to paint it.
QString color_of_peak(const WindProductionTool& tool, const QString& code) {
    const auto it = tool.session().province_wind.find(code.toUpper().toStdString());
    return QString::fromStdString(get_wind_color(
        it == tool.session().province_wind.end() ? DEFAULT_PROVINCE_PEAK : it->second));
}

// The box comes from the vertices and not from the items' bounding rectangles, which would also
// include the width of the outline. The starting values are inverted, so an empty list gives a box
// with left at 1e9 and right at -1e9; callers check for that first.
QRectF vertex_box(const QList<QGraphicsItem*>& list) {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const QGraphicsItem* item : list)
        for (const QPointF& p : Canvas::coords_of(item)) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The polygons' own vertex box, as the fit places it.
void expect_fitted(const Canvas* canvas, const QList<QGraphicsItem*>& polygons) {
    // ASSERT_ returns from this helper at once, so the inverted box of an empty list is never
    // measured.
    ASSERT_FALSE(polygons.isEmpty());
    const QRectF box = vertex_box(polygons);
    const double w = canvas->canvas_width(), h = canvas->canvas_height();
    // Staying inside the margins is checked almost exactly, while touching them below is given the
    // looser 1e-3.
    const double eps = 1e-6;
    EXPECT_GE(box.left(), MAP_MARGIN - eps);
    EXPECT_GE(box.top(), MAP_MARGIN - eps);
    EXPECT_LE(box.right(), w - MAP_MARGIN + eps);
    EXPECT_LE(box.bottom(), h - MAP_MARGIN + eps);
    // The fit uses one scale for both axes, so in general only one axis can fill its space. That
    // axis must touch the margin at both ends, and the other only has to stay within it. Without
    // this check a map drawn far too small would pass the four bounds above.
    const bool wide =
        std::abs(box.left() - MAP_MARGIN) < 1e-3 && std::abs(box.right() - (w - MAP_MARGIN)) < 1e-3;
    const bool tall =
        std::abs(box.top() - MAP_MARGIN) < 1e-3 && std::abs(box.bottom() - (h - MAP_MARGIN)) < 1e-3;
    EXPECT_TRUE(wide || tall) << box.left() << " " << box.top() << " " << box.right() << " "
                              << box.bottom() << " on " << w << "x" << h;
}

void expect_marker_at(const Canvas* canvas, QPointF at) {
    // The order of the two items matters: the first is the outer dot and the second the inner one
    // drawn over it. Exactly two also means that the marker of an earlier place was removed.
    const auto dots = items(canvas, "city_dot");
    ASSERT_EQ(dots.size(), 2);
    // The coordinates of an oval are two opposite corners, top left and bottom right. For a place
    // at (100, 50) the outer dot runs from (93, 43) to (107, 57) and the inner one from (97, 47)
    // to (103, 53).
    const auto outer = Canvas::coords_of(dots[0]);
    const auto inner = Canvas::coords_of(dots[1]);
    EXPECT_NEAR(outer[0].x(), at.x() - 7, 1e-6);
    EXPECT_NEAR(outer[0].y(), at.y() - 7, 1e-6);
    EXPECT_NEAR(outer[1].x(), at.x() + 7, 1e-6);
    EXPECT_NEAR(inner[0].x(), at.x() - 3, 1e-6);
    EXPECT_NEAR(inner[1].y(), at.y() + 3, 1e-6);
    EXPECT_EQ(Canvas::fill_of(dots[0]), "#ff3333");
    EXPECT_EQ(Canvas::outline_of(dots[0]), "white");
    EXPECT_DOUBLE_EQ(Canvas::outline_width_of(dots[0]), 1.5);
    EXPECT_EQ(Canvas::fill_of(dots[1]), "white");
    EXPECT_EQ(Canvas::outline_of(dots[1]), "");
}

} // namespace

// Draws each country in the same window, one after the other, so that leftovers of the previous
// country would show up as wrong counts, wrong colours or a box that no longer fits. Afterwards
// the place table is compared with the Italian maps.
TEST_F(MapsWindowTest, DrawsTheThreeOfflineCountriesFromTheShippedFiles) {
    start_shipped();
    choose_and_lay_out(Country::italy);
    // The counts are index entries, not polygons: features with the same name or code share one
    // entry. The wind map is drawn from the provinces, so its items and bounds are held to the
    // province count.
    const struct {
        Country country;
        size_t regions, provinces;
    } cases[] = {{Country::italy, 20, 107},
                 {Country::san_marino, 1, 1}, // the nine castelli share "RSM"
                 {Country::vatican, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(country_row(c.country).settings_id.toStdString());
        // The canvases already have their size from the layout above, so choosing the country is
        // enough to draw it fitted.
        choose(c.country);
        EXPECT_EQ(tool->map_area().flat(MapTab::regions).items().size(), c.regions);
        EXPECT_EQ(tool->map_area().flat(MapTab::provinces).items().size(), c.provinces);
        EXPECT_EQ(tool->map_area().flat(MapTab::wind).items().size(), c.provinces);
        EXPECT_EQ(tool->map_area().flat(MapTab::wind).bounds().size(), c.provinces);
        expect_fitted(tool->map_area().region_canvas(),
                      items(tool->map_area().region_canvas(), "region"));
        expect_fitted(tool->map_area().province_canvas(),
                      items(tool->map_area().province_canvas(), "province"));
        expect_fitted(tool->map_area().wind_canvas(),
                      items(tool->map_area().wind_canvas(), "wind_province"));
        for (const auto& [name, polygons] : tool->map_area().flat(MapTab::regions).items())
            EXPECT_FALSE(polygons.empty()) << name.toStdString();
        // The expected colour is worked out from the session's peaks for each code, so this holds
        // for whatever figures the shipped table gives.
        for (const auto& [code, polygons] : tool->map_area().flat(MapTab::wind).items())
            for (const QGraphicsItem* item : polygons) {
                EXPECT_EQ(Canvas::fill_of(item), color_of_peak(*tool, code)) << code.toStdString();
                EXPECT_EQ(Canvas::outline_of(item), "#9cb1bb");
            }
        // The first place of the country is current: marked on all three maps.
        const auto& place =
            tool->session().locations.at(tool->session().location.get().toStdString());
        ASSERT_TRUE(place.latitude && place.longitude);
        // Each map has its own projection, so the same longitude and latitude is converted once
        // for each tab.
        for (const MapTab tab : MAP_TABS)
            expect_marker_at(tool->map_area().canvas(tab),
                             project(tool->map_area().flat(tab).projection().value(),
                                     *place.longitude, *place.latitude));
    }
    // Region names of the map match the table's regions: every region of a place is on it.
    choose(Country::italy);
    // The table holds the places of all three countries together, while the maps now show Italy,
    // so the places of the other two are passed over.
    for (const auto& [label, place] : tool->session().locations) {
        if (place.region == "San Marino" || place.region == "Vaticano")
            continue;
        const QString region = QString::fromUtf8(place.region);
        // Region names may differ in case between table and map, so count() on the index would not
        // do and each entry is compared in turn. Province codes, checked further down, must match
        // exactly.
        bool found = false;
        for (const auto& entry : tool->map_area().flat(MapTab::regions).items())
            found |= entry.first.compare(region, Qt::CaseInsensitive) == 0;
        ASSERT_TRUE(found) << place.region;
        ASSERT_TRUE(tool->map_area()
                        .flat(MapTab::provinces)
                        .items()
                        .count(QString::fromUtf8(place.province)))
            << place.province;
    }
}

// Hover is tested first with real mouse moves, then by calling the enter and leave handlers
// directly. The direct calls allow the selection in the session to be changed in between without a
// click that would also redraw the maps.
TEST_F(MapsWindowTest, HoverLightsUpEveryPolygonOfANameAndLeaveRestoresTheStates) {
    start_small();
    choose(Country::italy);
    Canvas* canvas = tool->map_area().region_canvas();
    // Outer ring, hole and the second feature of the same name: three polygons.
    ASSERT_EQ(tool->map_area().flat(MapTab::regions).items().at("Alta Valle").size(), 3u);
    ASSERT_EQ(tool->map_area().flat(MapTab::regions).items().at("Isole").size(), 2u);
    // The canvas tag is derived from the name, in lower case and with an underscore for the space.
    // It must find the same three polygons as the index does under "Alta Valle".
    ASSERT_EQ(items(canvas, "alta_valle").size(), 3);

    // Through the pointer: the hole's centre lies inside Alta Valle's polygons.
    const ProjectionParams& p = tool->map_area().flat(MapTab::regions).projection().value();
    // The hole is drawn as a polygon of its own that carries the region's name, so the pointer is
    // still over Alta Valle there. A centre is used because toPoint() rounds to whole pixels,
    // which could push a point near an edge over it.
    QTest::mouseMove(canvas->viewport(), project(p, 12.5, 47.5).toPoint());
    EXPECT_EQ(tool->map_area().hover_text(), "Regione: Alta Valle");
    for (QGraphicsItem* item : tool->map_area().flat(MapTab::regions).items().at("Alta Valle")) {
        EXPECT_EQ(Canvas::fill_of(item), "#cce2ff");
        EXPECT_EQ(Canvas::outline_of(item), "#1f5f7a");
        EXPECT_DOUBLE_EQ(Canvas::outline_width_of(item), 1);
    }
    // Only polygons of the hovered name may change; Isole keeps the idle colour.
    for (QGraphicsItem* item : tool->map_area().flat(MapTab::regions).items().at("Isole"))
        EXPECT_EQ(Canvas::fill_of(item), "#e2ebf0");
    QTest::mouseMove(canvas->viewport(), QPoint(2, 2)); // outside every polygon
    EXPECT_EQ(tool->map_area().hover_text(), HOVER_DEFAULT_TEXT);
    for (QGraphicsItem* item : items(canvas, "region")) {
        EXPECT_EQ(Canvas::fill_of(item), "#e2ebf0");
        EXPECT_EQ(Canvas::outline_of(item), "#b0c4de");
    }

    // A selected region keeps its colours when hovered; the others show their state on leave.
    tool->session().selected_region = QStringLiteral("ALTA VALLE");
    tool->session().selected_province = QStringLiteral("");
    tool->map_area()._on_region_leave();
    EXPECT_EQ(tool->map_area().hover_text(), "Regione selezionata: ALTA VALLE");
    tool->map_area()._on_region_enter("Alta Valle");
    EXPECT_EQ(tool->map_area().hover_text(), "Regione: Alta Valle");
    // For a selected region the hover only changes the text. The fill and the width of 2 belong to
    // the selection and must win over the hover's #cce2ff and width 1.
    for (QGraphicsItem* item : tool->map_area().flat(MapTab::regions).items().at("Alta Valle")) {
        EXPECT_EQ(Canvas::fill_of(item), "#3a9ad9");
        EXPECT_EQ(Canvas::outline_of(item), "#1f5f7a");
        EXPECT_DOUBLE_EQ(Canvas::outline_width_of(item), 2);
    }
    tool->map_area()._on_region_enter("Isole");
    tool->map_area()._on_region_leave();
    for (QGraphicsItem* item : tool->map_area().flat(MapTab::regions).items().at("Isole")) {
        EXPECT_EQ(Canvas::fill_of(item), "#e2ebf0");
        EXPECT_DOUBLE_EQ(Canvas::outline_width_of(item), 1);
    }

    // Provinces: hover colours, a selected code (any case) kept, the selection in the text.
    tool->session().selected_province = QStringLiteral("su");
    tool->map_area()._on_province_leave();
    EXPECT_EQ(tool->map_area().hover_text(), "Provincia selezionata: SU");
    tool->map_area()._on_province_enter("Nordia", "NO");
    EXPECT_EQ(tool->map_area().hover_text(), "Provincia: Nordia (NO)");
    EXPECT_EQ(Canvas::fill_of(tool->map_area().flat(MapTab::provinces).items().at("NO")[0]),
              "#ffe3b3");
    EXPECT_EQ(Canvas::outline_of(tool->map_area().flat(MapTab::provinces).items().at("NO")[0]),
              "#b25c00");
    // NO has not been left yet, and SU is the selected one, so it keeps its selection colour on
    // entering. The leave that follows must bring NO back to idle and keep SU at width 2.
    tool->map_area()._on_province_enter("Sudia", "SU");
    EXPECT_EQ(Canvas::fill_of(tool->map_area().flat(MapTab::provinces).items().at("SU")[0]),
              "#fca311");
    tool->map_area()._on_province_leave();
    EXPECT_EQ(Canvas::fill_of(tool->map_area().flat(MapTab::provinces).items().at("NO")[0]),
              "#e8eff2");
    EXPECT_EQ(Canvas::outline_of(tool->map_area().flat(MapTab::provinces).items().at("NO")[0]),
              "#cbd6db");
    EXPECT_DOUBLE_EQ(
        Canvas::outline_width_of(tool->map_area().flat(MapTab::provinces).items().at("SU")[0]), 2);
}

// The fill of a province stands for its peak, so hover on this map may only change the outline.
// The last part removes a peak and checks that text and colour both fall back to the same default
// figure.
TEST_F(MapsWindowTest, WindMapColoursAndHoverFollowTheProvincePeaks) {
    start_small();
    choose_and_lay_out(Country::italy);
    // 5900 is also the top edge of the colour scale, hence the red expected for NO below. The
    // figure is asserted first so that a change in the fixture table is not taken for a colour
    // error.
    ASSERT_EQ(tool->session().province_wind.at("NO"), 5900);
    const auto& no = tool->map_area().flat(MapTab::wind).items().at("NO");
    ASSERT_EQ(no.size(), 1u);
    EXPECT_EQ(Canvas::fill_of(no[0]), "#ff1e0f");
    // "pc" has no place: the colour of 3200 kWh; its ring keeps two points and draws nothing,
    // though its box holds every position, the skipped ones included.
    EXPECT_TRUE(tool->map_area().flat(MapTab::wind).items().at("pc").empty());
    EXPECT_EQ(tool->map_area().flat(MapTab::wind).bounds().at("pc"), (GeoBox{0.5, 11, 39, 40}));
    EXPECT_EQ(QString::fromStdString(get_wind_color(3200)), "#9ae6e7");

    // The handler gets the peak as an argument and puts it in the text with a point for the
    // thousands, so 5900.0 becomes "5.900".
    tool->map_area()._on_wind_province_enter("Nordia", "NO", 5900.0);
    EXPECT_EQ(tool->map_area().hover_text(),
              "Provincia: Nordia (NO) - Stima: 5.900 kWh/anno (massimo 1 kW della provincia)");
    EXPECT_EQ(Canvas::outline_of(no[0]), "white");
    EXPECT_DOUBLE_EQ(Canvas::outline_width_of(no[0]), 2);
    EXPECT_EQ(Canvas::fill_of(no[0]), "#ff1e0f");
    tool->map_area()._on_wind_province_leave();
    EXPECT_EQ(Canvas::outline_of(no[0]), "#9cb1bb");
    EXPECT_DOUBLE_EQ(Canvas::outline_width_of(no[0]), 1);
    EXPECT_EQ(Canvas::fill_of(no[0]), "#ff1e0f");

    // Through the pointer, for a province without a peak (the tab shown, without particles).
    tool->session().province_wind.erase("NO");
    tool->map_area().wind_animation().animate_wind_var().set(false);
    tool->map_area().notebook()->setCurrentIndex(2);
    const ProjectionParams& p = tool->map_area().flat(MapTab::wind).projection().value();
    QTest::mouseMove(tool->map_area().wind_canvas()->viewport(), project(p, 15, 47.5).toPoint());
    EXPECT_EQ(tool->map_area().hover_text(),
              "Provincia: Nordia (NO) - Stima: 3.200 kWh/anno (massimo 1 kW della provincia)");
    EXPECT_EQ(Canvas::fill_of(tool->map_area().flat(MapTab::wind).items().at("NO")[0]), "#9ae6e7");
}

// Replaces the region file on disk and redraws, for four kinds of bad input. A file that is
// missing or cannot be parsed keeps the last projection, while one that can be read sets a new one
// even if it holds no drawable feature.
TEST_F(MapsWindowTest, MissingUnreadableAndMalformedFilesDrawWhatTheyCan) {
    start_small();
    choose(Country::italy);
    Canvas* canvas = tool->map_area().region_canvas();
    const auto fitted = tool->map_area().flat(MapTab::regions).projection().value();
    const QString program_map = QString::fromStdString(program_file("regioni.json"));

    // polygons is the number of items tagged "region" after the drawing. refits tells whether the
    // drawing must replace the projection with one computed from the file.
    const struct {
        const char* file; // nullptr: no file at all
        int polygons;
        bool refits;
    } cases[] = {{nullptr, 0, false},
                 {"maps/truncated.json", 0, false},
                 {"maps/no_features.json", 0, true}, // the default bounds
                 {"maps/malformed.json", 3, true}};
    const double w = canvas->canvas_width(), h = canvas->canvas_height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "missing");
        // Each case starts from the projection of the good map, so its outcome does not depend on
        // the case before and an unwanted refit can be seen.
        tool->map_area().flat(MapTab::regions).set_projection(fitted);
        // The old file has to go first, because QFile::copy fails when the target exists. In the
        // first case nothing is copied, which leaves the file missing.
        QFile::remove(program_map);
        if (c.file) {
            ASSERT_TRUE(QFile::copy(fixture(c.file), program_map));
        }
        tool->map_area().draw_map(MapTab::regions);
        EXPECT_EQ(items(canvas, "region").size(), c.polygons);
        const auto all = canvas->all_items();
        // The message must be the only item, so the drawing removed the old polygons and added no
        // marker of its own.
        if (!c.file) {
            ASSERT_EQ(all.size(), 1);
            EXPECT_EQ(Canvas::text_of(all[0]), "File mappa mancante");
            EXPECT_EQ(Canvas::fill_of(all[0]), "red");
            EXPECT_EQ(Canvas::coords_of(all[0]).value(0), QPointF(200, 200));
            // The next marker still lands, with the last projection of the map.
            tool->map_area()._plot_current_city_dot();
            expect_marker_at(canvas, project(fitted, 11, 47));
        } else if (c.polygons == 0) {
            // With no polygons the canvas may be empty or hold the marker alone; anything else
            // would be left over from the map before.
            EXPECT_TRUE(all.isEmpty() || items(canvas, "city_dot").size() == all.size());
        }
        const auto& now = tool->map_area().flat(MapTab::regions).projection().value();
        // The expected values repeat the drawing's own steps on the same file: read it, take its
        // bounds, fit them to the canvas. Without a refit the earlier projection must come back
        // unchanged.
        const auto expected =
            c.refits ? fit_projection(
                           get_map_bounds(read_geo_map(program_map, MapKind::regions).map), w, h)
                     : fitted;
        EXPECT_DOUBLE_EQ(now.scale, expected.scale);
        EXPECT_DOUBLE_EQ(now.offset_x, expected.offset_x);
        EXPECT_DOUBLE_EQ(now.offset_y, expected.offset_y);
        EXPECT_DOUBLE_EQ(now.min_lng, expected.min_lng);
    }
    // The malformed file's features stay in the index, drawn or not.
    for (const char* name : {"", "Senza geometria", "Vuota", "Numeri", "Buona"})
        EXPECT_TRUE(tool->map_area().flat(MapTab::regions).items().count(QString::fromUtf8(name)))
            << name;
    EXPECT_EQ(tool->map_area().flat(MapTab::regions).items().at("").size(), 2u);
    // No expectation follows: the two calls only have to return after a malformed file has been
    // indexed.
    tool->map_area()._on_region_enter("");
    tool->map_area()._on_region_leave();
}

// A click is turned back into longitude and latitude with the clicked map's projection, and the
// nearest place of the table becomes current, with no need to hit a polygon. The results are then
// read from all three maps, though the click was on the wind map.
TEST_F(MapsWindowTest, ClickPicksTheNearestPlaceOverTheWholeTableAndSelectsIt) {
    start_small();
    // Before any flat map was drawn, a click does nothing.
    tool->session().selected_country.set(Country::italy);
    // Without a projection a canvas point has no longitude and latitude, so the click must leave
    // both the place and the selection untouched.
    for (const MapTab tab : MAP_TABS)
        tool->map_area().flat(tab).set_projection(std::nullopt);
    const QString before = tool->session().location.get();
    tool->map_area()._on_canvas_click(MapTab::provinces, QPointF(100, 100));
    EXPECT_EQ(tool->session().location.get(), before);
    EXPECT_FALSE(tool->session().selected_region);

    choose_and_lay_out(Country::italy);
    ASSERT_FALSE(tool->map_area().reset_map_button()->isEnabled());
    // This is a copy, because selecting a place may redraw the maps while both click points must
    // come from one view.
    const ProjectionParams p = tool->map_area().flat(MapTab::wind).projection().value();
    // Near Gamma (17.5, 47.5), in the sea east of every polygon too.
    for (const QPointF at : {project(p, 17.4, 47.3), project(p, 19.9, 49.9)}) {
        // Another place is made current before each click, or the second round would pass on the
        // result of the first.
        tool->session().location.set("Alfa (NO)");
        tool->map_area()._on_canvas_click(MapTab::wind, at);
        EXPECT_EQ(tool->session().location.get(), "Gamma (NO)");
    }
    EXPECT_EQ(tool->session().selected_region, QStringLiteral("Isole"));
    EXPECT_EQ(tool->session().selected_province, QStringLiteral("NO"));
    EXPECT_TRUE(tool->map_area().reset_map_button()->isEnabled());
    EXPECT_EQ(tool->map_area().hover_text(), "Provincia selezionata: NO");
    // The click also selects the place's region and province, so the other two maps must show
    // their selection colours. SU, checked below, stays idle.
    for (QGraphicsItem* item : tool->map_area().flat(MapTab::regions).items().at("Isole"))
        EXPECT_EQ(Canvas::fill_of(item), "#3a9ad9");
    EXPECT_EQ(Canvas::fill_of(tool->map_area().flat(MapTab::provinces).items().at("NO")[0]),
              "#fca311");
    EXPECT_EQ(Canvas::fill_of(tool->map_area().flat(MapTab::provinces).items().at("SU")[0]),
              "#e8eff2");
    expect_marker_at(
        tool->map_area().region_canvas(),
        project(tool->map_area().flat(MapTab::regions).projection().value(), 17.5, 47.5));
}

// Positive steps multiply the scale by 1.15 and negative ones by 0.85, within limits measured
// against the fitted scale. Items are scaled in place, which is why one item pointer serves
// through the first zooms.
TEST_F(MapsWindowTest, ZoomScalesAboutThePointerWithinItsLimits) {
    start_small();
    choose_and_lay_out(Country::italy);
    const ProjectionParams fitted = tool->map_area().flat(MapTab::provinces).projection().value();
    // initial_zoom is the reference for both limits, so it has to equal the scale of the fit.
    ASSERT_EQ(tool->map_area().flat(MapTab::provinces).initial_zoom(), fitted.scale);
    QGraphicsItem* no = tool->map_area().flat(MapTab::provinces).items().at("NO")[0];
    const auto corners = Canvas::coords_of(no);
    const QPointF pivot(120, 90);

    tool->map_area()._on_province_zoom(pivot, -120);
    EXPECT_DOUBLE_EQ(tool->map_area().flat(MapTab::provinces).projection().value().scale,
                     fitted.scale * 0.85);
    const auto scaled = Canvas::coords_of(no);
    // Each point keeps its direction from the pivot and its distance shrinks by the factor. A
    // corner at x = 220 with the pivot at 120 moves to 120 + 100 * 0.85 = 205.
    EXPECT_NEAR(scaled[0].x(), pivot.x() + (corners[0].x() - pivot.x()) * 0.85, 1e-6);
    EXPECT_NEAR(scaled[0].y(), pivot.y() + (corners[0].y() - pivot.y()) * 0.85, 1e-6);
    EXPECT_DOUBLE_EQ(Canvas::outline_width_of(no), 1); // widths stay
    // A second step would give 0.85 * 0.85 = 0.7225 of the fitted scale. A step that would pass
    // the limit is dropped whole, not cut to 0.8, so scale and coordinates stay exactly as they
    // were.
    tool->map_area()._on_province_zoom(pivot, -120);   // refused: below 0.8
    EXPECT_DOUBLE_EQ(tool->map_area().flat(MapTab::provinces).projection().value().scale,
                     fitted.scale * 0.85);
    EXPECT_EQ(Canvas::coords_of(no), scaled);

    tool->map_area().reset_zoom(MapTab::provinces); // back to the whole map
    EXPECT_DOUBLE_EQ(tool->map_area().flat(MapTab::provinces).projection().value().scale,
                     fitted.scale);
    // Counts the steps that changed the scale. After 19 steps it is 1.15^19, about 14.2 times the
    // fit, and a twentieth would make it about 16.4, so the upper limit lies between the two and
    // the last six steps are refused.
    int applied = 0;
    for (int i = 0; i < 25; ++i) {
        const double s = tool->map_area().flat(MapTab::provinces).projection().value().scale;
        tool->map_area()._on_province_zoom(pivot, 120);
        applied += tool->map_area().flat(MapTab::provinces).projection().value().scale != s;
    }
    EXPECT_EQ(applied, 19);

    // Zoomed in, a click picks the place under the pointer and the marker lands on it.
    tool->map_area().draw_map(MapTab::wind);
    // The place itself is the pivot of each step, so it stays put while the land around it
    // spreads, and it cannot leave the canvas.
    for (int i = 0; i < 6; ++i)
        tool->map_area()._on_wind_zoom(
            project(tool->map_area().flat(MapTab::wind).projection().value(), 12.5, 42), 1);
    const QPointF beta =
        project(tool->map_area().flat(MapTab::wind).projection().value(), 12.5, 42);
    // The click is a few pixels off the place. The marker must still be centred on the place
    // itself and not on the point clicked.
    tool->map_area()._on_canvas_click(MapTab::wind, beta + QPointF(3, -2));
    EXPECT_EQ(tool->session().location.get(), "Beta (SU)");
    expect_marker_at(tool->map_area().wind_canvas(), beta);
}

// Zoom is kept separately for each map. It survives a change of tab and ends with a double-click
// or with the choice of a country, even the one already shown.
TEST_F(MapsWindowTest, EachMapKeepsItsZoomAcrossTabsUntilADoubleClick) {
    start_small();
    choose_and_lay_out(Country::italy);
    const double province_fit = tool->map_area().flat(MapTab::provinces).projection().value().scale;
    const double wind_fit = tool->map_area().flat(MapTab::wind).projection().value().scale;
    tool->map_area().notebook()->setCurrentIndex(1);
    tool->map_area()._on_province_zoom(QPointF(120, 90), 120);
    tool->map_area()._on_province_zoom(QPointF(120, 90), 120);
    const ProjectionParams zoomed = tool->map_area().flat(MapTab::provinces).projection().value();
    // Two steps give 1.15 * 1.15 = 1.3225 times the fitted scale, so a view that was refitted on
    // the way cannot be mistaken for the kept one.
    ASSERT_DOUBLE_EQ(zoomed.scale, province_fit * 1.15 * 1.15);
    QGraphicsItem* no = tool->map_area().flat(MapTab::provinces).items().at("NO")[0];
    const auto zoomed_corners = Canvas::coords_of(no);
    // Away to the wind map and back: each map shows the view it was left in.
    for (int tab : {2, 0, 1}) {
        tool->map_area().notebook()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
    }
    EXPECT_DOUBLE_EQ(tool->map_area().flat(MapTab::provinces).projection().value().scale,
                     zoomed.scale);
    EXPECT_DOUBLE_EQ(tool->map_area().flat(MapTab::provinces).projection().value().offset_x,
                     zoomed.offset_x);
    EXPECT_DOUBLE_EQ(tool->map_area().flat(MapTab::wind).projection().value().scale, wind_fit);
    // The item is looked up again because a change of tab may redraw the map and replace its
    // items, which would leave the earlier pointer invalid.
    no = tool->map_area().flat(MapTab::provinces).items().at("NO")[0];
    EXPECT_EQ(Canvas::coords_of(no), zoomed_corners);
    // A double-click shows the whole map again.
    QTest::mouseDClick(tool->map_area().province_canvas()->viewport(), Qt::LeftButton, {},
                       QPoint(5, 5));
    EXPECT_DOUBLE_EQ(tool->map_area().flat(MapTab::provinces).projection().value().scale,
                     province_fit);
    // A new country starts from the whole map.
    tool->map_area()._on_province_zoom(QPointF(120, 90), 120);
    // Italy is chosen while it is already current: the choice itself resets the zoom, not a
    // difference in country.
    choose(Country::italy);
    EXPECT_DOUBLE_EQ(tool->map_area().flat(MapTab::provinces).projection().value().scale,
                     province_fit);
}

// Checks the colour legend against the map it explains: its place over open sea, its swatches
// against get_wind_color, and its fixed position when the map is zoomed.
TEST_F(MapsWindowTest, TheWindMapExplainsItsColoursWhereNoLandIs) {
    start_shipped();
    choose_and_lay_out(Country::italy);
    Canvas* canvas = tool->map_area().wind_canvas();
    // Anything but exactly one box gives an empty rectangle, so the assertion below catches both a
    // missing legend and one drawn twice. It is a function because the box is looked up again
    // after the zoom.
    const auto legend_box = [canvas] {
        const QList<QGraphicsItem*> boxes = canvas->find_withtag("wind_legend_box");
        return boxes.size() == 1 ? boxes[0]->sceneBoundingRect() : QRectF();
    };
    const QRectF box = legend_box();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(QRectF(0, 0, canvas->canvas_width(), canvas->canvas_height()).contains(box));
    // Over the sea: no province under it.
    for (QGraphicsItem* province : canvas->find_withtag("wind_province"))
        EXPECT_FALSE(QPolygonF(Canvas::coords_of(province)).intersects(QPolygonF(box)))
            << Canvas::tags_of(province).join(',').toStdString();
    // The map's own colour rule, at each band edge, with its figure read as kWh figures are.
    QStringList colours, texts;
    for (QGraphicsItem* swatch : canvas->find_withtag("wind_legend_swatch"))
        colours << Canvas::fill_of(swatch);
    for (QGraphicsItem* text : canvas->find_withtag("wind_legend_text"))
        texts << Canvas::text_of(text);
    QStringList expected_colours;
    // The five figures divide the range from 2800 to 5900 evenly: (5900 - 2800) / 4 = 775, so 5900
    // - 775 = 5125 and so on down. Only the two end labels carry a sign, since they also stand for
    // what lies beyond the range.
    for (double kwh : {5900.0, 5125.0, 4350.0, 3575.0, 2800.0})
        expected_colours << QString::fromStdString(get_wind_color(kwh));
    EXPECT_EQ(colours, expected_colours);
    EXPECT_EQ(texts, QStringList({"≥ 5.900", "5.125", "4.350", "3.575", "≤ 2.800"}));
    // Its heading says which figure colours a province: its best place for a 1 kW turbine.
    QStringList heading;
    // The tag covers the whole legend. Leaving out the band labels and the items without text
    // leaves the lines of the heading, in the order they were drawn.
    for (QGraphicsItem* item : canvas->find_withtag("wind_legend"))
        if (!Canvas::tags_of(item).contains("wind_legend_text") && !Canvas::text_of(item).isEmpty())
            heading << Canvas::text_of(item);
    EXPECT_EQ(heading, QStringList({"Massimo 1 kW", "della provincia", "kWh/anno"}));
    // A zoom moves the map, not the legend.
    tool->map_area().notebook()->setCurrentIndex(2);
    tool->map_area().wind_animation().animate_wind_var().set(false);
    tool->map_area()._on_wind_zoom(QPointF(200, 150), 120);
    // The rectangle must be exactly the same, since a zoom that scaled all items on the canvas
    // would move the legend with the land.
    EXPECT_EQ(legend_box(), box);
}

// Plotting the marker replaces the earlier one on every flat map, or removes it when there is no
// position to show. In online mode the same call leaves the flat maps without a marker and turns
// the globe instead.
TEST_F(MapsWindowTest, MarkerFollowsTheCurrentPlaceAndTheGlobeInOnlineMode) {
    start_small();
    choose_and_lay_out(Country::italy);
    for (Canvas* canvas : {tool->map_area().region_canvas(), tool->map_area().province_canvas(),
                           tool->map_area().wind_canvas()})
        EXPECT_EQ(items(canvas, "city_dot").size(), 2);
    // All three canvases have a marker at this point, so empty lists show that the old dots were
    // removed and not left at the previous place.
    for (const char* label : {"Senza (SU)", "Nessun posto"}) {
        tool->session().location.set(label);
        tool->map_area()._plot_current_city_dot();
        for (Canvas* canvas : {tool->map_area().region_canvas(), tool->map_area().province_canvas(),
                               tool->map_area().wind_canvas()})
            EXPECT_TRUE(items(canvas, "city_dot").isEmpty()) << label;
    }
    tool->session().location.set("Beta (SU)");
    tool->map_area()._plot_current_city_dot();
    expect_marker_at(
        tool->map_area().province_canvas(),
        project(tool->map_area().flat(MapTab::provinces).projection().value(), 12.5, 42));

    // Online: no marker; the globe turns to the target when there is one.
    tool->session().selected_country.set(Country::online);
    tool->map_area().set_mode(MapMode::globe);
    // Without a target the call must not turn the globe at all, so its centre is compared exactly
    // below.
    tool->map_area().globe().clear_marker();
    const double lat0 = tool->map_area().globe().center_lat(),
                 lon0 = tool->map_area().globe().center_lon();
    tool->map_area()._plot_current_city_dot();
    EXPECT_TRUE(items(tool->map_area().province_canvas(), "city_dot").isEmpty());
    EXPECT_EQ(tool->map_area().globe().center_lat(), lat0);
    EXPECT_EQ(tool->map_area().globe().center_lon(), lon0);
    // The marker is given in degrees and the centre is kept in radians. A longitude of -200 must
    // come out as -200 * pi / 180, about -3.49, and not be brought round to the equivalent 160
    // degrees.
    tool->map_area().globe().set_marker(45.0, -200.0, QString()); // no clamping
    tool->map_area()._plot_current_city_dot();
    EXPECT_DOUBLE_EQ(tool->map_area().globe().center_lat(), std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(tool->map_area().globe().center_lon(), -200.0 * std::numbers::pi / 180);
}

// In online mode a drawing request shows the globe but leaves the index, projection and bounds of
// the flat maps as they were. The index then still holds pointers to polygons that are gone from
// the canvas, so the hover handlers must not follow them.
TEST_F(MapsWindowTest, OnlineModeDrawsTheGlobeAndLeavesTheMapStateAlone) {
    start_small();
    choose(Country::italy);
    // A copy, so that the index can be compared after the drawings. Only the names and pointer
    // values are compared; the items themselves are not touched.
    const auto regions = tool->map_area().flat(MapTab::regions).items();
    const double scale = tool->map_area().flat(MapTab::provinces).projection().value().scale;
    tool->session().selected_country.set(Country::online);
    tool->map_area().set_mode(MapMode::globe);
    tool->map_area().draw_map(MapTab::regions);
    tool->map_area().draw_map(MapTab::provinces);
    tool->map_area().draw_map(MapTab::wind);
    EXPECT_EQ(tool->map_area().flat(MapTab::regions).items(), regions);
    EXPECT_EQ(tool->map_area().flat(MapTab::provinces).projection().value().scale, scale);
    EXPECT_EQ(tool->map_area().flat(MapTab::wind).bounds().size(), 3u);
    EXPECT_TRUE(items(tool->map_area().region_canvas(), "region").isEmpty());
    EXPECT_TRUE(items(tool->map_area().region_canvas(), "city_dot").isEmpty());
    // The leave handlers never touch the polygons the globe wiped.
    tool->map_area()._on_region_leave();
    tool->map_area()._on_province_leave();
    tool->map_area()._on_region_enter("Alta Valle");
}

// Follows the particles through start and stop: showing the tab with the setting on or toggling
// starts them, a change of tab ends them at the next frame, and switching the setting off ends
// them at once. Frames are run by hand, so the checks do not wait for the timer.
TEST_F(MapsWindowTest, AnimationFillsTheWindMapAndStopsWhenTheTabChanges) {
    start_small();
    choose_and_lay_out(Country::italy);
    tool->map_area().wind_animation().animate_wind_var().set(false);
    tool->map_area().notebook()->setCurrentIndex(2);
    EXPECT_TRUE(items(tool->map_area().wind_canvas(), "particle").isEmpty());
    EXPECT_FALSE(tool->map_area().wind_animation().wind_animation_pending());

    // Only boxes well inside the canvas, so that no particle leaves it in its first step.
    tool->map_area().flat(MapTab::wind).forget_bounds("pc");
    tool->map_area().wind_animation().animate_wind_var().set(true);
    // The toggle fills the map to its full number in one go and draws an item for each record, so
    // both counts can be checked before any frame has run.
    tool->map_area().wind_animation()._toggle_wind_animation();
    EXPECT_EQ(tool->map_area().wind_animation().particles().size(), 120u);
    EXPECT_EQ(items(tool->map_area().wind_canvas(), "particle").size(),
              static_cast<qsizetype>(tool->map_area().wind_animation().particles().size()));
    ASSERT_TRUE(tool->map_area().wind_animation().wind_animation_pending());
    EXPECT_EQ(tool->map_area().wind_animation().frame_timer()->interval(), 35);
    tool->map_area().wind_animation()._animate_wind();
    tool->map_area()
        .wind_animation()
        ._toggle_wind_animation(); // running early never starts a second chain
    EXPECT_TRUE(tool->map_area().wind_animation().wind_animation_pending());

    // Leaving the tab does not clear anything by itself. The next frame sees that the map is
    // hidden, removes the particles and does not schedule another.
    tool->map_area().notebook()->setCurrentIndex(1);
    EXPECT_FALSE(tool->map_area().wind_animation().particles().empty()); // until the next frame
    tool->map_area().wind_animation()._animate_wind();
    EXPECT_TRUE(tool->map_area().wind_animation().particles().empty());
    EXPECT_TRUE(items(tool->map_area().wind_canvas(), "particle").isEmpty());
    EXPECT_FALSE(tool->map_area().wind_animation().wind_animation_pending());

    // Turning the check button off stops at once.
    tool->map_area().notebook()->setCurrentIndex(2);
    ASSERT_FALSE(tool->map_area().wind_animation().particles().empty());
    tool->map_area().wind_animation().animate_wind_var().set(false);
    tool->map_area().wind_animation()._toggle_wind_animation();
    EXPECT_TRUE(tool->map_area().wind_animation().particles().empty());
    EXPECT_TRUE(items(tool->map_area().wind_canvas(), "particle").isEmpty());
    EXPECT_FALSE(tool->map_area().wind_animation().wind_animation_pending());
}

// Gives all provinces the same peak so that each particle must have the same speed and colour,
// whichever box it started in. Then the style is changed and the shape of the items is measured
// against the particle's position.
TEST_F(MapsWindowTest, ParticlesTakeTheStyleAndThePeakOfTheirProvince) {
    start_small();
    choose_and_lay_out(Country::italy);
    // Every province at 5900 kWh: red particles moving 4.6 px per frame.
    tool->session().province_wind = {{"NO", 5900}, {"SU", 5900}, {"PC", 5900}};
    tool->map_area().notebook()->setCurrentIndex(2);
    ASSERT_FALSE(tool->map_area().wind_animation().particles().empty());
    for (const WindParticle& particle : tool->map_area().wind_animation().particles()) {
        EXPECT_DOUBLE_EQ(particle.speed, 4.6);
        EXPECT_EQ(Canvas::fill_of(particle.id), "#ff1e0f");
        EXPECT_DOUBLE_EQ(Canvas::outline_width_of(particle.id), 1.5);
    }
    // Lengths are in units of one frame's step of 4.6 px: an arrow is 4.6 px long and a trail 4.6
    // * 1.6 = 7.36 px.
    const struct {
        const char* style;
        double length; // of the item's segment, in steps; 0: a 4 px dot
    } cases[] = {{"Punti", 0}, {"Frecce", 1}, {"Scie (Flusso)", 1.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        tool->map_area().wind_animation().animate_wind_var().set(
            false); // off and on again: new particles
        // The toggle with the setting off drops the particles of the previous style, so all those
        // checked below were made after the new style was set.
        tool->map_area().wind_animation()._toggle_wind_animation();
        tool->map_area().wind_animation().animate_wind_var().set(true);
        tool->map_area().wind_animation().animation_type_var().set(c.style);
        tool->map_area().wind_animation()._toggle_wind_animation();
        ASSERT_FALSE(tool->map_area().wind_animation().particles().empty());
        for (const WindParticle& particle : tool->map_area().wind_animation().particles()) {
            const auto pts = Canvas::coords_of(particle.id);
            ASSERT_EQ(pts.size(), 2);
            if (c.length == 0) {
                // A dot is an oval centred on the particle: for x = 50 it runs from 48 to 52.
                EXPECT_NEAR(pts[1].x() - pts[0].x(), 4, 1e-9);
                EXPECT_NEAR(pts[0].x() + 2, particle.x, 1e-9);
                EXPECT_EQ(Canvas::outline_of(particle.id), "");
            } else {
                EXPECT_NEAR(QLineF(pts[0], pts[1]).length(), 4.6 * c.length, 1e-9);
                // The second point is the head and lies at the particle's position, with the tail
                // behind it. Canvas y grows downwards, so a smaller y at the head means north.
                EXPECT_NEAR(pts[1].x(), particle.x, 1e-9);
                EXPECT_NEAR(pts[1].y(), particle.y, 1e-9);
                EXPECT_LT(pts[1].y(), pts[0].y()); // heading north-east
                EXPECT_GT(pts[1].x(), pts[0].x());
            }
        }
    }
}

// Takes away in turn what the animation needs: its canvas items, the projection, the province
// boxes and at last the map file. The frames must go on being scheduled each time, as the tab is
// shown and the setting is on.
TEST_F(MapsWindowTest, AnimationWaitsForAProjectionAndRunsWithoutProvinces) {
    start_small();
    choose_and_lay_out(Country::italy);
    tool->map_area().notebook()->setCurrentIndex(2);
    // A canvas wiped behind the animation's back: the old records lose their items, the new
    // particles of the next frame get theirs.
    ASSERT_GT(tool->map_area().wind_animation().particles().size(), 20u);
    tool->map_area().wind_animation().keep_oldest(
        tool->map_area().wind_animation().particles().size() - 10); // room for new ones
    const size_t before_wipe = tool->map_area().wind_animation().particles().size();
    tool->map_area().wind_canvas()->delete_all();
    tool->map_area().wind_animation()._animate_wind();
    qsizetype with_item = 0;
    for (size_t i = 0; i < tool->map_area().wind_animation().particles().size(); ++i) {
        // Some old particles may retire during the frame, which moves later ones forward. With 110
        // kept, only the first 55 are therefore taken as survivors for certain, and these must
        // have lost their item pointers.
        if (i < before_wipe / 2) { // the survivors come first, in spawn order
            EXPECT_EQ(tool->map_area().wind_animation().particles()[i].id, nullptr);
        }
        with_item += tool->map_area().wind_animation().particles()[i].id != nullptr;
    }
    EXPECT_GT(with_item, 0);
    // Each item on the canvas belongs to a record that points to it; none may be left without an
    // owner.
    EXPECT_EQ(items(tool->map_area().wind_canvas(), "particle").size(), with_item);

    tool->map_area().flat(MapTab::wind).set_projection(std::nullopt);
    tool->map_area().wind_animation()._animate_wind();
    // Without a projection the frame draws nothing but still schedules the next, at 100 ms instead
    // of 35, so the animation picks up again once the map has been drawn.
    EXPECT_TRUE(tool->map_area().wind_animation().wind_animation_pending());
    EXPECT_EQ(tool->map_area().wind_animation().frame_timer()->interval(), 100);

    // A full drawing wipes the items, not the records: they go on moving, unseen, and retire.
    tool->map_area().draw_map(MapTab::wind);
    ASSERT_FALSE(tool->map_area().wind_animation().particles().empty());
    const size_t alive = tool->map_area().wind_animation().particles().size();
    tool->map_area().flat(MapTab::wind).clear_bounds(); // no new particles from here on
    for (const WindParticle& particle : tool->map_area().wind_animation().particles())
        EXPECT_EQ(particle.id, nullptr);
    tool->map_area().wind_animation()._animate_wind();
    EXPECT_LE(tool->map_area().wind_animation().particles().size(), alive);
    EXPECT_TRUE(items(tool->map_area().wind_canvas(), "particle").isEmpty());
    // With the frame above this makes 49. No new particles can start without bounds, so by then
    // each old one must have reached the end of its life.
    for (int frame = 0; frame < 48; ++frame)
        tool->map_area().wind_animation()._animate_wind();
    EXPECT_TRUE(tool->map_area().wind_animation().particles().empty());

    // The map file gone: "File mappa mancante", no particle, frames still every 35 ms.
    QFile::remove(QString::fromStdString(program_file("province.json")));
    tool->map_area().draw_map(MapTab::wind);
    tool->map_area().wind_animation()._animate_wind();
    EXPECT_TRUE(tool->map_area().wind_animation().particles().empty());
    EXPECT_TRUE(tool->map_area().wind_animation().wind_animation_pending());
    EXPECT_EQ(tool->map_area().wind_animation().frame_timer()->interval(), 35);
    // Real frames on the event loop keep coming.
    EXPECT_FALSE(wait_until(
        [&] { return !tool->map_area().wind_animation().wind_animation_pending(); }, 300));
}
