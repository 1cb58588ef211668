/*
 * Passes the calls of the ClimateSource interface on to an OnlineServices object, which must
 * outlive it, and relays that object's fetch signals as its own.
 */
#include "online/climate_source.h"

#include "online/online_services.h"

namespace soffiora {

WeatherSiteClimate::WeatherSiteClimate(OnlineServices& online, QObject* parent)
    : ClimateSource(parent), services(online) {
    // Signals are relayed without a filter, so a receiver has to compare fetch_id with the number
    // start_fetch() gave it.
    connect(&services, &OnlineServices::fetch_succeeded, this, &ClimateSource::fetched);
    connect(&services, &OnlineServices::fetch_failed, this, &ClimateSource::fetch_failed);
}

std::optional<ClimateFetchData> WeatherSiteClimate::kept_climate(const QString& label,
                                                                 std::optional<double> lat,
                                                                 std::optional<double> lon) const {
    return services.kept_climate(label, lat, lon);
}

int WeatherSiteClimate::start_fetch(const QString& label, std::optional<double> lat,
                                    std::optional<double> lon, const QString& slug) {
    return services.start_climate_fetch(label, lat, lon, slug);
}

void WeatherSiteClimate::cancel_fetch(int fetch_id) {
    services.cancel_climate_fetch(fetch_id);
}

} // namespace soffiora
