// The parts of the window and every connection between them, in one place; the map tabs and
// what each shows; the enlarged view and the PNG export.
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
#include "maps/flat_maps.h"
#include "maps/wind_animation.h"
#include "online/online_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace soffiora {

void WindProductionTool::make_parts() {
    maps_part = new FlatMaps(shared, w.region_canvas, w.province_canvas, w.wind_canvas, this);
    maps_part->set_current_place(vals.location.get());
    animation_part = new WindAnimation(shared, *maps_part, w.wind_canvas, this);
    estimator_part = new Estimator(shared, *online_part, this);
    // The globe lives on the region canvas for clicks, and on the shown map for drawing.
    globe_part->set_canvases(w.region_canvas, nullptr);
    push_shown_map();
}

void WindProductionTool::connect_parts() {
    // Maps: drawn at every resize and tab change; hover text; a click picks a place.
    connect(w.region_canvas, &Canvas::resized, this, [this] { draw_map(MapTab::regions); });
    connect(w.province_canvas, &Canvas::resized, this, [this] { draw_map(MapTab::provinces); });
    connect(w.wind_canvas, &Canvas::resized, this, [this] { draw_map(MapTab::wind); });
    connect(w.notebook, &QTabWidget::currentChanged, this, [this] { _on_tab_changed(); });
    connect(maps_part, &FlatMaps::hover_text_changed, w.hover_label,
            [label = w.hover_label](const QString& text) { set_label_text(label, text); });
    connect(maps_part, &FlatMaps::place_picked, this, &WindProductionTool::on_place_picked);
    connect(maps_part, &FlatMaps::wind_map_wiped, animation_part, &WindAnimation::forget_items);
    const std::pair<Canvas*, QString> maps[] = {{w.region_canvas, QStringLiteral("regions")},
                                                {w.province_canvas, QStringLiteral("provinces")},
                                                {w.wind_canvas, QStringLiteral("wind")}};
    for (const auto& [canvas, kind] : maps) {
        const QString map_type = kind;
        connect(canvas, &Canvas::released, this, [this, map_type](QPointF pos, Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                _on_canvas_click(map_type, pos);
        });
        connect(canvas, &Canvas::pressed, this, [this](QPointF pos, Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                globe_part->_on_globe_drag_start(pos);
        });
        connect(canvas, &Canvas::dragged, globe_part, &Globe::_on_globe_drag);
    }
    connect(w.province_canvas, &Canvas::wheeled, maps_part, &FlatMaps::_on_province_zoom);
    connect(w.wind_canvas, &Canvas::wheeled, maps_part, &FlatMaps::_on_wind_zoom);
    // A double-click brings the zoomed map back to its whole view.
    new DoubleClickHook(w.province_canvas->viewport(),
                        [this] { maps_part->reset_zoom(QStringLiteral("provinces")); });
    new DoubleClickHook(w.wind_canvas->viewport(),
                        [this] { maps_part->reset_zoom(QStringLiteral("wind")); });

    // Globe: arrow keys anywhere in the window; a click fills the search and looks the point up.
    new WindowArrowKeys(this, [this](int key) { globe_part->_on_globe_key(key); });
    connect(globe_part, &Globe::country_clicked, this,
            [this](const QString& name) { vals.search_text.set(name); });
    // The globe asks, the online services look the point up, the window searches their answer.
    connect(globe_part, &Globe::reverse_geocode_requested, online_part,
            &OnlineServices::_reverse_geocode_thread);
    connect(online_part, &OnlineServices::place_found, this,
            &WindProductionTool::_apply_globe_click_search);

    // Wind animation: its two controls.
    bind_check(w.animate_check, animation_part->animate_wind_var());
    // However the box is changed (click, key, an assistive tool's toggle), the particles follow.
    on_user_toggle(
        w.animate_check, [this] { animation_part->_toggle_wind_animation(); }, false);
    bind_combo(w.anim_style_combo, animation_part->animation_type_var());
    connect(w.anim_style_combo, &QComboBox::activated, animation_part,
            [this] { animation_part->_toggle_wind_animation(); });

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
        maps_part->set_current_place(label);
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
    connect(estimator_part, &Estimator::place_located, this, [this] { _plot_current_city_dot(); });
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
    connect(enlarged_part, &EnlargedView::closed, this, [this] { _on_tab_changed(); });
}

Canvas* WindProductionTool::canvas_of(MapTab tab) const {
    switch (tab) {
    case MapTab::regions:
        return w.region_canvas;
    case MapTab::provinces:
        return w.province_canvas;
    case MapTab::wind:
        return w.wind_canvas;
    }
    return nullptr;
}

std::optional<MapTab> WindProductionTool::current_map_tab() const {
    if (!w.notebook)
        return std::nullopt;
    switch (w.notebook->currentIndex()) {
    case int(MapTab::regions):
        return MapTab::regions;
    case int(MapTab::provinces):
        return MapTab::provinces;
    case int(MapTab::wind):
        return MapTab::wind;
    default:
        return std::nullopt;
    }
}

void WindProductionTool::draw_map(MapTab tab) {
    if (!maps_part)
        return;
    if (shared.online_places()) {
        if (tab == MapTab::wind)
            animation_part->forget_items(); // the globe wipes the canvas
        globe_part->_draw_3d_globe(canvas_of(tab));
        return;
    }
    switch (tab) {
    case MapTab::regions:
        maps_part->_draw_region_map();
        break;
    case MapTab::provinces:
        maps_part->_draw_province_map();
        break;
    case MapTab::wind:
        maps_part->_draw_wind_map();
        break;
    }
}

void WindProductionTool::push_shown_map() {
    const auto tab = current_map_tab();
    globe_part->set_active_canvas(tab ? canvas_of(*tab) : nullptr);
    animation_part->set_wind_shown(tab == MapTab::wind);
}

void WindProductionTool::_on_tab_changed() {
    push_shown_map();
    const auto tab = current_map_tab();
    if (!tab)
        return;
    draw_map(*tab);
    if (*tab == MapTab::wind)
        animation_part->_toggle_wind_animation();
}

void WindProductionTool::_on_canvas_click(const QString& map_type, QPointF pos) {
    if (shared.online_places())
        globe_part->_on_map_release(pos);
    else
        maps_part->_on_canvas_click(map_type, pos);
}

void WindProductionTool::_plot_current_city_dot() {
    if (!maps_part)
        return;
    maps_part->clear_city_dot();
    if (shared.online_places()) {
        if (shared.target_lat && shared.target_lon)
            globe_part->center_on(*shared.target_lat, *shared.target_lon);
        return;
    }
    maps_part->_plot_current_city_dot();
}

void WindProductionTool::on_place_picked(const QString& label, const QString& region,
                                         const QString& province) {
    shared.selected_region = region;
    shared.selected_province = province;
    if (w.reset_map_button)
        w.reset_map_button->setEnabled(true);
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
