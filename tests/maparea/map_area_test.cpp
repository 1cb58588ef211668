// The map area built alone, without the window: its notebook, the view each tab shows in each
// mode, and what it says through its signals.
#include "canvas/canvas.h"
#include "common/test_support.h"
#include "globe/globe.h"
#include "globe/globe_geometry.h"
#include "maparea/map_area.h"
#include "maparea/map_fixtures.h"
#include "maps/flat_map.h"
#include "maps/map_style.h"
#include "maps/projection.h"
#include "maps/wind_animation.h"
#include "online/world_data.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsItem>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace soffiora {
namespace {

using testing::fixture;

class MapAreaTest : public ::testing::Test {
protected:
    MapAreaTest() {
        session.selected_country.set(Country::italy);
        session.locations = testing::small_table();
        session.province_wind = province_peaks(session.locations, [](const auto&) { return true; });
        globe.set_outlines(read_world_file(fixture(QStringLiteral("globe/two_countries.json"))));
        area.set_map_files(fixture(QStringLiteral("maps/regions_small.json")),
                           fixture(QStringLiteral("maps/provinces_small.json")));
        // Laid out as on the screen: each canvas takes its size from the notebook's.
        area.resize(460, 380);
        area.show();
        // A tab's page is laid out once it has been shown.
        for (const MapTab tab : {MapTab::provinces, MapTab::wind, MapTab::regions}) {
            area.show_tab(tab);
            EXPECT_TRUE(
                testing::wait_until([this, tab] { return area.canvas(tab)->width() > 300; }));
        }
    }
    ~MapAreaTest() override {
        if (globe.rotation_timer())
            globe.rotation_timer()->stop();
    }
    void draw_all() {
        for (const MapTab tab : MAP_TABS)
            area.draw_map(tab);
    }
    // Where the marker of the current place stands on a canvas, if it is there.
    static std::optional<QPointF> marker_on(const Canvas* canvas) {
        const auto dots = canvas->find_withtag(QStringLiteral("city_dot"));
        if (dots.isEmpty())
            return std::nullopt;
        return dots.front()->sceneBoundingRect().center();
    }
    QStringList tab_texts() const {
        QStringList texts;
        for (int i = 0; i < area.notebook()->count(); ++i)
            texts << area.notebook()->tabText(i);
        return texts;
    }

    Session session;
    Globe globe{session};
    MapArea area{session, globe};
};

TEST_F(MapAreaTest, AClickOnAFlatMapPicksTheNearestPlaceAndShowsTheSelection) {
    draw_all();
    QSignalSpy picked(&area, &MapArea::place_picked);
    QSignalSpy hover(&area, &MapArea::hover_text_changed);
    const ProjectionParams p = area.flat(MapTab::provinces).projection().value();
    // Near Gamma (17.5, 47.5): the nearest place of the whole table, whichever map is clicked.
    Q_EMIT area.province_canvas()->released(project(p, 17.4, 47.3), Qt::LeftButton);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0][0].toString(), QStringLiteral("Gamma (NO)"));
    EXPECT_EQ(picked[0][1].toString(), QStringLiteral("Isole"));
    EXPECT_EQ(picked[0][2].toString(), QStringLiteral("NO"));
    // Another button picks nothing.
    Q_EMIT area.province_canvas()->released(project(p, 17.4, 47.3), Qt::RightButton);
    EXPECT_EQ(picked.size(), 1);

    // The hover line, said once per change.
    area._on_region_enter(QStringLiteral("Isole"));
    ASSERT_FALSE(hover.isEmpty());
    EXPECT_EQ(area.hover_text(), region_hover_text(QStringLiteral("Isole")));
    const auto said = hover.size();
    area._on_region_enter(QStringLiteral("Isole"));
    EXPECT_EQ(hover.size(), said);
    area.reset_hover();
    EXPECT_EQ(area.hover_text(), HOVER_DEFAULT_TEXT);

    QSignalSpy reset(&area, &MapArea::reset_filters_requested);
    area.set_filter_reset_enabled(true);
    area.reset_map_button()->click();
    EXPECT_EQ(reset.size(), 1);
}

// The map area binds its own controls: the wind animation's check box and style drop-down show
// and set the animation's values, and the hover label shows the hover text.
TEST_F(MapAreaTest, ItsControlsAreBoundToTheAnimationAndItsLabelToTheHoverText) {
    WindAnimation& wind = area.wind_animation();
    wind.animate_wind_var().set(false);
    EXPECT_FALSE(area.animate_check()->isChecked());
    area.animate_check()->click();
    EXPECT_TRUE(wind.animate_wind_var().get());

    wind.animation_type_var().set(QStringLiteral("Frecce"));
    EXPECT_EQ(area.anim_style_combo()->currentText(), QStringLiteral("Frecce"));
    const int dots = area.anim_style_combo()->findText(QStringLiteral("Punti"));
    ASSERT_GE(dots, 0);
    area.anim_style_combo()->setCurrentIndex(dots);
    Q_EMIT area.anim_style_combo()->activated(dots);
    EXPECT_EQ(wind.animation_type_var().get(), QStringLiteral("Punti"));

    area._on_region_enter(QStringLiteral("Isole"));
    EXPECT_EQ(area.hover_label()->text(), region_hover_text(QStringLiteral("Isole")));
    area.reset_hover();
    EXPECT_EQ(area.hover_label()->text(), HOVER_DEFAULT_TEXT);
}

TEST_F(MapAreaTest, TheMarkerFollowsTheCurrentPlaceOnEveryFlatMap) {
    draw_all();
    for (const MapTab tab : MAP_TABS)
        EXPECT_FALSE(marker_on(area.canvas(tab))) << int(tab);
    for (const QString& label : {QStringLiteral("Alfa (NO)"), QStringLiteral("Gamma (NO)")}) {
        SCOPED_TRACE(label.toStdString());
        area.set_current_place(label);
        area._plot_current_city_dot();
        const LocationRecord& place = session.locations.at(label.toStdString());
        for (const MapTab tab : MAP_TABS) {
            const auto at = marker_on(area.canvas(tab));
            ASSERT_TRUE(at) << int(tab);
            const QPointF expected =
                project(area.flat(tab).projection().value(), *place.longitude, *place.latitude);
            EXPECT_NEAR(at->x(), expected.x(), 0.5) << int(tab);
            EXPECT_NEAR(at->y(), expected.y(), 0.5) << int(tab);
        }
    }
    // A place the table does not hold has no marker.
    area.set_current_place(QStringLiteral("Nessuna"));
    area._plot_current_city_dot();
    for (const MapTab tab : MAP_TABS)
        EXPECT_FALSE(marker_on(area.canvas(tab))) << int(tab);
}

TEST_F(MapAreaTest, TheGlobeModeShowsTheGlobeAloneAndHearsItsClicks) {
    ASSERT_EQ(tab_texts(), (QStringList{"Mappa Regioni", "Mappa Province", "Mappa del Vento"}));
    session.selected_country.set(Country::online);
    area.set_mode(MapMode::globe);
    EXPECT_EQ(tab_texts(), QStringList{"Mappa Regioni"});
    EXPECT_EQ(area.view_of(MapTab::regions), static_cast<MapView*>(&globe));
    EXPECT_EQ(area.view_of(MapTab::provinces), nullptr);
    EXPECT_EQ(globe.shown_canvas(), area.region_canvas());
    // The particles' next frame is their last.
    area.wind_animation()._animate_wind();
    EXPECT_FALSE(area.wind_animation().wind_animation_pending());

    area.draw_map(MapTab::regions);
    EXPECT_FALSE(area.region_canvas()->find_withtag(QStringLiteral("globe")).isEmpty());
    EXPECT_TRUE(area.region_canvas()->find_withtag(QStringLiteral("region")).isEmpty());

    // The current place: the globe turns to face the target.
    globe.set_marker(42, 12.5, QStringLiteral("Roma"));
    area._plot_current_city_dot();
    EXPECT_DOUBLE_EQ(globe.center_lat(), 42 * DEG);
    EXPECT_DOUBLE_EQ(globe.center_lon(), 12.5 * DEG);

    // An arrow key turns it; a click on a country names it and asks for the point's place.
    area._on_map_key(Qt::Key_Left);
    EXPECT_NE(globe.center_lon(), 12.5 * DEG);
    globe.set_center(42 * DEG, 12.5 * DEG);
    QSignalSpy country(&area, &MapArea::country_clicked);
    QSignalSpy lookup(&area, &MapArea::reverse_geocode_requested);
    QSignalSpy picked(&area, &MapArea::place_picked);
    const GlobeViewport view{double(area.region_canvas()->canvas_width()),
                             double(area.region_canvas()->canvas_height()), globe.center_lat(),
                             globe.center_lon()};
    const ProjectedPoint rome = globe_project(view, 42 * DEG, 12.5 * DEG);
    Q_EMIT area.region_canvas()->pressed(QPointF(rome.x, rome.y), Qt::LeftButton);
    Q_EMIT area.region_canvas()->released(QPointF(rome.x, rome.y), Qt::LeftButton);
    ASSERT_EQ(country.size(), 1);
    EXPECT_EQ(country[0][0].toString(), QStringLiteral("Italia"));
    ASSERT_EQ(lookup.size(), 1);
    EXPECT_NEAR(lookup[0][0].toDouble(), 42, 0.5);
    EXPECT_TRUE(picked.isEmpty());

    // Back to the flat maps: the tabs return in their places, the globe is shown nowhere and
    // no longer hears the keys.
    session.selected_country.set(Country::italy);
    area.set_mode(MapMode::flat);
    EXPECT_EQ(tab_texts(), (QStringList{"Mappa Regioni", "Mappa Province", "Mappa del Vento"}));
    for (const MapTab tab : MAP_TABS)
        EXPECT_EQ(area.notebook()->tabToolTip(int(tab)), map_tab_tip(tab));
    EXPECT_EQ(globe.shown_canvas(), nullptr);
    const double lon = globe.center_lon();
    area._on_map_key(Qt::Key_Left);
    EXPECT_EQ(globe.center_lon(), lon);
    area.draw_map(MapTab::regions);
    EXPECT_TRUE(area.region_canvas()->find_withtag(QStringLiteral("globe")).isEmpty());
    EXPECT_FALSE(area.region_canvas()->find_withtag(QStringLiteral("region")).isEmpty());
}

TEST_F(MapAreaTest, TheWindAnimationRunsOnTheWindTabOfTheFlatMapsOnly) {
    draw_all();
    QSignalSpy shown(&area, &MapArea::shown_map_changed);
    ASSERT_TRUE(area.show_tab(MapTab::wind));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0][0].value<MapTab>(), MapTab::wind);
    EXPECT_TRUE(area.wind_animation().wind_animation_pending());
    area.show_tab(MapTab::regions);
    area.wind_animation()._animate_wind();
    EXPECT_FALSE(area.wind_animation().wind_animation_pending());

    area.set_mode(MapMode::globe);
    EXPECT_FALSE(area.show_tab(MapTab::wind));
    EXPECT_EQ(area.current_map_tab(), MapTab::regions);
}

} // namespace
} // namespace soffiora
