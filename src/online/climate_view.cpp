// The window's side of the online climate fetch: placeholders, the fetch number, the worker,
// and the one step that shows its result or falls back to the offline estimates.
#include "app/dialogs.h"
#include "app/fonts.h"
#include "app/services.h"
#include "app/shell_rules.h"
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "charts/enlarged_view.h"
#include "online/climate_fetch.h"
#include "online/debug_log.h"
#include "online/endpoints.h"

#include <QTableWidget>

namespace soffiora {

void show_loading_row(QTableWidget* table) {
    QStringList row{FETCH_LOADING_ROW};
    // One empty cell for each month after the message, 13 cells in all.
    for (int m = 0; m < 12; ++m)
        row << QString();
    fill_table(table, {row});
}

void show_loading_chart(Canvas* canvas) {
    if (!canvas)
        return;
    canvas->delete_all();
    // The middle of the 250 x 180 area in which the wind chart and the rose are drawn later: 250 /
    // 2 = 125 and 180 / 2 = 90.
    canvas->create_text(QPointF(125, 90), FETCH_LOADING_CHART, Anchor::center, segoe_ui(9, true),
                        QStringLiteral("#888888"), {QStringLiteral("loading")});
}

void WindProductionTool::_start_online_wind_fetch(const QString& city_label, double kwh_val,
                                                  std::optional<double> lat,
                                                  std::optional<double> lon) {
    // Raised before anything else, which makes the answers of earlier fetches stale. If fetch 4 is
    // still running when fetch 5 starts, its answer later finds 5 here and is dropped.
    ++current_fetch_id;
    show_loading_row(wind_table);
    result_text.set(FETCH_LOADING_RESULT);
    details_text.set(FETCH_LOADING_DETAILS);
    show_loading_chart(wind_chart_canvas);
    show_loading_chart(rose_canvas);

    const ClimateFetchArgs args{current_fetch_id,   city_label,           kwh_val,         lat, lon,
                                METEOBLUE_BASE_URL, METEOBLUE_TIMEOUT_MS, debug_log_path()};
    // args is captured by value, because this function returns while the worker is still running.
    online_workers.start([this, args](const std::atomic<bool>& cancelled) {
        auto outcome = fetch_online_wind_data(args, &cancelled);
        if (cancelled.load())
            return; // the window is closing
        if (auto* data = std::get_if<ClimateFetchData>(&outcome)) {
            // Widgets may be touched only on the GUI thread, so the result is queued to the thread
            // of this window. With the window as context object, Qt drops the call if the window
            // is destroyed first.
            QMetaObject::invokeMethod(
                this,
                [this, args, data = std::move(*data)] {
                    _apply_online_wind_data(args.fetch_id, args.city_label, args.kwh_val,
                                            data.distribution, data.rose, data.clouds);
                },
                Qt::QueuedConnection);
        } else {
            // The reason of the failure is not handed on; fetch_online_wind_data has already
            // written it to the debug log.
            QMetaObject::invokeMethod(
                this,
                [this, args] {
                    _handle_online_fetch_failure(args.fetch_id, args.city_label, args.kwh_val);
                },
                Qt::QueuedConnection);
        }
    });
}

void WindProductionTool::_apply_online_wind_data(int fetch_id, const QString& city_label,
                                                 double kwh_val,
                                                 const WindDistribution& distribution,
                                                 const WindRoseData& rose_data,
                                                 const std::optional<ChartData>& clouds_json) {
    if (fetch_id != current_fetch_id)
        return; // a newer fetch has been started
    current_distribution = distribution;
    current_rose_data = rose_data;

    fill_table(wind_table, wind_table_rows(distribution));
    if (wind_chart_canvas)
        _draw_wind_chart(wind_chart_canvas, 250, 180, distribution);
    if (rose_canvas)
        _draw_wind_rose(rose_canvas, 250, 180, rose_data);

    // The offline model stands in when no usable cloud chart came, with the place's label in
    // the place of a region name.
    const std::optional<SolarData> downloaded = solar_from_clouds(clouds_json);
    // Only the solar figures have an offline substitute here; the wind figures are the downloaded
    // ones in either case.
    const SolarData solar =
        downloaded ? *downloaded : calculate_offline_solar_data(target_lat, target_lon, city_label);
    current_solar_data = solar;
    if (solar_chart_canvas)
        _draw_solar_chart(solar_chart_canvas, 420, 180, solar);

    // A quantity that cannot be read as a whole number counts as one.
    const double qty = parse_whole_number(quantity.get()).value_or(1);
    const int kw = turbine_kw.get();

    // All three sizes are worked out whatever the chosen one, because the details text lists them
    // side by side.
    const int pv1 = calculate_solar_production(solar.sunny, solar.partly_cloudy, solar.overcast, 1);
    const int pv2 = calculate_solar_production(solar.sunny, solar.partly_cloudy, solar.overcast, 2);
    const int pv3 = calculate_solar_production(solar.sunny, solar.partly_cloudy, solar.overcast, 3);
    // Any kw other than 1 or 2 takes the 3 kWp figure.
    const int pv_chosen = kw == 1 ? pv1 : kw == 2 ? pv2 : pv3;
    pv_details_text.set(QStringLiteral("Stima produzione solare per impianto %1 kWp:\n"
                                       "• 1 kWp: %2 kWh/anno\n"
                                       "• 2 kWp: %3 kWh/anno\n"
                                       "• 3 kWp: %4 kWh/anno")
                            .arg(QString::number(kw), kwh_text(pv1), kwh_text(pv2), kwh_text(pv3)));
    // The details above are for one system, while these totals are multiplied by the quantity:
    // 1200 kWh with a quantity of 2 gives 2400 gross, and the correction is applied to that. In
    // "%2%" the last sign is a literal percent sign.
    pv_result_text.set(QStringLiteral("Produzione Solare Lorda: %1 kWh/anno\n"
                                      "Coeff. di Correzione: %2%\n"
                                      "Produzione Solare Attesa: %3 kWh/anno")
                           .arg(kwh_text(pv_chosen * qty), QString::number(CORRECTION_PERCENTAGE),
                                kwh_text(pv_chosen * qty * CORRECTION_COEFFICIENT)));

    const int single = _calculate_production_from_distribution(distribution, kw);
    const double gross = single * qty;
    const double expected = gross * CORRECTION_COEFFICIENT;

    // The country decides which table is searched for the label; the province stands in for an
    // empty region only among the online places.
    const bool online_places = selected_country == ONLINE_COUNTRY;
    const LocationTable& table = online_places ? online_locations : locations;
    const auto found = table.find(city_label.toStdString());
    // Stays empty when the label is not in the table; the details line then starts with the dash.
    QString region;
    if (found != table.end()) {
        region = QString::fromStdString(found->second.region);
        if (online_places && region.isEmpty())
            region = QString::fromStdString(found->second.province);
    }
    // The three values go into one arg() call, which fills the places in a single pass, so a
    // percent sign in the region's name is not taken for a placeholder.
    details_text.set(
        QStringLiteral("%1 - produzione singola turbina %2 kW: %3 kWh/anno (Online Meteoblue)")
            .arg(region, QString::number(kw), kwh_text(single)));
    result_text.set(
        QStringLiteral("Produzione da tabella Meteoblue: %1 kWh/anno\n"
                       "Coefficiente di correzione: %2%\n"
                       "Produzione attesa: %3 kWh/anno")
            .arg(kwh_text(gross), QString::number(CORRECTION_PERCENTAGE), kwh_text(expected)));

    // The enlarged view is drawn separately from the canvases above, so it needs its own redraw
    // with the same data.
    if (fullscreen_active)
        _redraw_fullscreen_component(city_label, kwh_val, distribution, rose_data);
}

void WindProductionTool::_handle_online_fetch_failure(int fetch_id, const QString& city_label,
                                                      double kwh_val) {
    // The failure of an outdated fetch passes silently: no message, and online mode stays as it
    // is.
    if (fetch_id != current_fetch_id)
        return;
    // Set before the box opens, since events handled while it waits must already find online mode
    // off.
    online_mode_var.set(false);
    show_message(this, MessageKind::warning, QStringLiteral("Errore Connessione"),
                 QStringLiteral("Impossibile connettersi a Meteoblue per scaricare i dati reali.\n"
                                "Il programma utilizzerà le stime climatologiche offline."));
    // The box waits for the user; a fetch started meanwhile (a globe search can land while it
    // is open) owns the display now.
    if (fetch_id != current_fetch_id)
        return;
    // Replaces the loading placeholders that _start_online_wind_fetch put up.
    _update_wind_table_and_charts(city_label, kwh_val);
}

} // namespace soffiora
