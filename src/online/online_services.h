#pragma once
// The online services: place searches, climate fetches with their number, flag downloads, the
// reverse geocoding of a globe click and the connectivity probe's cycle. It owns the program's
// worker threads: each request runs on one with the arguments it was started with, and its result
// comes back as one step on the GUI thread and leaves here as a signal. Touches no widget.
//
// A place's climate is downloaded once: the climates of this run are kept here by place, and the
// cache folder keeps them for CLIMATE_CACHE_DAYS (climate_cache.h). A download whose answer can no
// longer be shown (a newer search, another place's climate) is cancelled; a flag download is
// shared by whoever asks for the same flag while it runs.

#include "online/climate_fetch.h"
#include "online/endpoints.h"
#include "online/http_client.h"
#include "online/place_search.h"

#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <utility>

class QTimer;

namespace soffiora {

class OnlineServices : public QObject {
    Q_OBJECT
public:
    explicit OnlineServices(Endpoints endpoints = {}, QObject* parent = nullptr);

    // Where the requests go from now on; a request already out keeps its own.
    const Endpoints& endpoints() const { return where; }
    void set_endpoints(Endpoints endpoints) { where = std::move(endpoints); }

    // Starts a search for query (trimmed, three characters or more), nearest first when it
    // comes from a click at lat_click, lon_click.
    void search(const QString& query, std::optional<double> lat_click = {},
                std::optional<double> lon_click = {});
    // The climate of the place downloaded earlier in this run, with its download date; none
    // when there is none yet.
    std::optional<ClimateFetchData> kept_climate(const QString& city_label,
                                                 std::optional<double> lat,
                                                 std::optional<double> lon) const;
    // Keeps a climate downloaded earlier (a compared place's, kept by the comparison), as if it
    // had been downloaded in this run: the place's next estimate shows it without a request.
    void keep_climate(const QString& city_label, std::optional<double> lat,
                      std::optional<double> lon, const ClimateFetchData& data);
    // Starts a climate fetch (the cache folder first, then the weather site) and returns its
    // number; a newer fetch makes older ones stale. While the fetch of the same place runs it is
    // the answer: its number comes back and nothing new starts. A fetch of another place still
    // running is cancelled. slug: the place's climate page, when its search named it.
    int start_climate_fetch(const QString& city_label, std::optional<double> lat,
                            std::optional<double> lon, const QString& slug = {});
    // Nobody waits for fetch fetch_id any more: it is abandoned, its connection closed.
    void cancel_climate_fetch(int fetch_id);
    int current_fetch() const { return current_fetch_id; }
    bool is_current(int fetch_id) const { return fetch_id == current_fetch_id; }
    // Downloads (once) and reads the flag of a country code; nothing for a code that is not one.
    void load_country_flag_async(const QString& country_code);
    // Looks a clicked point up; place_found() follows, with country_name when the lookup fails
    // (or under --offline, where nothing is sent).
    void _reverse_geocode_thread(double lat, double lon, const QString& country_name);
    // One probe unless one is out; its answer sends connection_changed() and arms the next
    // cycle, CONNECTIVITY_PERIOD_MS later. The cycle's timer calls it; tests may too.
    void check_internet_loop();
    QTimer* connectivity_cycle() const { return connectivity_timer; }
    bool connectivity_probe_running() const { return connectivity_probe_pending; }

    // Any other work that must not hold the GUI thread (the start-up loader): work(cancelled)
    // runs on a worker, then done(result) on the GUI thread unless context has gone.
    template <typename Work, typename Done> void run_task(Work work, QObject* context, Done done) {
        online_workers.run(std::move(work), context, std::move(done));
    }
    // Tasks whose worker has not ended yet, those waiting for a worker included.
    int running() const { return online_workers.running(); }
    // The most worker threads the services ever run.
    int worker_limit() const { return online_workers.thread_limit(); }

Q_SIGNALS:
    void search_finished(const QString& query, const SearchOutcome& outcome);
    void fetch_succeeded(int fetch_id, const QString& city_label, const ClimateFetchData& data);
    void fetch_failed(int fetch_id, const QString& city_label, const FetchFailure& failure);
    void flag_loaded(const QImage& image);
    // The reverse geocoding of a click has answered: the place name (or the country's name
    // when the lookup failed) and the clicked point.
    void place_found(const QString& query, double lat, double lon);
    void connection_changed(bool is_online);

private:
    QString climate_key(const QString& city_label, std::optional<double> lat,
                        std::optional<double> lon) const;

    Endpoints where;
    int current_fetch_id = 0;
    // The climates downloaded in this run, by climate_key().
    std::map<QString, ClimateFetchData> climates;
    struct ClimateTask {
        int id = 0;
        QString key;
        CancelFlag cancel;
    };
    std::optional<ClimateTask> climate_task; // the fetch running, if any
    CancelFlag search_task;                  // the latest search
    QSet<QString> flags_in_flight;           // the codes whose download runs
    QTimer* connectivity_timer = nullptr;    // single-shot, the next cycle; active: pending
    bool connectivity_probe_pending = false; // a probe is out and has not answered yet
    // Declared last, so destroyed first: closing the window cancels the running tasks and waits
    // for their threads while everything they report to still exists.
    OnlineWorkers online_workers;
};

} // namespace soffiora
