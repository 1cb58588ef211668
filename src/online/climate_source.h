#pragma once
// Where the Estimator takes a place's climate from: it starts a fetch for a place, cancels one
// nobody awaits, and shows a climate kept from an earlier fetch at once; the answer of a fetch
// comes back as one signal, by the fetch's number. The weather site's source below serves the
// window; a test hands the Estimator a source of its own, without any network.

#include "online/climate_fetch.h"

#include <QObject>
#include <QString>

#include <optional>

namespace soffiora {

class OnlineServices;

class ClimateSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The climate of the place fetched earlier, if it is kept; none otherwise.
    virtual std::optional<ClimateFetchData> kept_climate(const QString& label,
                                                         std::optional<double> lat,
                                                         std::optional<double> lon) const = 0;
    // Starts the fetch of the place's climate and returns its number; slug: the place's
    // climate page, when its search named it.
    virtual int start_fetch(const QString& label, std::optional<double> lat,
                            std::optional<double> lon, const QString& slug) = 0;
    // Nobody awaits fetch fetch_id any more.
    virtual void cancel_fetch(int fetch_id) = 0;

Q_SIGNALS:
    void fetched(int fetch_id, const QString& label, const ClimateFetchData& climate);
    void fetch_failed(int fetch_id, const QString& label, const FetchFailure& failure);
};

// The weather site's climates, through the online services (their kept climates, their cache
// folder, their workers).
class WeatherSiteClimate : public ClimateSource {
    Q_OBJECT
public:
    explicit WeatherSiteClimate(OnlineServices& services, QObject* parent = nullptr);

    std::optional<ClimateFetchData> kept_climate(const QString& label, std::optional<double> lat,
                                                 std::optional<double> lon) const override;
    int start_fetch(const QString& label, std::optional<double> lat, std::optional<double> lon,
                    const QString& slug) override;
    void cancel_fetch(int fetch_id) override;

private:
    OnlineServices& services;
};

} // namespace soffiora
