#pragma once
// The worker side of the online climate fetch: the place search (unless the place came from one
// and brings its page), the climate page, its chart data checked for sense, every step written to
// the debug log, and the result or the failure to hand back; and the same with the cache folder
// first, which keeps a place's climate for CLIMATE_CACHE_DAYS.

#include "online/climate_data.h"
#include "online/outcome.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <atomic>
#include <optional>

namespace soffiora {

inline QString fetch_loading_row() {
    return QCoreApplication::translate("ClimateFetch",
                                       "Caricamento dati reali Meteoblue in corso...");
}
inline QString fetch_loading_result() {
    return QCoreApplication::translate("ClimateFetch",
                                       "Download dati Meteoblue e calcolo produzione in corso...");
}
inline QString fetch_loading_details() {
    return QCoreApplication::translate("ClimateFetch", "Caricamento...");
}
inline QString fetch_loading_chart() {
    return QCoreApplication::translate("ClimateFetch", "Caricamento dati meteo...");
}
// The warning when the site answered with figures that cannot be a place's climate.
inline QString unusable_data_title() {
    return QCoreApplication::translate("ClimateFetch", "Dati Non Utilizzabili");
}
inline QString unusable_data_text() {
    return QCoreApplication::translate(
        "ClimateFetch", "Meteoblue ha risposto, ma i dati scaricati per questa località non sono "
                        "utilizzabili (valori impossibili o incompleti).\n"
                        "Il programma utilizzerà le stime climatologiche offline.");
}

struct ClimateFetchArgs {
    int fetch_id = 0;
    QString city_label;
    std::optional<double> lat, lon;
    QString base_url;
    int timeout_ms = 8000;
    QString log_path;
    // The climate page's slug when the place came from the user's search, whose answer named
    // it: the fetch then skips its own search. Empty: search by the label's name.
    QString slug{};
    int deadline_ms = 20000; // of each request, however its answer trickles
    // The cache file of the place (climate_cache.h); empty: no cache. today dates the download.
    QString cache_path{};
    QDate today{};
};

struct ClimateFetchData {
    WindDistribution distribution{};
    WindRoseData rose{};
    // The day types of the cloud chart; none when it did not come (or could not be read), and
    // the solar figures then come from the offline model.
    std::optional<SolarData> solar;
    QDate downloaded; // the day the climate was downloaded
};

struct FetchFailure {
    QString kind;    // NetworkError, DataError, LookupError, UnsafeAddress
    QString message; // one line
    QString where;   // the step that failed
    // The site answered, but with data that cannot be a place's climate.
    bool unusable() const { return kind == QLatin1String("DataError"); }
};

// The several lines that follow "ERROR: " in the debug log.
QString failure_report(const FetchFailure& failure);

// The worker's body. Blocks on its own event loop: call it on a worker thread.
Outcome<ClimateFetchData, FetchFailure>
fetch_online_wind_data(const ClimateFetchArgs& args, const std::atomic<bool>* cancelled = nullptr);

// The place's climate from its cache file when it holds one younger than CLIMATE_CACHE_DAYS,
// dated as it was downloaded; otherwise fetch_online_wind_data(), whose climate then replaces the
// file. A damaged file is removed. Every step goes to the debug log.
Outcome<ClimateFetchData, FetchFailure>
fetch_or_reuse_climate(const ClimateFetchArgs& args, const std::atomic<bool>* cancelled = nullptr);

} // namespace soffiora
