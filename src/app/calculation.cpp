// The calculation controller and the offline detail refresh.
#include "app/services.h"
#include "app/shell_rules.h"
#include "app/wind_production_tool.h"
#include "charts/enlarged_view.h"

#include <QTableWidget>

namespace soffiora {

void WindProductionTool::calculate() {
    if (!parse_quantity(quantity.get())) {
        result_text.set(QStringLiteral("Inserisci una quantità valida maggiore di zero."));
        return;
    }
    const QString label = location.get();
    const std::string key = label.toStdString();

    if (selected_country == ONLINE_COUNTRY) {
        const auto it = online_locations.find(key);
        if (it == online_locations.end()) {
            result_text.set(QStringLiteral("Cerca e seleziona una località online."));
            return;
        }
        const LocationRecord& record = it->second;
        target_lat = record.latitude;
        target_lon = record.longitude;
        target_name = QString::fromStdString(record.city);
        online_mode_var.set(true);
        _plot_current_city_dot();
        if (!record.region.empty())
            load_country_flag_async(QString::fromStdString(record.region));
        _start_online_wind_fetch(label, 3000.0, target_lat, target_lon);
        return;
    }

    if (locations.empty()) {
        result_text.set(QStringLiteral(
            "File dati non trovati.\n"
            "Crea almeno un file CSV con le colonne luogo, provincia, regione, kwh_1kw_annui, "
            "kwh_2kw_annui, kwh_3kw_annui."));
        return;
    }
    const auto it = locations.find(key);
    if (it == locations.end() || !it->second.kwh_1kw) {
        result_text.set(QStringLiteral("Seleziona una località valida."));
        return;
    }
    const LocationRecord& record = it->second;
    const double kwh = *record.kwh_1kw;
    target_lat = record.latitude;
    target_lon = record.longitude;
    target_name = QString::fromStdString(record.city);
    _plot_current_city_dot();
    if (online_mode_var.get() && record.latitude && record.longitude)
        _start_online_wind_fetch(label, kwh, record.latitude, record.longitude);
    else
        _update_wind_table_and_charts(label, kwh);
}

void WindProductionTool::_update_wind_table_and_charts(const QString& city_label, double kwh_val) {
    const std::string key = city_label.toStdString();
    const auto it = locations.find(key);
    const LocationRecord record = it != locations.end() ? it->second : LocationRecord{};
    const std::optional<double> lat = record.latitude;
    const std::optional<double> lon = record.longitude;

    const WindDistribution distribution =
        calculate_monthly_wind_distribution(kwh_val, lat, lon, record.region);
    current_distribution = distribution;

    fill_table(wind_table, wind_table_rows(distribution));
    if (wind_chart_canvas)
        _draw_wind_chart(wind_chart_canvas, 250, 180, distribution);

    const WindRoseData rose = calculate_wind_rose_data(key, kwh_val, lat, lon, record.region);
    current_rose_data = rose;
    if (rose_canvas)
        _draw_wind_rose(rose_canvas, 250, 180, rose);

    const SolarData solar =
        calculate_offline_solar_data(lat, lon, QString::fromStdString(record.region));
    current_solar_data = solar;
    if (solar_chart_canvas)
        _draw_solar_chart(solar_chart_canvas, 420, 180, solar);

    EstimateFigures figures;
    figures.quantity = parse_whole_number(quantity.get()).value_or(1);
    figures.kw = turbine_kw.get();
    for (int kwp = 1; kwp <= 3; ++kwp)
        figures.pv_kwp[static_cast<size_t>(kwp - 1)] =
            calculate_solar_production(solar.sunny, solar.partly_cloudy, solar.overcast, kwp);
    figures.single_turbine = _calculate_production_from_distribution(distribution, figures.kw);
    figures.region = QString::fromStdString(record.region);
    figures.station = QString::fromStdString(record.station);
    const EstimateTexts texts = estimate_texts(figures);
    pv_details_text.set(texts.pv_details);
    pv_result_text.set(texts.pv_result);
    details_text.set(texts.details);
    result_text.set(texts.result);

    if (fullscreen_active)
        _redraw_fullscreen_component(city_label, kwh_val, distribution, rose);
}

int WindProductionTool::_calculate_production_from_distribution(const WindDistribution& d,
                                                                int kw) const {
    return soffiora::calculate_production_from_distribution(d, kw);
}

SolarData WindProductionTool::calculate_offline_solar_data(std::optional<double> lat,
                                                           std::optional<double> lon,
                                                           const QString& region) const {
    return soffiora::calculate_offline_solar_data(lat, lon, region.toStdString());
}

int WindProductionTool::calculate_solar_production(const std::array<double, 12>& sunny,
                                                   const std::array<double, 12>& partly,
                                                   const std::array<double, 12>& overcast,
                                                   int kw) const {
    return soffiora::calculate_solar_production(sunny, partly, overcast, kw);
}

} // namespace soffiora
