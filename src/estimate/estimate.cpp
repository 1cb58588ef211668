#include "estimate/estimate.h"

#include "estimate/chart_kinds.h"
#include "estimate/estimate_rules.h"
#include "model/wind_climate.h"
#include "online/search_results.h"

#include <string>

namespace soffiora {

namespace {

// The model's inputs for a place: a place of the online search has no figure of the table, and
// takes the model's without its coordinates or region.
struct ModelPlace {
    double kwh;
    std::optional<double> lat, lon;
    std::string_view region;
};
ModelPlace model_place(const LocationRecord& record, bool online_place) {
    if (online_place)
        return {ONLINE_KWH_1KW, std::nullopt, std::nullopt, std::string_view()};
    return {record.kwh_1kw.value_or(0), record.latitude, record.longitude, record.region};
}

// The offline distribution, solar days and figures into `data`; the figures it worked from.
EstimateFigures fill_offline_figures(ReportData& data, const ModelPlace& m,
                                     const EstimateInputs& inputs) {
    data.kw = inputs.kw;
    data.quantity = inputs.quantity;
    data.source = DataSource::offline_model;
    data.distribution = calculate_monthly_wind_distribution(m.kwh, m.lat, m.lon, m.region);
    data.solar = calculate_offline_solar_data(m.lat, m.lon, m.region);
    return fill_report_figures(data);
}

} // namespace

ReportData offline_figures(const LocationRecord& record, bool online_place,
                           const EstimateInputs& inputs) {
    ReportData data;
    fill_offline_figures(data, model_place(record, online_place), inputs);
    return data;
}

ReportData estimate(const EstimatePlace& place, const EstimateInputs& inputs,
                    const ClimateFetchData* climate, const QDate& today) {
    const LocationRecord& record = place.record;
    ReportData data;
    data.label = place.label;
    data.city = QString::fromUtf8(record.city);
    data.province = QString::fromUtf8(record.province);
    data.region = QString::fromUtf8(record.region);
    data.online_place = place.online_place;
    data.latitude = record.latitude;
    data.longitude = record.longitude;
    data.kw = inputs.kw;
    data.quantity = inputs.quantity;
    data.source = climate ? DataSource::online_climate : DataSource::offline_model;
    const std::string key = place.label.toStdString();

    // The details line's region; a place of the online search names its country instead when
    // its record has no country code.
    QString region = data.region;
    if (place.online_place && region.isEmpty())
        region = data.province;

    if (!climate) {
        const ModelPlace m = model_place(record, place.online_place);
        EstimateFigures figures = fill_offline_figures(data, m, inputs);
        data.rose = calculate_wind_rose_data(key, m.kwh, m.lat, m.lon, m.region);
        figures.region = region;
        if (!place.online_place)
            figures.station = data.station = QString::fromUtf8(record.station);
        word_result(data, figures);
        return data;
    }

    data.download_date = climate->downloaded.isValid() ? climate->downloaded : today;
    data.distribution = climate->distribution;
    data.rose = climate->rose;
    // The offline model stands in when no usable cloud chart came, with the place's label in
    // the place of a region name; the texts and the exports then say so.
    data.solar_offline = !climate->solar;
    data.solar = climate->solar
                     ? *climate->solar
                     : calculate_offline_solar_data(record.latitude, record.longitude, key);
    EstimateFigures figures = fill_report_figures(data);
    figures.online = true;
    figures.solar_offline = data.solar_offline;
    if (data.download_date != today)
        figures.earlier_download = data.download_date;
    figures.region = region;
    word_result(data, figures);
    return data;
}

ReportData model_preview(const QString& label, const LocationRecord* record) {
    const double kwh = record && record->kwh_1kw ? *record->kwh_1kw : UNKNOWN_PLACE_KWH_1KW;
    const std::string key = label.toStdString();
    ReportData data;
    data.label = label;
    data.distribution = calculate_monthly_wind_distribution(kwh);
    data.rose = calculate_wind_rose_data(key, kwh);
    data.solar = calculate_offline_solar_data(std::nullopt, std::nullopt, key);
    return data;
}

} // namespace soffiora
