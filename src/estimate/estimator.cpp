#include "estimate/estimator.h"

#include <utility>

namespace soffiora {

Estimator::Estimator(const Session& shared, ClimateSource& source, QObject* parent)
    : QObject(parent), session(shared), climates(source) {
    connect(&climates, &ClimateSource::fetched, this, &Estimator::_apply_online_wind_data);
    connect(&climates, &ClimateSource::fetch_failed, this,
            &Estimator::_handle_online_fetch_failure);
}

void Estimator::set_inputs(const CheckedInputs& next) {
    inputs = next;
    if (const auto* valid = std::get_if<EstimateInputs>(&inputs))
        valid_inputs = *valid;
}

std::optional<int> Estimator::pending_fetch() const {
    return pending ? std::optional<int>(pending->id) : std::nullopt;
}

void Estimator::calculate() {
    // A newer estimate makes any download still running stale, and nothing is shown until this
    // one has its result. A download this estimate does not await again is abandoned.
    // A quantity being typed does not move the place: its download goes on (and its climate is
    // kept) for the next estimate.
    const std::optional<PendingFetch> previous = std::exchange(pending, std::nullopt);
    result.reset();
    if (const auto* problem = std::get_if<Problem>(&inputs)) {
        Q_EMIT failed(*problem);
        return;
    }
    decide();
    if (previous && (!pending || pending->id != previous->id))
        climates.cancel_fetch(previous->id);
}

void Estimator::decide() {
    const QString label = session.location.get();
    const std::string key = label.toStdString();

    // The one decision: a place of the last online search always takes the weather website's
    // climate; a place of the table takes it when the data-source choice says so.
    if (session.online_places()) {
        const auto it = session.online_locations.find(key);
        if (it == session.online_locations.end()) {
            Q_EMIT failed(Problem::no_online_place);
            return;
        }
        // A copy of its own: the place may be replaced while the window hears of it.
        const LocationData record(it->second);
        const EstimatePlace place{label, record, true};
        Q_EMIT data_source_decided(DataSource::online_climate);
        locate(place);
        if (!record.region.empty())
            Q_EMIT country_flag_wanted(QString::fromUtf8(record.region));
        _start_online_wind_fetch(place);
        return;
    }

    if (session.locations.empty()) {
        Q_EMIT failed(Problem::no_data);
        return;
    }
    const auto it = session.locations.find(key);
    if (it == session.locations.end() || !it->second.kwh_1kw) {
        Q_EMIT failed(Problem::invalid_place);
        return;
    }
    const EstimatePlace place{label, it->second, false};
    locate(place);
    if (valid_inputs.source == DataSource::online_climate && place.record.latitude &&
        place.record.longitude)
        _start_online_wind_fetch(place);
    else
        show_offline(place);
}

void Estimator::locate(const EstimatePlace& place) {
    Q_EMIT place_located(place.label, place.record.latitude, place.record.longitude,
                         QString::fromUtf8(place.record.city));
}

void Estimator::show(const ReportData& shown) {
    result = shown;
    Q_EMIT result_ready(shown);
}

void Estimator::show_offline(const EstimatePlace& place) {
    show(estimate(place, valid_inputs));
}

void Estimator::_start_online_wind_fetch(const EstimatePlace& place) {
    const LocationRecord& record = place.record;
    // A place's climate does not depend on the turbine, the quantity or the theme: once
    // fetched in this run it is shown at once.
    if (const std::optional<ClimateFetchData> kept =
            climates.kept_climate(place.label, record.latitude, record.longitude)) {
        pending.reset();
        show(estimate(place, valid_inputs, &*kept));
        return;
    }
    result.reset();
    Q_EMIT loading();
    // A place of the user's search names its climate page: the fetch need not search again.
    const QString slug = place.online_place ? QString::fromUtf8(record.slug) : QString();
    const int id = climates.start_fetch(place.label, record.latitude, record.longitude, slug);
    pending = PendingFetch{id, place.label, LocationData(record), place.online_place};
}

void Estimator::_apply_online_wind_data(int fetch_id, const QString&,
                                        const ClimateFetchData& climate) {
    if (!pending || pending->id != fetch_id)
        return; // a newer estimate has been asked for
    const PendingFetch landed = *std::exchange(pending, std::nullopt);
    show(estimate({landed.label, landed.record, landed.online_place}, valid_inputs, &climate));
}

void Estimator::_handle_online_fetch_failure(int fetch_id, const QString&,
                                             const FetchFailure& failure) {
    if (!pending || pending->id != fetch_id)
        return;
    Q_EMIT data_source_decided(DataSource::offline_model);
    Q_EMIT online_fetch_failed(failure.unusable());
    // A warning box may have waited for the user; an estimate asked for meanwhile (a globe
    // search can land while it is open) owns the display now.
    if (!pending || pending->id != fetch_id)
        return;
    const PendingFetch failed_fetch = *std::exchange(pending, std::nullopt);
    show_offline({failed_fetch.label, failed_fetch.record, failed_fetch.online_place});
}

} // namespace soffiora
