// The parts of the window and every connection between them, in one place; the theme and the
// PNG export.
#include "app/info_dialog.h"
#include "app/settings.h"
#include "app/wind_production_tool.h"
#include "charts/png_export.h"
#include "estimate/chart_image.h"
#include "estimate/comparison_list.h"
#include "estimate/estimator.h"
#include "globe/globe.h"
#include "maparea/map_area.h"
#include "online/online_services.h"
#include "panels/analysis_panel.h"
#include "panels/dialogs.h"
#include "panels/event_hooks.h"
#include "panels/grid_weights.h"
#include "panels/input_panel.h"
#include "panels/notice.h"
#include "panels/place_controller.h"
#include "panels/theme.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>

namespace soffiora {

void WindProductionTool::_build_ui(const QStringList& location_names) {
    auto* root = new QWidget(this);
    root->setObjectName(QStringLiteral("root"));
    auto* root_grid = new QGridLayout(root);
    root_grid->setContentsMargins(18, 18, 18, 18);
    root_grid->setSpacing(0);
    root_grid->setRowStretch(0, 1);
    new GridWeights(root, root_grid, {6, 5});
    setCentralWidget(root);

    const auto online_flag = places_part->flags().find(Country::online);
    inputs_part =
        new InputPanel(shared, logo_image,
                       online_flag != places_part->flags().end() ? online_flag->second : QImage(),
                       location_names, root);
    root_grid->addWidget(inputs_part, 0, 0);
    map_part = new MapArea(shared, *globe_part, root);
    analysis_part = new AnalysisPanel(shared, map_part, map_part->hover_row(), root);
    root_grid->addWidget(analysis_part, 0, 1);
    notice_part = new Notice(root);
    announcer_part = new Announcer(root);
    make_parts();
    connect_parts();
    make_shortcuts();
    new ReturnClicksButtons(this);

    // Opens in the theme in force (dark): the canvases take its backgrounds.
    apply_theme(shared.current_theme);
}

void WindProductionTool::make_parts() {
    map_part->set_current_place(shared.location.get());
    choose_map_mode();
    climate_part = new WeatherSiteClimate(*online_part, this);
    estimator_part = new Estimator(shared, *climate_part, this);
    comparison_part = new ComparisonList(this);
}

void WindProductionTool::choose_map_mode() {
    map_part->set_mode(shared.online_places() ? MapMode::globe : MapMode::flat);
}

void WindProductionTool::connect_parts() {
    // Map area (which binds its own controls and hover text): a click on a flat map picks a
    // place; the reset of the geographical filter; arrow keys anywhere in the window turn the
    // globe.
    connect(map_part, &MapArea::place_picked, places_part, &PlaceController::pick_place);
    connect(map_part, &MapArea::reset_filters_requested, this,
            [this] { reset_geographical_filters(); });
    new WindowArrowKeys(this, [this](int key) { map_part->_on_map_key(key); });
    // A click on the globe fills the search; the online services look the point up, the window
    // searches their answer.
    connect(map_part, &MapArea::country_clicked, inputs_part, &InputPanel::set_search_text);
    connect(map_part, &MapArea::reverse_geocode_requested, online_part,
            &OnlineServices::_reverse_geocode_thread);
    connect(online_part, &OnlineServices::place_found, this,
            &WindProductionTool::_apply_globe_click_search);

    // Online services: each answer is one step here (a climate fetch's answers go to the
    // Estimator, which asked for them).
    connect(online_part, &OnlineServices::connection_changed, this,
            &WindProductionTool::_update_connection_status);
    connect(online_part, &OnlineServices::search_finished, this,
            &WindProductionTool::_finish_online_search);
    connect(online_part, &OnlineServices::flag_loaded, this,
            &WindProductionTool::_apply_flag_image);

    // The place selection: the country, the filter, the search and the place, shown on the
    // input panel and the maps, and calculated.
    connect(inputs_part, &InputPanel::country_chosen, places_part, &PlaceController::apply_country);
    connect(inputs_part, &InputPanel::search_edited, places_part,
            [this] { places_part->filter_places(inputs_part->search_text()); });
    connect(places_part, &PlaceController::flag_shown, inputs_part, &InputPanel::show_flag);
    connect(places_part, &PlaceController::country_shown, map_part, [this](Country country) {
        choose_map_mode();
        const CountryRow& files = country_row(country);
        map_part->set_map_files(
            files.regioni.isEmpty() ? std::nullopt : std::optional<QString>(files.regioni),
            files.province.isEmpty() ? std::nullopt : std::optional<QString>(files.province));
    });
    connect(places_part, &PlaceController::country_ready, map_part, [this] {
        for (const MapTab tab : MAP_TABS)
            map_part->draw_map(tab);
    });
    connect(places_part, &PlaceController::places_listed, inputs_part, &InputPanel::show_places);
    connect(places_part, &PlaceController::search_running_listed, inputs_part,
            &InputPanel::show_places_while);
    connect(places_part, &PlaceController::search_text_cleared, inputs_part,
            [this] { inputs_part->set_search_text(QString()); });
    connect(places_part, &PlaceController::filter_reset_offered, map_part,
            &MapArea::set_filter_reset_enabled);
    connect(places_part, &PlaceController::filter_cleared, map_part, &MapArea::reset_hover);
    connect(places_part, &PlaceController::filter_changed, this,
            [this] { follow_ranking_scope(); });
    connect(places_part, &PlaceController::nothing_found, this,
            &WindProductionTool::show_nothing_found);
    connect(places_part, &PlaceController::calculate_asked, this, &WindProductionTool::calculate);

    // The input panel: what the user asks for.
    connect(inputs_part, &InputPanel::calculate_asked, this, &WindProductionTool::calculate);
    connect(inputs_part, &InputPanel::search_asked, this,
            [this] { _perform_online_location_search(); });
    connect(inputs_part, &InputPanel::copy_result_asked, this, &WindProductionTool::copy_result);
    connect(inputs_part, &InputPanel::ranking_asked, this, &WindProductionTool::open_ranking);
    connect(inputs_part, &InputPanel::info_asked, this, &WindProductionTool::show_info);
    connect(inputs_part, &InputPanel::theme_asked, this, &WindProductionTool::apply_theme);
    // A language chosen is applied at once: every part says its texts again (LanguageChange).
    connect(inputs_part, &InputPanel::language_asked, this, [](Language language) {
        if (language != current_language())
            apply_language(language);
    });
    // What the result box says is spoken once it stands still.
    connect(inputs_part, &InputPanel::result_changed, announcer_part, &Announcer::result_shown);

    // The analysis panel: the copy, the exports and the PNG saves of the shown result; closing
    // the enlarged view redraws the shown map.
    connect(analysis_part, &AnalysisPanel::copy_table_asked, this,
            &WindProductionTool::copy_table_data);
    connect(analysis_part, &AnalysisPanel::copy_cells_asked, this,
            &WindProductionTool::copy_table_cells);
    connect(analysis_part, &AnalysisPanel::export_pdf_asked, this,
            &WindProductionTool::export_report_pdf);
    connect(analysis_part, &AnalysisPanel::export_csv_asked, this, &WindProductionTool::export_csv);
    connect(analysis_part, &AnalysisPanel::save_chart_asked, this,
            &WindProductionTool::save_canvas);
    connect_comparison();
    connect(analysis_part, &AnalysisPanel::enlarged_closed, map_part,
            [this] { map_part->_on_tab_changed(); });

    // The Estimator: the inputs are pushed to it as they change; the window shows what it emits.
    const auto push_inputs = [this] { estimator_part->set_inputs(inputs_part->estimate_inputs()); };
    connect(inputs_part, &InputPanel::turbine_kw_changed, this, push_inputs);
    connect(inputs_part, &InputPanel::quantity_changed, this, push_inputs);
    // The chosen place is pushed to the maps, whose marker stands for it.
    shared.location.on_change(this, [this, push_inputs](const QString& label) {
        push_inputs();
        map_part->set_current_place(label);
    });
    connect(inputs_part, &InputPanel::online_mode_changed, this, push_inputs);
    push_inputs();
    // An open ranking follows the turbine size and the quantity.
    connect(inputs_part, &InputPanel::turbine_kw_changed, this, [this] { follow_ranking_scope(); });
    connect(inputs_part, &InputPanel::quantity_changed, this, [this] { follow_ranking_scope(); });
    follow_ranking_scope();
    connect(estimator_part, &Estimator::loading, this, &WindProductionTool::show_loading);
    connect(estimator_part, &Estimator::result_ready, this, &WindProductionTool::show_result);
    connect(estimator_part, &Estimator::failed, this, &WindProductionTool::show_estimate_failure);
    connect(estimator_part, &Estimator::data_source_decided, inputs_part,
            &InputPanel::set_data_source);
    // The globe keeps the located place as its marker; the maps then show the current place.
    connect(estimator_part, &Estimator::place_located, map_part,
            [this](const QString&, std::optional<double> lat, std::optional<double> lon,
                   const QString& name) {
                globe_part->set_marker(lat, lon, name);
                map_part->_plot_current_city_dot();
            });
    connect(estimator_part, &Estimator::country_flag_wanted, online_part,
            &OnlineServices::load_country_flag_async);
    connect(estimator_part, &Estimator::online_fetch_failed, this,
            &WindProductionTool::warn_online_fallback);
}

void WindProductionTool::toggle_theme() {
    apply_theme(other_theme(shared.current_theme));
}

void WindProductionTool::apply_theme(Theme theme) {
    shared.current_theme = theme;
    apply_application_theme(theme == Theme::dark);
    if (!inputs_part)
        return;
    inputs_part->show_theme(theme);
    map_part->set_map_background(theme == Theme::dark ? QStringLiteral("#1e1e1e")
                                                      : QStringLiteral("#f4f9fc"));
    analysis_part->apply_theme(theme);
    if (startup_done)
        remember_value(setting::THEME, theme_setting(theme));
}

void WindProductionTool::save_canvas(ChartKind kind) {
    // The chart of the shown result, as the enlarged view draws it, with its title, the place,
    // the inputs and the legend: not the thumbnail on the panel.
    if (!chart_row(kind).picture || !exportable)
        return;
    const ReportData shown =
        *exportable; // a result landing while the dialog is open changes nothing
    const Theme theme = shared.current_theme;
    const QString path =
        ask_save_file_name(this, tr("Salva grafico PNG"), chart_file_name(kind, shown),
                           QStringLiteral(".png"), tr("Immagine PNG (*.png)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!has_png_suffix(path))
        error = tr("il nome del file deve terminare con .png");
    else
        error = write_png(chart_image(kind, shown, theme), path);
    if (error.isEmpty()) {
        remember_export_folder(path);
        // The box keeps its sentence; the notice under it names the file.
        notice_part->show_notice(tr("Immagine salvata: %1").arg(QDir::toNativeSeparators(path)));
        show_message(this, MessageKind::information, tr("Salvato"),
                     tr("Immagine salvata con successo!"));
    } else
        show_message(this, MessageKind::error, tr("Errore"),
                     tr("Impossibile salvare l'immagine: %1").arg(error));
}

void WindProductionTool::show_info() {
    if (info_dialog) {
        // Already open (it holds the input grab, so only a direct call gets here).
        info_dialog->raise();
        info_dialog->activateWindow();
        return;
    }
    auto* dialog = new InfoDialog(this);
    info_dialog = dialog;
    connect(dialog, &QObject::destroyed, this, [this, dialog] {
        if (info_dialog == dialog)
            info_dialog = nullptr;
    });
    dialog->show();
}

} // namespace soffiora
