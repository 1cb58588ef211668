// The parts of the window and every connection between them, in one place; the enlarged view
// and the PNG export.
#include "app/bind.h"
#include "app/dialogs.h"
#include "app/event_hooks.h"
#include "app/services.h"
#include "app/settings.h"
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "charts/enlarged_view.h"
#include "charts/png_export.h"
#include "estimate/estimator.h"
#include "globe/globe.h"
#include "maparea/map_area.h"
#include "maps/wind_animation.h"
#include "online/online_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace soffiora {

void WindProductionTool::make_parts() {
    map_part->set_current_place(vals.location.get());
    choose_map_mode();
    estimator_part = new Estimator(shared, *online_part, this);
}

void WindProductionTool::choose_map_mode() {
    map_part->set_mode(shared.online_places() ? MapMode::globe : MapMode::flat);
}

void WindProductionTool::connect_parts() {
    // Map area: the hover text shown; a click on a flat map picks a place; the reset of the
    // geographical filter; arrow keys anywhere in the window turn the globe.
    connect(
        map_part, &MapArea::hover_text_changed, map_part->hover_label(),
        [label = map_part->hover_label()](const QString& text) { set_label_text(label, text); });
    connect(map_part, &MapArea::place_picked, this, &WindProductionTool::on_place_picked);
    connect(map_part, &MapArea::reset_filters_requested, this,
            [this] { reset_geographical_filters(); });
    new WindowArrowKeys(this, [this](int key) { map_part->_on_map_key(key); });
    // A click on the globe fills the search; the online services look the point up, the window
    // searches their answer.
    connect(map_part, &MapArea::country_clicked, this,
            [this](const QString& name) { vals.search_text.set(name); });
    connect(map_part, &MapArea::reverse_geocode_requested, online_part,
            &OnlineServices::_reverse_geocode_thread);
    connect(online_part, &OnlineServices::place_found, this,
            &WindProductionTool::_apply_globe_click_search);

    // Wind animation: its two controls.
    WindAnimation& animation = map_part->wind_animation();
    bind_check(map_part->animate_check(), animation.animate_wind_var());
    // However the box is changed (click, key, an assistive tool's toggle), the particles follow.
    on_user_toggle(
        map_part->animate_check(), [&animation] { animation._toggle_wind_animation(); }, false);
    bind_combo(map_part->anim_style_combo(), animation.animation_type_var());
    connect(map_part->anim_style_combo(), &QComboBox::activated, &animation,
            [&animation] { animation._toggle_wind_animation(); });

    // Online services: each answer is one step here (a climate fetch's answers go to the
    // Estimator, which asked for them).
    connect(online_part, &OnlineServices::connection_changed, this,
            &WindProductionTool::_update_connection_status);
    connect(online_part, &OnlineServices::search_finished, this,
            &WindProductionTool::_finish_online_search);
    connect(online_part, &OnlineServices::flag_loaded, this,
            &WindProductionTool::_apply_flag_image);

    // The Estimator: the inputs are pushed to it as they change; the window shows what it emits.
    const auto push_inputs = [this] { estimator_part->set_inputs(estimate_inputs()); };
    vals.turbine_kw.on_change(this, [push_inputs](int) { push_inputs(); });
    vals.quantity.on_change(this, [push_inputs](const QString&) { push_inputs(); });
    // The chosen place is pushed to the maps, whose marker stands for it.
    vals.location.on_change(this, [this, push_inputs](const QString& label) {
        push_inputs();
        map_part->set_current_place(label);
    });
    vals.online_mode_var.on_change(this, [push_inputs](bool) { push_inputs(); });
    push_inputs();
    // An open ranking follows the turbine size and the quantity.
    vals.turbine_kw.on_change(this, [this](int) { follow_ranking_scope(); });
    vals.quantity.on_change(this, [this](const QString&) { follow_ranking_scope(); });
    follow_ranking_scope();
    connect(estimator_part, &Estimator::loading, this, &WindProductionTool::show_loading);
    connect(estimator_part, &Estimator::result_ready, this, &WindProductionTool::show_result);
    connect(estimator_part, &Estimator::failed, this, &WindProductionTool::show_estimate_failure);
    connect(estimator_part, &Estimator::data_source_decided, this,
            [this](bool online) { vals.online_mode_var.set(online); });
    connect(estimator_part, &Estimator::place_located, map_part,
            [this] { map_part->_plot_current_city_dot(); });
    connect(estimator_part, &Estimator::online_fetch_failed, this,
            &WindProductionTool::warn_online_fallback);

    // Enlarged view: a press on a small chart opens it; closing it redraws the shown map.
    for (const ChartRow& row : chart_rows()) {
        Canvas* canvas = canvas_of(row.kind);
        if (!canvas)
            continue; // the table opens by its own hooks
        const ChartKind kind = row.kind;
        connect(canvas, &Canvas::pressed, this, [this, kind](QPointF, Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                _open_fullscreen(kind);
        });
        new ActivateKeyHook(canvas, [this, kind] { _open_fullscreen(kind); });
    }
    connect(enlarged_part, &EnlargedView::closed, map_part,
            [this] { map_part->_on_tab_changed(); });
}

void WindProductionTool::on_place_picked(const QString& label, const QString& region,
                                         const QString& province) {
    shared.selected_region = region;
    shared.selected_province = province;
    map_part->set_filter_reset_enabled(true);
    follow_ranking_scope();
    vals.location.set(label);
    calculate();
}

void WindProductionTool::_open_fullscreen(ChartKind kind) {
    if (!enlarged_part)
        return;
    enlarged_part->_open_fullscreen(kind, vals.location.get());
    // Without a result, the enlarged picture belongs to other inputs, as the small one does.
    if (enlarged_part->active())
        set_faded(enlarged_part->component(), !exportable);
}

void WindProductionTool::_close_fullscreen() {
    if (enlarged_part)
        enlarged_part->_close_fullscreen();
}

// The canvas widget renders itself, border included, at the screen's pixel ratio: the file
// holds the chart even where another window lies over it on the screen.
void WindProductionTool::save_canvas(Canvas* canvas, const QString& default_name) {
    if (!canvas)
        return;
    const QString path =
        ask_save_file_name(this, QStringLiteral("Salva grafico PNG"), default_name,
                           QStringLiteral(".png"), QStringLiteral("Immagine PNG (*.png)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!has_png_suffix(path))
        error = QStringLiteral("il nome del file deve terminare con .png");
    else
        error = write_png(canvas->grab().toImage(), path);
    if (error.isEmpty()) {
        remember_export_folder(path);
        show_message(this, MessageKind::information, QStringLiteral("Salvato"),
                     QStringLiteral("Immagine salvata con successo!"));
    } else
        show_message(this, MessageKind::error, QStringLiteral("Errore"),
                     QStringLiteral("Impossibile salvare l'immagine: %1").arg(error));
}

} // namespace soffiora
