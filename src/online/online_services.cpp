/*
 * Starts each online job on the worker set and turns its answer into a signal. Arguments are
 * copied into the task beforehand, so workers touch no member; the members for tasks, kept
 * climates and pending work are changed only in the calls here and in the done steps, both on the
 * object's own thread. A new search or a fetch for another place cancels the one before it, a flag
 * or probe already under way is not started twice, and place lookups run independently.
 */
#include "online/online_services.h"

#include "online/climate_cache.h"
#include "online/connectivity.h"
#include "online/debug_log.h"
#include "online/flags.h"
#include "online/reverse_geocode.h"

#include <QDir>
#include <QTimer>

namespace soffiora {

OnlineServices::OnlineServices(Endpoints endpoints, QObject* parent)
    : QObject(parent), where(std::move(endpoints)) {}

// Only the latest search reports back; a superseded one emits nothing.
void OnlineServices::search(const QString& query, std::optional<double> lat_click,
                            std::optional<double> lon_click) {
    const SearchArgs args{query, lat_click, lon_click, where.meteoblue_base_url,
                          where.meteoblue_timeout_ms};
    // The newer search's answer replaces the older one's: that one is no longer awaited.
    if (search_task)
        search_task->store(true);
    search_task = online_workers.run(
        [args](const std::atomic<bool>& cancelled) { return run_search(args, &cancelled); }, this,
        [this, query = args.query](const SearchOutcome& outcome) {
            // A cancelled search does not reach this step, so search_task is still this search's
            // own flag.
            search_task.reset();
            Q_EMIT search_finished(query, outcome);
        });
}

QString OnlineServices::climate_key(const QString& city_label, std::optional<double> lat,
                                    std::optional<double> lon) const {
    return climate_place_key(where.meteoblue_base_url, city_label, lat, lon);
}

// Returns a copy, or none when nothing is kept under the place's key; it never starts a fetch.
std::optional<ClimateFetchData> OnlineServices::kept_climate(const QString& city_label,
                                                             std::optional<double> lat,
                                                             std::optional<double> lon) const {
    const auto found = climates.find(climate_key(city_label, lat, lon));
    if (found == climates.end())
        return std::nullopt;
    return found->second;
}

void OnlineServices::keep_climate(const QString& city_label, std::optional<double> lat,
                                  std::optional<double> lon, const ClimateFetchData& data) {
    climates.insert_or_assign(climate_key(city_label, lat, lon), data);
}

// Returns the id that the signals will carry. While fetch 3 runs for one place, asking for that
// place again returns 3; asking for another cancels 3, which then emits neither signal, and
// returns 4.
int OnlineServices::start_climate_fetch(const QString& city_label, std::optional<double> lat,
                                        std::optional<double> lon, const QString& slug) {
    const QString key = climate_key(city_label, lat, lon);
    if (climate_task) {
        if (climate_task->key == key)
            return climate_task->id;
        climate_task->cancel->store(true);
        climate_task.reset();
    }
    ++current_fetch_id;
    ClimateFetchArgs args{
        current_fetch_id,           city_label,      lat, lon, where.meteoblue_base_url,
        where.meteoblue_timeout_ms, debug_log_path()};
    args.slug = slug;
    args.deadline_ms = where.meteoblue_deadline_ms;
    // Under --offline nothing downloaded earlier stands in either: no climate is online then.
    if (!offline_only())
        args.cache_path = climate_cache_path(cache_folder(), key);
    // The date, the log path and the folders are all read here, before the worker starts, so the
    // task sees one fixed set of values.
    args.today = QDate::currentDate();
    CancelFlag cancel = online_workers.run(
        [args](const std::atomic<bool>& cancelled) {
            return fetch_or_reuse_climate(args, &cancelled);
        },
        this,
        [this, args, key](const Outcome<ClimateFetchData, FetchFailure>& outcome) {
            // Clears the record only if it is this fetch's, so that the next request for the same
            // place starts anew.
            if (climate_task && climate_task->id == args.fetch_id)
                climate_task.reset();
            if (outcome) {
                // Kept before the signal goes out, so a slot that asks kept_climate() already
                // finds the data.
                climates.insert_or_assign(key, outcome.value());
                Q_EMIT fetch_succeeded(args.fetch_id, args.city_label, outcome.value());
            } else {
                Q_EMIT fetch_failed(args.fetch_id, args.city_label, outcome.error());
            }
        });
    // Setting this after run() is in time: the done step is queued and cannot execute before this
    // function has returned.
    climate_task = ClimateTask{current_fetch_id, key, std::move(cancel)};
    return current_fetch_id;
}

// An id that is no longer the running one is ignored, so a late cancel cannot stop a newer fetch.
void OnlineServices::cancel_climate_fetch(int fetch_id) {
    if (!climate_task || climate_task->id != fetch_id)
        return;
    climate_task->cancel->store(true);
    climate_task.reset();
}

// An unusable code, or a flag already being fetched, returns without a signal.
void OnlineServices::load_country_flag_async(const QString& country_code) {
    const std::optional<QString> code = normalise_flag_code(country_code);
    if (!code)
        return;
    // The download running brings this flag too.
    if (flags_in_flight.contains(*code))
        return;
    const QString folder = cache_folder();
    // Without a cache folder there is no flag for this place; the calculation goes on.
    if (!QDir(folder).mkpath(FLAG_CACHE_FOLDER))
        return;
    const FlagArgs args{*code, flag_cache_path(folder, *code), where.flag_images_base_url,
                        where.flag_timeout_ms};
    // Entered only after the checks that can return early, since only the done step takes the code
    // out again.
    flags_in_flight.insert(*code);
    online_workers.run(
        [args](const std::atomic<bool>& cancelled) { return download_flag(args, &cancelled); },
        this,
        [this, code = *code](const FlagOutcome& outcome) {
            // Removed after a failure as well, so a later call can try again. A failed flag gives
            // no signal.
            flags_in_flight.remove(code);
            if (!outcome.image.isNull())
                Q_EMIT flag_loaded(outcome.image);
        });
}

// The lookup runs on a worker thread; its answer comes back as one step on the GUI thread, which
// never waits for it. Under --offline http_get sends nothing and the country name comes back.
void OnlineServices::_reverse_geocode_thread(double lat, double lon, const QString& country_name) {
    // The returned flag is not kept, so a later lookup does not cancel this one. Answers may
    // arrive in any order, and the coordinates sent along tell which point each belongs to.
    online_workers.run(
        [base = where.nominatim_base_url, lat, lon,
         country_name](const std::atomic<bool>& cancelled) {
            return reverse_geocode(base, lat, lon, country_name, &cancelled);
        },
        this, [this, lat, lon](const QString& place) { Q_EMIT place_found(place, lat, lon); });
}

// May also be called between two cycles: stopping the timer makes this probe replace the scheduled
// one, so there is still one chain of probes.
void OnlineServices::check_internet_loop() {
    if (connectivity_timer)
        connectivity_timer->stop();
    // One probe at a time: the pending one's answer schedules the next cycle.
    if (connectivity_probe_pending)
        return;
    connectivity_probe_pending = true;
    // Under --offline http_get sends nothing: the answer is offline, as a failed probe's.
    online_workers.run(
        [url = QUrl(where.connectivity_probe_url), timeout_ms = where.connectivity_timeout_ms](
            const std::atomic<bool>& cancelled) { return ping(url, timeout_ms, &cancelled); },
        this,
        [this](bool online) {
            connectivity_probe_pending = false;
            // Emitted after every probe, whether or not the state has changed.
            Q_EMIT connection_changed(online);
            if (!connectivity_timer) {
                connectivity_timer = new QTimer(this);
                connectivity_timer->setSingleShot(true);
                connect(connectivity_timer, &QTimer::timeout, this,
                        &OnlineServices::check_internet_loop);
            }
            // The single-shot timer starts at the answer, so the period is the pause between an
            // answer and the next probe, and a slow probe cannot overlap its successor.
            connectivity_timer->start(CONNECTIVITY_PERIOD_MS);
        });
}

} // namespace soffiora
