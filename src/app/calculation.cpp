// The window's side of an estimate: it hands the inputs to the Estimator and shows what it emits
// (the loading texts, a result, offline, online or the offline fall-back, or an input error)
// through one path; and the online search that fills the online places.
#include "app/offline_choices.h"
#include "app/wind_production_tool.h"
#include "estimate/estimate_rules.h"
#include "estimate/estimator.h"
#include "globe/globe.h"
#include "online/climate_fetch.h"
#include "online/endpoints.h"
#include "online/online_services.h"
#include "panels/analysis_panel.h"
#include "panels/dialogs.h"
#include "panels/input_panel.h"
#include "panels/place_controller.h"

#include <QEvent>

namespace soffiora {

void WindProductionTool::calculate() {
    estimator_part->set_inputs(inputs_part->estimate_inputs());
    estimator_part->calculate();
}

void WindProductionTool::show_result(const ReportData& shown) {
    message_again = nullptr;
    analysis_part->show_result(shown);
    inputs_part->show_texts(shown.result, shown.details);
    inputs_part->set_figures_current(true);
    exportable = shown;
}

void WindProductionTool::show_no_result() {
    exportable.reset();
    inputs_part->set_figures_current(false);
    analysis_part->show_no_result();
}

void WindProductionTool::show_estimate_failure(Problem problem) {
    show_no_result();
    message_again = [this, problem] {
        // Without a table, what kept its files from being read (found at start-up) follows.
        // A table that is there but gives no place is said to be empty, not missing.
        if (problem == Problem::no_data)
            inputs_part->show_message(problem_text(table_empty ? Problem::empty_data : problem) +
                                      table_problem);
        else
            inputs_part->show_message(problem_text(problem));
    };
    message_again();
}

void WindProductionTool::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Tool produzione turbine eoliche"));
        // Once the panels stand: the result shown is worded again from its own figures (no
        // new estimate), and so is what the exports write; a message standing for no result is
        // said again.
        if (exportable) {
            exportable = reworded(*exportable);
            inputs_part->show_texts(exportable->result, exportable->details);
        } else if (message_again)
            message_again();
        places_part->list_hint_again();
        // The comparison's headings and figures are written again from its kept places.
        if (comparison_part && analysis_part)
            show_comparison();
    }
    QMainWindow::changeEvent(event);
}

void WindProductionTool::warn_online_fallback(bool unusable_data) {
    if (unusable_data)
        show_message(this, MessageKind::warning, unusable_data_title(), unusable_data_text());
    else
        show_message(this, MessageKind::warning, tr("Errore Connessione"),
                     tr("Impossibile connettersi a Meteoblue per scaricare i dati reali.\n"
                        "Il programma utilizzerà le stime climatologiche offline."));
}

// --- Online ---

void WindProductionTool::show_loading() {
    show_no_result();
    analysis_part->show_loading();
    message_again = [this] { inputs_part->show_loading(); };
    inputs_part->show_loading();
    // The details show the loading text, no figures: drawn plainly.
    inputs_part->set_figures_current(true);
}

void WindProductionTool::_perform_online_location_search(std::optional<double> lat_click,
                                                         std::optional<double> lon_click) {
    if (!shared.online_places())
        return;
    if (offline_only()) {
        show_message(this, MessageKind::information, tr("Ricerca"), OFFLINE_SEARCH_TEXT);
        return;
    }
    const QString query = inputs_part->search_text().trimmed();
    if (query.toUcs4().size() < 3) {
        show_message(this, MessageKind::warning, tr("Ricerca"),
                     tr("Digita almeno 3 caratteri per cercare online."));
        return;
    }
    places_part->show_search_running();
    online_part->search(query, lat_click, lon_click);
}

void WindProductionTool::_finish_online_search(const QString& query, const SearchOutcome& outcome) {
    switch (outcome.kind) {
    case SearchOutcome::Kind::found:
        // Table and entries are replaced together, so they always belong to one search.
        shared.online_locations = outcome.table.table;
        places_part->show_found_places(outcome.table.labels);
        break;
    case SearchOutcome::Kind::nothing: {
        const QString text = tr("Nessun comune trovato per '%1'.").arg(query);
        show_search_problem(text);
        message_again = [this, query] {
            inputs_part->show_texts(tr("Nessun comune trovato per '%1'.").arg(query), QString());
        };
        show_message(this, MessageKind::information, tr("Ricerca"), text);
        break;
    }
    case SearchOutcome::Kind::failed: {
        const QString text =
            tr("Impossibile collegarsi al server Meteoblue: %1").arg(outcome.error);
        show_search_problem(text);
        message_again = [this, error = outcome.error] {
            inputs_part->show_texts(tr("Impossibile collegarsi al server Meteoblue: %1").arg(error),
                                    QString());
        };
        show_message(this, MessageKind::error, tr("Errore Ricerca"), text);
        break;
    }
    }
}

void WindProductionTool::show_search_problem(const QString& text) {
    // The place list is empty: the last place's figures no longer stand for anything shown,
    // so the result box says why, as for every other message, and nothing offers them.
    places_part->clear_place();
    show_no_result();
    inputs_part->show_message(text);
    inputs_part->show_texts(text, QString());
}

void WindProductionTool::_apply_globe_click_search(const QString& query, double lat, double lon) {
    inputs_part->set_search_text(query);
    _perform_online_location_search(lat, lon);
}

void WindProductionTool::_apply_flag_image(const QImage& image) {
    if (image.isNull())
        return;
    current_online_flag = image;
    inputs_part->show_flag(current_online_flag);
}

} // namespace soffiora
