#pragma once
// The online services: place searches, climate fetches with their number, and flag downloads.
// Each runs on a worker thread of its own with the arguments it was started with; its result
// comes back as one step on the GUI thread and leaves here as a signal. Touches no widget.

#include "online/climate_fetch.h"
#include "online/http_client.h"
#include "online/place_search.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>

namespace soffiora {

class OnlineServices : public QObject {
    Q_OBJECT
public:
    explicit OnlineServices(QObject* parent = nullptr);

    // Starts a search for query (trimmed, three characters or more), nearest first when it
    // comes from a click at lat_click, lon_click.
    void search(const QString& query, std::optional<double> lat_click = {},
                std::optional<double> lon_click = {});
    // Starts a climate fetch and returns its number; a newer fetch makes older ones stale.
    int start_climate_fetch(const QString& city_label, std::optional<double> lat,
                            std::optional<double> lon);
    int current_fetch() const { return current_fetch_id; }
    bool is_current(int fetch_id) const { return fetch_id == current_fetch_id; }
    // Downloads (once) and reads the flag of a country code; nothing for a code that is not one.
    void load_country_flag_async(const QString& country_code);
    // Requests whose worker has not ended yet.
    int running() const { return online_workers.running(); }

Q_SIGNALS:
    void search_finished(const QString& query, const SearchOutcome& outcome);
    void fetch_succeeded(int fetch_id, const QString& city_label, const ClimateFetchData& data);
    void fetch_failed(int fetch_id, const QString& city_label);
    void flag_loaded(const QImage& image);

private:
    int current_fetch_id = 0;
    // Declared last, so destroyed first: closing the window cancels the running requests and
    // waits for their threads while everything they report to still exists.
    OnlineWorkers online_workers;
};

} // namespace soffiora
