#pragma once
// The worker side of the online climate fetch: the place search, the climate page, its chart
// data, every step written to the debug log, and the result or the failure to hand back.

#include "online/climate_data.h"
#include "online/outcome.h"

#include <QString>

#include <atomic>
#include <optional>

namespace soffiora {

inline const QString FETCH_LOADING_ROW =
    QStringLiteral("Caricamento dati reali Meteoblue in corso...");
inline const QString FETCH_LOADING_RESULT =
    QStringLiteral("Download dati Meteoblue e calcolo produzione in corso...");
inline const QString FETCH_LOADING_DETAILS = QStringLiteral("Caricamento...");
inline const QString FETCH_LOADING_CHART = QStringLiteral("Caricamento dati meteo...");

struct ClimateFetchArgs {
    int fetch_id = 0;
    QString city_label;
    std::optional<double> lat, lon;
    QString base_url;
    int timeout_ms = 8000;
    QString log_path;
};

struct ClimateFetchData {
    WindDistribution distribution{};
    WindRoseData rose{};
    std::optional<ClimateChartData> clouds; // the parsed cloud chart, when it came
};

struct FetchFailure {
    QString kind;    // NetworkError, DataError, LookupError, UnsafeAddress
    QString message; // one line
    QString where;   // the step that failed
};

// The several lines that follow "ERROR: " in the debug log.
QString failure_report(const FetchFailure& failure);

// The worker's body. Blocks on its own event loop: call it on a worker thread.
Outcome<ClimateFetchData, FetchFailure>
fetch_online_wind_data(const ClimateFetchArgs& args, const std::atomic<bool>* cancelled = nullptr);

} // namespace soffiora
