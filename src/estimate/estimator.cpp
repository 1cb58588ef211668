#include "estimate/estimator.h"

#include "estimate/estimate_rules.h"
#include "online/climate_fetch.h"
#include "online/online_services.h"
#include "online/search_results.h"

#include <utility>

namespace soffiora {

Estimator::Estimator(Session& shared, OnlineServices& services, QObject* parent)
    : QObject(parent), session(shared), online(services) {
    connect(&online, &OnlineServices::fetch_succeeded, this, &Estimator::_apply_online_wind_data);
    connect(&online, &OnlineServices::fetch_failed, this, &Estimator::_handle_online_fetch_failure);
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
    if (const QString message = quantity_message(inputs.quantity); !message.isEmpty()) {
        Q_EMIT failed(message);
        return;
    }
    decide();
    if (previous && (!pending || pending->id != previous->id))
        online.cancel_climate_fetch(previous->id);
}

void Estimator::decide() {
    const QString label = session.location.get();
    const std::string key = label.toStdString();

    // The one decision: a place of the last online search always takes the weather website's
    // climate; a place of the table takes it when the data-source choice says so.
    if (session.online_places()) {
        const auto it = session.online_locations.find(key);
        if (it == session.online_locations.end()) {
            Q_EMIT failed(NO_ONLINE_PLACE_MESSAGE);
            return;
        }
        // A copy of its own: the place may be replaced while the window hears of it.
        const LocationData record(it->second);
        Q_EMIT data_source_decided(true);
        locate(label, record);
        if (!record.region.empty())
            online.load_country_flag_async(QString::fromUtf8(record.region));
        _start_online_wind_fetch(label, ONLINE_KWH_1KW, record.latitude, record.longitude);
        return;
    }

    if (session.locations.empty()) {
        Q_EMIT failed(NO_DATA_MESSAGE);
        return;
    }
    const auto it = session.locations.find(key);
    if (it == session.locations.end() || !it->second.kwh_1kw) {
        Q_EMIT failed(INVALID_PLACE_MESSAGE);
        return;
    }
    const LocationRecord& record = it->second;
    const double kwh = *record.kwh_1kw;
    locate(label, record);
    if (inputs.online_data && record.latitude && record.longitude)
        _start_online_wind_fetch(label, kwh, record.latitude, record.longitude);
    else
        _update_wind_table_and_charts(label, kwh);
}

void Estimator::locate(const QString& label, const LocationRecord& record) {
    session.target_lat = record.latitude;
    session.target_lon = record.longitude;
    session.target_name = QString::fromUtf8(record.city);
    Q_EMIT place_located(label, record.latitude, record.longitude, *session.target_name);
}

// A result's place and inputs, before its climate, figures and texts: the record of the label in
// the table its labels come from, the turbine size and the quantity. A result from the weather
// website is dated today, the day its climate was downloaded.
ReportData Estimator::result_for(const QString& label, ReportSource source) const {
    ReportData data;
    data.label = label;
    data.online_place = session.online_places();
    const LocationTable& table = session.place_table();
    const auto found = table.find(label.toStdString());
    if (found != table.end()) {
        const LocationRecord& record = found->second;
        data.city = QString::fromUtf8(record.city);
        data.province = QString::fromUtf8(record.province);
        data.region = QString::fromUtf8(record.region);
        data.latitude = record.latitude;
        data.longitude = record.longitude;
        data.station = QString::fromUtf8(record.station);
    } else {
        data.city = label;
        data.latitude = session.target_lat;
        data.longitude = session.target_lon;
    }
    data.kw = inputs.kw;
    data.quantity = parse_whole_number(inputs.quantity).value_or(1);
    data.source = source;
    if (source == ReportSource::online_climate)
        data.download_date = QDate::currentDate();
    return data;
}

void Estimator::show(const ReportData& shown) {
    result = shown;
    session.current_distribution = shown.distribution;
    session.current_rose_data = shown.rose;
    session.current_solar_data = shown.solar;
    Q_EMIT result_ready(shown);
}

void Estimator::_update_wind_table_and_charts(const QString& city_label, double kwh_val) {
    const std::string key = city_label.toStdString();
    const auto it = session.locations.find(key);
    const LocationRecord record = it != session.locations.end() ? it->second : LocationRecord{};
    const std::optional<double> lat = record.latitude;
    const std::optional<double> lon = record.longitude;

    ReportData shown = result_for(city_label, ReportSource::offline_model);
    shown.distribution = calculate_monthly_wind_distribution(kwh_val, lat, lon, record.region);
    shown.rose = calculate_wind_rose_data(key, kwh_val, lat, lon, record.region);
    shown.solar = calculate_offline_solar_data(lat, lon, record.region);

    // The texts are worded from the report: the fall-back of an online place, whose figures are
    // the model's without coordinates, names its country as a downloaded result would.
    word_result(shown, fill_report_figures(shown));
    show(shown);
}

void Estimator::_start_online_wind_fetch(const QString& city_label, double kwh_val,
                                         std::optional<double> lat, std::optional<double> lon) {
    const bool online_place = session.online_places();
    // A place's climate does not depend on the turbine, the quantity or the theme: once
    // downloaded in this run it is shown at once.
    if (const std::optional<ClimateFetchData> kept = online.kept_climate(city_label, lat, lon)) {
        pending.reset();
        show_climate(city_label, *kept);
        return;
    }
    result.reset();
    Q_EMIT loading();
    // A place of the user's search names its climate page: the fetch need not search again.
    QString slug;
    if (online_place) {
        const auto it = session.online_locations.find(city_label.toStdString());
        if (it != session.online_locations.end())
            slug = QString::fromUtf8(it->second.slug);
    }
    const int id = online.start_climate_fetch(city_label, lat, lon, slug);
    pending = PendingFetch{id, kwh_val};
}

void Estimator::_apply_online_wind_data(int fetch_id, const QString& city_label,
                                        const ClimateFetchData& climate) {
    if (!pending || pending->id != fetch_id)
        return; // a newer estimate has been asked for
    pending.reset();
    show_climate(city_label, climate);
}

void Estimator::show_climate(const QString& city_label, const ClimateFetchData& climate) {
    ReportData shown = result_for(city_label, ReportSource::online_climate);
    shown.download_date = climate.downloaded.isValid() ? climate.downloaded : QDate::currentDate();
    shown.distribution = climate.distribution;
    shown.rose = climate.rose;
    // The offline model stands in when no usable cloud chart came, with the place's label in
    // the place of a region name; the texts and the exports then say so.
    shown.solar_offline = !climate.solar;
    shown.solar = climate.solar ? *climate.solar
                                : calculate_offline_solar_data(session.target_lat,
                                                               session.target_lon,
                                                               city_label.toStdString());

    shown.downloaded_earlier = shown.download_date != QDate::currentDate();
    word_result(shown, fill_report_figures(shown));
    show(shown);
}

void Estimator::_handle_online_fetch_failure(int fetch_id, const QString& city_label,
                                             const FetchFailure& failure) {
    if (!pending || pending->id != fetch_id)
        return;
    const double kwh = pending->kwh;
    Q_EMIT data_source_decided(false);
    Q_EMIT online_fetch_failed(failure.unusable());
    // A warning box may have waited for the user; an estimate asked for meanwhile (a globe
    // search can land while it is open) owns the display now.
    if (!pending || pending->id != fetch_id)
        return;
    pending.reset();
    _update_wind_table_and_charts(city_label, kwh);
}

} // namespace soffiora
