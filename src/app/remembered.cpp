// Settings that last between runs: the window's state read from the settings file at start and
// applied as the user would have made it, and each item written when it changes.
#include "app/settings.h"
#include "app/wind_production_tool.h"
#include "estimate/estimate_rules.h"
#include "maparea/map_area.h"
#include "maps/wind_animation.h"
#include "online/debug_log.h"
#include "online/endpoints.h"
#include "online/search_results.h"
#include "panels/analysis_panel.h"
#include "panels/bind.h"
#include "panels/input_panel.h"
#include "panels/place_controller.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace soffiora {

namespace {

void log_settings(const QString& message) {
    log_msg(debug_log_path(), QStringLiteral("settings"), message);
}

// Writes the window's place and size a moment after it stops moving or resizing, and at once
// when it closes.
class GeometryKeeper : public QObject {
public:
    explicit GeometryKeeper(QWidget* window) : QObject(window), window_(window) {
        timer_.setSingleShot(true);
        timer_.setInterval(400);
        connect(&timer_, &QTimer::timeout, this, [this] { save(); });
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (window_->isVisible())
                timer_.start();
            break;
        case QEvent::Close:
            save();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void save() {
        timer_.stop();
        if (window_->isVisible())
            remember_window_geometry(window_->normalGeometry(), window_->isMaximized());
    }
    QWidget* window_;
    QTimer timer_;
};

} // namespace

std::optional<SavedPlace> WindProductionTool::saved_place() const {
    return saved_place_of(shared.location.get(), shared.place_table(), shared.online_places());
}

bool WindProductionTool::restore_settings(const RememberedState& s) {
    apply_remembered_language(s);
    inputs_part->show_language(current_language());
    // The view and the inputs first: none of them calculates by itself.
    if (s.theme && *s.theme != shared.current_theme)
        apply_theme(*s.theme);
    WindAnimation& animation = map_part->wind_animation();
    if (s.animation_style && map_part->anim_style_combo()->findData(*s.animation_style) >= 0)
        animation.animation_type_var().set(*s.animation_style);
    if (s.animation_on)
        animation.animate_wind_var().set(*s.animation_on);
    if (s.analysis_tab)
        analysis_part->show_tab(*s.analysis_tab);
    if (s.turbine_kw)
        inputs_part->set_turbine_kw(*s.turbine_kw);
    if (s.quantity)
        inputs_part->set_quantity(*s.quantity);

    // The country and its place, as the user would choose them; the online data source only
    // where the network may be used.
    bool calculated = false;
    const bool may_download = !offline_only();
    if (s.country && *s.country != Country::online) {
        const bool place_fits =
            s.place && !s.place->online && places_part->fits_country(s.place->label, *s.country);
        if (s.place && !place_fits) {
            // The table changed under the saved place: the first start's state.
            log_settings(QStringLiteral("the saved place '%1' is no longer in the table of %2")
                             .arg(s.place->label, country_row(*s.country).name));
        } else {
            places_part->choose_country(*s.country);
            calculated = true;
            if (s.source == DataSource::online_climate && may_download)
                inputs_part->set_data_source(DataSource::online_climate);
            if (s.place)
                places_part->choose_table_place(s.place->label);
        }
    } else if (s.country && s.place && s.place->online && may_download) {
        // An online place is downloaded again, as a new choice of it would be.
        places_part->restore_online_place(s.place->label, online_place_record(*s.place));
        calculated = true;
    }

    // The map tab once the country has its tabs.
    if (s.map_tab)
        map_part->show_tab(*s.map_tab);
    return calculated;
}

void WindProductionTool::keep_settings() {
    // The place and its country are saved together, whichever of them changed: a place found
    // by a search in the country shown at start (never chosen in "Nazione") comes back with it.
    const auto save_place = [this] {
        remember_value(setting::COUNTRY, country_row(shared.selected_country.get()).settings_id);
        remember_place(saved_place());
    };
    shared.selected_country.on_change(this, [save_place](Country) { save_place(); });
    shared.location.on_change(this, [save_place](const QString&) { save_place(); });
    connect(inputs_part, &InputPanel::online_mode_changed, this, [](bool online) {
        remember_value(setting::ONLINE_DATA,
                       online ? QStringLiteral("true") : QStringLiteral("false"));
    });
    connect(inputs_part, &InputPanel::turbine_kw_changed, this,
            [](int kw) { remember_value(setting::TURBINE_KW, QString::number(kw)); });
    connect(inputs_part, &InputPanel::quantity_changed, this, [](const QString& q) {
        if (parse_quantity(q))
            remember_value(setting::QUANTITY, q);
    });
    map_part->wind_animation().animate_wind_var().on_change(this, [](bool on) {
        remember_value(setting::ANIMATION_ON,
                       on ? QStringLiteral("true") : QStringLiteral("false"));
    });
    connect(inputs_part, &InputPanel::language_asked, this,
            [](Language language) { remember_value(setting::LANGUAGE, language_code(language)); });
    map_part->wind_animation().animation_type_var().on_change(
        this, [](const QString& style) { remember_value(setting::ANIMATION_STYLE, style); });
    connect(map_part, &MapArea::shown_map_changed, this,
            [](MapTab tab) { remember_value(setting::MAP_TAB, map_tab_name(tab)); });
    connect(analysis_part, &AnalysisPanel::tab_changed, this, [](AnalysisTab tab) {
        remember_value(setting::ANALYSIS_TAB, analysis_tab_setting(tab));
    });
    new GeometryKeeper(this);
}

} // namespace soffiora
