// The window's side of an estimate: it hands the inputs to the Estimator and shows what it emits
// (the loading texts, a result, offline, online or the offline fall-back, or an input error)
// through one path; and the online search that fills the online places.
#include "app/bind.h"
#include "app/dialogs.h"
#include "app/offline_choices.h"
#include "app/services.h"
#include "app/shell_rules.h"
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "canvas/fonts.h"
#include "charts/chart_geometry.h"
#include "charts/enlarged_view.h"
#include "charts/wind_table.h"
#include "estimate/estimate_rules.h"
#include "estimate/estimator.h"
#include "globe/globe.h"
#include "online/climate_fetch.h"
#include "online/endpoints.h"
#include "online/online_services.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

#include <initializer_list>

namespace soffiora {

EstimateInputs WindProductionTool::estimate_inputs() const {
    return {vals.turbine_kw.get(), vals.quantity.get(), vals.online_mode_var.get()};
}

void WindProductionTool::calculate() {
    estimator_part->set_inputs(estimate_inputs());
    estimator_part->calculate();
}

void WindProductionTool::show_result(const ReportData& shown) {
    fill_table(w.wind_table, wind_table_rows(shown.distribution));
    for (const ChartRow& row : chart_rows())
        draw_chart(canvas_of(row.kind), row.kind, row.small_size.width(), row.small_size.height(),
                   {shown.distribution, shown.rose, shown.solar}, shared.current_theme);

    vals.pv_details_text.set(shown.pv_details);
    vals.pv_result_text.set(shown.pv_result);
    vals.details_text.set(shown.details);
    vals.result_text.set(shown.result);
    set_exportable_result(shown);

    if (enlarged_part && enlarged_part->active())
        enlarged_part->_redraw_fullscreen_component(shown.distribution, shown.rose);
}

void WindProductionTool::show_estimate_failure(const QString& message) {
    set_exportable_result(std::nullopt);
    // Without a table, what kept its files from being read (found at start-up) follows.
    vals.result_text.set(message == NO_DATA_MESSAGE ? message + table_problem : message);
}

void WindProductionTool::warn_online_fallback() {
    show_message(this, MessageKind::warning, QStringLiteral("Errore Connessione"),
                 QStringLiteral("Impossibile connettersi a Meteoblue per scaricare i dati reali.\n"
                                "Il programma utilizzerà le stime climatologiche offline."));
}

// --- Online ---

void show_loading_row(QTableWidget* table) {
    QStringList row{FETCH_LOADING_ROW};
    for (int m = 0; m < 12; ++m)
        row << QString();
    fill_table(table, {row});
}

void show_loading_chart(Canvas* canvas) {
    if (!canvas)
        return;
    canvas->delete_all();
    canvas->create_text(QPointF(125, 90), FETCH_LOADING_CHART, Anchor::center, segoe_ui(9, true),
                        QStringLiteral("#888888"), {QStringLiteral("loading")});
}

void WindProductionTool::show_loading() {
    set_exportable_result(std::nullopt);
    show_loading_row(w.wind_table);
    vals.result_text.set(FETCH_LOADING_RESULT);
    vals.details_text.set(FETCH_LOADING_DETAILS);
    show_loading_chart(w.wind_chart_canvas);
    show_loading_chart(w.rose_canvas);
    // These show the loading texts, no figures: drawn plainly.
    for (QWidget* part : std::initializer_list<QWidget*>{w.details_label, w.wind_table,
                                                         w.wind_chart_canvas, w.rose_canvas})
        set_faded(part, false);
}

void WindProductionTool::_perform_online_location_search(std::optional<double> lat_click,
                                                         std::optional<double> lon_click) {
    if (!shared.online_places())
        return;
    if (offline_only()) {
        show_message(this, MessageKind::information, QStringLiteral("Ricerca"),
                     OFFLINE_SEARCH_TEXT);
        return;
    }
    const QString query = vals.search_text.get().trimmed();
    if (query.toUcs4().size() < 3) {
        show_message(this, MessageKind::warning, QStringLiteral("Ricerca"),
                     QStringLiteral("Digita almeno 3 caratteri per cercare online."));
        return;
    }
    vals.location.set(SEARCH_RUNNING_LOCATION);
    if (w.location_combo)
        set_combo_values(w.location_combo, {SEARCH_RUNNING_ENTRY}, vals.location.get());
    online_part->search(query, lat_click, lon_click);
}

void WindProductionTool::_finish_online_search(const QString& query, const SearchOutcome& outcome) {
    switch (outcome.kind) {
    case SearchOutcome::Kind::found:
        // Table and entries are replaced together, so they always belong to one search.
        shared.online_locations = outcome.table.table;
        _apply_search_results(outcome.table.labels);
        break;
    case SearchOutcome::Kind::nothing:
        vals.location.set(QString());
        show_message(this, MessageKind::information, QStringLiteral("Ricerca"),
                     QStringLiteral("Nessun comune trovato per '%1'.").arg(query));
        break;
    case SearchOutcome::Kind::failed:
        vals.location.set(QString());
        show_message(
            this, MessageKind::error, QStringLiteral("Errore Ricerca"),
            QStringLiteral("Impossibile collegarsi al server Meteoblue: %1").arg(outcome.error));
        break;
    }
}

void WindProductionTool::_apply_search_results(const QStringList& labels) {
    vals.location.set(labels.isEmpty() ? QString() : labels.constFirst());
    if (w.location_combo)
        set_combo_values(w.location_combo, labels, vals.location.get());
    if (!labels.isEmpty())
        calculate();
}

void WindProductionTool::_apply_globe_click_search(const QString& query, double lat, double lon) {
    vals.search_text.set(query);
    _perform_online_location_search(lat, lon);
}

void WindProductionTool::_apply_flag_image(const QImage& image) {
    if (image.isNull())
        return;
    current_online_flag = image;
    if (w.flag_label)
        w.flag_label->setPixmap(QPixmap::fromImage(current_online_flag));
}

} // namespace soffiora
