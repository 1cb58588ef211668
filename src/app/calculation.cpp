// The calculation controller: one decision between the online places and the shipped table,
// and one path that shows every result, offline, online or the offline fall-back.
#include "app/bind.h"
#include "app/dialogs.h"
#include "app/estimate_command.h"
#include "app/services.h"
#include "app/offline_choices.h"
#include "app/shell_rules.h"
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "canvas/fonts.h"
#include "charts/enlarged_view.h"
#include "charts/wind_table.h"
#include "globe/globe.h"
#include "maps/flat_maps.h"
#include "online/climate_fetch.h"
#include "online/endpoints.h"
#include "online/online_services.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

namespace soffiora {

namespace {

// A result's place and inputs, before its climate, figures and texts: the record of the label in
// the table its labels come from, the turbine size and the quantity. A result from the weather
// website is dated today, the day its climate was downloaded.
ReportData result_for(const Session& shared, const QString& label, int kw, const QString& quantity,
                      ReportSource source) {
    ReportData data;
    data.label = label;
    const LocationTable& table = shared.place_table();
    const auto found = table.find(label.toStdString());
    if (found != table.end()) {
        const LocationRecord& record = found->second;
        data.city = QString::fromStdString(record.city);
        data.province = QString::fromStdString(record.province);
        data.region = QString::fromStdString(record.region);
        data.latitude = record.latitude;
        data.longitude = record.longitude;
    } else {
        data.city = label;
        data.latitude = shared.target_lat;
        data.longitude = shared.target_lon;
    }
    data.kw = kw;
    data.quantity = parse_whole_number(quantity).value_or(1);
    data.source = source;
    if (source == ReportSource::online_climate)
        data.download_date = QDate::currentDate();
    return data;
}

// Words the four texts of a result from its figures.
void word_result(ReportData& data, const EstimateFigures& figures) {
    const EstimateTexts texts = estimate_texts(figures);
    data.result = texts.result;
    data.details = texts.details;
    data.pv_details = texts.pv_details;
    data.pv_result = texts.pv_result;
}

} // namespace

void WindProductionTool::calculate() {
    // Until this calculation shows its result, there is nothing to export.
    set_exportable_result(std::nullopt);
    if (const QString message = quantity_message(vals.quantity.get()); !message.isEmpty()) {
        vals.result_text.set(message);
        return;
    }
    const QString label = vals.location.get();
    const std::string key = label.toStdString();

    if (shared.online_places()) {
        const auto it = shared.online_locations.find(key);
        if (it == shared.online_locations.end()) {
            vals.result_text.set(QStringLiteral("Cerca e seleziona una località online."));
            return;
        }
        const LocationRecord& record = it->second;
        shared.target_lat = record.latitude;
        shared.target_lon = record.longitude;
        shared.target_name = QString::fromStdString(record.city);
        vals.online_mode_var.set(true);
        _plot_current_city_dot();
        if (!record.region.empty())
            online_part->load_country_flag_async(QString::fromStdString(record.region));
        _start_online_wind_fetch(label, 3000.0, shared.target_lat, shared.target_lon);
        return;
    }

    if (shared.locations.empty()) {
        vals.result_text.set(NO_DATA_MESSAGE + table_problem);
        return;
    }
    const auto it = shared.locations.find(key);
    if (it == shared.locations.end() || !it->second.kwh_1kw) {
        vals.result_text.set(INVALID_PLACE_MESSAGE);
        return;
    }
    const LocationRecord& record = it->second;
    const double kwh = *record.kwh_1kw;
    shared.target_lat = record.latitude;
    shared.target_lon = record.longitude;
    shared.target_name = QString::fromStdString(record.city);
    _plot_current_city_dot();
    if (vals.online_mode_var.get() && record.latitude && record.longitude)
        _start_online_wind_fetch(label, kwh, record.latitude, record.longitude);
    else
        _update_wind_table_and_charts(label, kwh);
}

void WindProductionTool::show_result(const ReportData& shown) {
    shared.current_distribution = shown.distribution;
    shared.current_rose_data = shown.rose;
    shared.current_solar_data = shown.solar;

    fill_table(w.wind_table, wind_table_rows(shown.distribution));
    _draw_wind_chart(w.wind_chart_canvas, 250, 180, shown.distribution);
    _draw_wind_rose(w.rose_canvas, 250, 180, shown.rose);
    _draw_solar_chart(w.solar_chart_canvas, 420, 180, shown.solar, shared.dark_theme());

    vals.pv_details_text.set(shown.pv_details);
    vals.pv_result_text.set(shown.pv_result);
    vals.details_text.set(shown.details);
    vals.result_text.set(shown.result);
    set_exportable_result(shown);

    if (enlarged_part && enlarged_part->active())
        enlarged_part->_redraw_fullscreen_component(shown.distribution, shown.rose);
}

void WindProductionTool::_update_wind_table_and_charts(const QString& city_label, double kwh_val) {
    const std::string key = city_label.toStdString();
    const auto it = shared.locations.find(key);
    const LocationRecord record = it != shared.locations.end() ? it->second : LocationRecord{};
    const std::optional<double> lat = record.latitude;
    const std::optional<double> lon = record.longitude;

    ReportData shown = result_for(shared, city_label, vals.turbine_kw.get(), vals.quantity.get(),
                                  ReportSource::offline_model);
    shown.distribution = calculate_monthly_wind_distribution(kwh_val, lat, lon, record.region);
    shown.rose = calculate_wind_rose_data(key, kwh_val, lat, lon, record.region);
    shown.solar = calculate_offline_solar_data(lat, lon, record.region);

    EstimateFigures figures = fill_report_figures(shown);
    figures.region = QString::fromStdString(record.region);
    figures.station = QString::fromStdString(record.station);
    word_result(shown, figures);
    show_result(shown);
}

// --- Online ---

void show_loading_row(QTableWidget* table) {
    QStringList row{FETCH_LOADING_ROW};
    for (int m = 0; m < 12; ++m)
        row << QString();
    fill_table(table, {row});
}

void show_loading_chart(Canvas* canvas) {
    if (!canvas)
        return;
    canvas->delete_all();
    canvas->create_text(QPointF(125, 90), FETCH_LOADING_CHART, Anchor::center, segoe_ui(9, true),
                        QStringLiteral("#888888"), {QStringLiteral("loading")});
}

void WindProductionTool::_start_online_wind_fetch(const QString& city_label, double kwh_val,
                                                  std::optional<double> lat,
                                                  std::optional<double> lon) {
    set_exportable_result(std::nullopt);
    show_loading_row(w.wind_table);
    vals.result_text.set(FETCH_LOADING_RESULT);
    vals.details_text.set(FETCH_LOADING_DETAILS);
    show_loading_chart(w.wind_chart_canvas);
    show_loading_chart(w.rose_canvas);
    online_part->start_climate_fetch(city_label, kwh_val, lat, lon);
}

void WindProductionTool::_apply_online_wind_data(int fetch_id, const QString& city_label,
                                                 double kwh_val,
                                                 const WindDistribution& distribution,
                                                 const WindRoseData& rose_data,
                                                 const std::optional<ChartData>& clouds_json) {
    if (!online_part->is_current(fetch_id))
        return; // a newer fetch has been started
    Q_UNUSED(kwh_val);
    ReportData shown = result_for(shared, city_label, vals.turbine_kw.get(), vals.quantity.get(),
                                  ReportSource::online_climate);
    shown.distribution = distribution;
    shown.rose = rose_data;
    // The offline model stands in when no usable cloud chart came, with the place's label in
    // the place of a region name.
    const std::optional<SolarData> downloaded = solar_from_clouds(clouds_json);
    shown.solar = downloaded ? *downloaded
                             : calculate_offline_solar_data(shared.target_lat, shared.target_lon,
                                                            city_label.toStdString());

    EstimateFigures figures = fill_report_figures(shown);
    figures.online = true;
    const LocationTable& table = shared.place_table();
    const auto found = table.find(city_label.toStdString());
    if (found != table.end()) {
        figures.region = QString::fromStdString(found->second.region);
        if (shared.online_places() && figures.region.isEmpty())
            figures.region = QString::fromStdString(found->second.province);
    }
    word_result(shown, figures);
    show_result(shown);
}

void WindProductionTool::_handle_online_fetch_failure(int fetch_id, const QString& city_label,
                                                      double kwh_val) {
    if (!online_part->is_current(fetch_id))
        return;
    vals.online_mode_var.set(false);
    show_message(this, MessageKind::warning, QStringLiteral("Errore Connessione"),
                 QStringLiteral("Impossibile connettersi a Meteoblue per scaricare i dati reali.\n"
                                "Il programma utilizzerà le stime climatologiche offline."));
    // The box waits for the user; a fetch started meanwhile (a globe search can land while it
    // is open) owns the display now.
    if (!online_part->is_current(fetch_id))
        return;
    _update_wind_table_and_charts(city_label, kwh_val);
}

void WindProductionTool::_perform_online_location_search(std::optional<double> lat_click,
                                                         std::optional<double> lon_click) {
    if (!shared.online_places())
        return;
    if (offline_only()) {
        show_message(this, MessageKind::information, QStringLiteral("Ricerca"),
                     OFFLINE_SEARCH_TEXT);
        return;
    }
    const QString query = vals.search_text.get().trimmed();
    if (query.toUcs4().size() < 3) {
        show_message(this, MessageKind::warning, QStringLiteral("Ricerca"),
                     QStringLiteral("Digita almeno 3 caratteri per cercare online."));
        return;
    }
    vals.location.set(SEARCH_RUNNING_LOCATION);
    if (w.location_combo)
        set_combo_values(w.location_combo, {SEARCH_RUNNING_ENTRY}, vals.location.get());
    online_part->search(query, lat_click, lon_click);
}

void WindProductionTool::_finish_online_search(const QString& query, const SearchOutcome& outcome) {
    switch (outcome.kind) {
    case SearchOutcome::Kind::found:
        // Table and entries are replaced together, so they always belong to one search.
        shared.online_locations = outcome.table.table;
        _apply_search_results(outcome.table.labels);
        break;
    case SearchOutcome::Kind::nothing:
        vals.location.set(QString());
        show_message(this, MessageKind::information, QStringLiteral("Ricerca"),
                     QStringLiteral("Nessun comune trovato per '%1'.").arg(query));
        break;
    case SearchOutcome::Kind::failed:
        vals.location.set(QString());
        show_message(
            this, MessageKind::error, QStringLiteral("Errore Ricerca"),
            QStringLiteral("Impossibile collegarsi al server Meteoblue: %1").arg(outcome.error));
        break;
    }
}

void WindProductionTool::_apply_search_results(const QStringList& labels) {
    vals.location.set(labels.isEmpty() ? QString() : labels.constFirst());
    if (w.location_combo)
        set_combo_values(w.location_combo, labels, vals.location.get());
    if (!labels.isEmpty())
        calculate();
}

void WindProductionTool::_apply_globe_click_search(const QString& query, double lat, double lon) {
    vals.search_text.set(query);
    _perform_online_location_search(lat, lon);
}

void WindProductionTool::_apply_flag_image(const QImage& image) {
    if (image.isNull())
        return;
    current_online_flag = image;
    if (w.flag_label)
        w.flag_label->setPixmap(QPixmap::fromImage(current_online_flag));
}

} // namespace soffiora
