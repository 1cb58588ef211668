#include "online/place_search.h"

#include "app/bind.h"
#include "app/dialogs.h"
#include "app/offline_choices.h"
#include "app/wind_production_tool.h"
#include "online/endpoints.h"
#include "online/http_client.h"

#include <QNetworkAccessManager>

namespace soffiora {

SearchOutcome run_search(const SearchArgs& args, const std::atomic<bool>* cancelled) {
    SearchOutcome outcome;
    QNetworkAccessManager nam;
    const HttpResponse response =
        http_get(nam,
                 {search_url(args.base_url, args.query), weather_site_headers(args.base_url),
                  args.timeout_ms, PAGE_BODY_CAP},
                 cancelled);
    if (!response.ok) {
        outcome.error = response.error;
        return outcome;
    }
    std::vector<SearchPlace> places;
    try {
        places = parse_search_results(response.body);
    } catch (const OnlineError& e) {
        outcome.error = e.message();
        return outcome;
    }
    if (places.empty()) {
        outcome.kind = SearchOutcome::Kind::nothing;
        return outcome;
    }
    if (args.lat_click && args.lon_click)
        sort_by_distance(places, *args.lat_click, *args.lon_click);
    outcome.kind = SearchOutcome::Kind::found;
    outcome.table = build_search_table(places);
    return outcome;
}

void WindProductionTool::_perform_online_location_search(std::optional<double> lat_click,
                                                         std::optional<double> lon_click) {
    if (selected_country != ONLINE_COUNTRY)
        return;
    if (offline_only()) {
        show_message(this, MessageKind::information, QStringLiteral("Ricerca"),
                     OFFLINE_SEARCH_TEXT);
        return;
    }
    const QString query = search_text.get().trimmed();
    if (query.toUcs4().size() < 3) {
        show_message(this, MessageKind::warning, QStringLiteral("Ricerca"),
                     QStringLiteral("Digita almeno 3 caratteri per cercare online."));
        return;
    }
    location.set(SEARCH_RUNNING_LOCATION);
    if (location_combo)
        set_combo_values(location_combo, {SEARCH_RUNNING_ENTRY}, location.get());

    const SearchArgs args{query, lat_click, lon_click, METEOBLUE_BASE_URL, METEOBLUE_TIMEOUT_MS};
    online_workers.start([this, args](const std::atomic<bool>& cancelled) {
        SearchOutcome outcome = run_search(args, &cancelled);
        if (cancelled.load())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, query = args.query, outcome = std::move(outcome)] {
                _finish_online_search(query, outcome);
            },
            Qt::QueuedConnection);
    });
}

void WindProductionTool::_finish_online_search(const QString& query, const SearchOutcome& outcome) {
    switch (outcome.kind) {
    case SearchOutcome::Kind::found:
        // Table and entries are replaced together, so they always belong to one search.
        online_locations = outcome.table.table;
        _apply_search_results(outcome.table.labels);
        break;
    case SearchOutcome::Kind::nothing:
        location.set(QString());
        show_message(this, MessageKind::information, QStringLiteral("Ricerca"),
                     QStringLiteral("Nessun comune trovato per '%1'.").arg(query));
        break;
    case SearchOutcome::Kind::failed:
        location.set(QString());
        show_message(
            this, MessageKind::error, QStringLiteral("Errore Ricerca"),
            QStringLiteral("Impossibile collegarsi al server Meteoblue: %1").arg(outcome.error));
        break;
    }
}

void WindProductionTool::_apply_search_results(const QStringList& labels) {
    location.set(labels.isEmpty() ? QString() : labels.constFirst());
    if (location_combo)
        set_combo_values(location_combo, labels, location.get());
    if (!labels.isEmpty())
        calculate();
}

} // namespace soffiora
