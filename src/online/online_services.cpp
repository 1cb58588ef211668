#include "online/online_services.h"

#include "online/debug_log.h"
#include "online/endpoints.h"
#include "online/flags.h"

#include <QDir>

namespace soffiora {

OnlineServices::OnlineServices(QObject* parent) : QObject(parent) {}

void OnlineServices::search(const QString& query, std::optional<double> lat_click,
                            std::optional<double> lon_click) {
    const SearchArgs args{query, lat_click, lon_click, METEOBLUE_BASE_URL, METEOBLUE_TIMEOUT_MS};
    online_workers.start([this, args](const std::atomic<bool>& cancelled) {
        SearchOutcome outcome = run_search(args, &cancelled);
        if (cancelled.load())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, query = args.query, outcome = std::move(outcome)] {
                Q_EMIT search_finished(query, outcome);
            },
            Qt::QueuedConnection);
    });
}

int OnlineServices::start_climate_fetch(const QString& city_label, std::optional<double> lat,
                                        std::optional<double> lon) {
    ++current_fetch_id;
    const ClimateFetchArgs args{current_fetch_id,     city_label,      lat, lon, METEOBLUE_BASE_URL,
                                METEOBLUE_TIMEOUT_MS, debug_log_path()};
    online_workers.start([this, args](const std::atomic<bool>& cancelled) {
        auto outcome = fetch_online_wind_data(args, &cancelled);
        if (cancelled.load())
            return; // the window is closing
        if (auto* data = std::get_if<ClimateFetchData>(&outcome)) {
            QMetaObject::invokeMethod(
                this,
                [this, args, data = std::move(*data)] {
                    Q_EMIT fetch_succeeded(args.fetch_id, args.city_label, data);
                },
                Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(
                this, [this, args] { Q_EMIT fetch_failed(args.fetch_id, args.city_label); },
                Qt::QueuedConnection);
        }
    });
    return current_fetch_id;
}

void OnlineServices::load_country_flag_async(const QString& country_code) {
    const std::optional<QString> code = normalise_flag_code(country_code);
    if (!code)
        return;
    const QString folder = cache_folder();
    // Without a cache folder there is no flag for this place; the calculation goes on.
    if (!QDir(folder).mkpath(FLAG_CACHE_FOLDER))
        return;
    const FlagArgs args{*code, flag_cache_path(folder, *code), FLAG_IMAGES_BASE_URL,
                        FLAG_TIMEOUT_MS};
    online_workers.start([this, args](const std::atomic<bool>& cancelled) {
        FlagOutcome outcome = download_flag(args, &cancelled);
        if (cancelled.load() || outcome.image.isNull())
            return;
        QMetaObject::invokeMethod(
            this, [this, image = std::move(outcome.image)] { Q_EMIT flag_loaded(image); },
            Qt::QueuedConnection);
    });
}

} // namespace soffiora
