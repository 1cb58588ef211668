#pragma once
// The Estimator owns the current estimate. From the inputs (the chosen place, the turbine size,
// the quantity and the data-source choice) it makes the one decision between the offline model
// and the weather website's climate, runs the model or takes the place's climate (kept from an
// earlier download, or asked of the online services, keeping the pending fetch by its number so
// that a stale answer is dropped and a fetch nobody awaits is cancelled), falls back to the
// offline model when the download fails, and says what happened through its signals. It shows
// nothing: the window shows what it emits.

#include "estimate/report_data.h"
#include "model/locations.h"
#include "model/wind_climate.h"
#include "online/climate_data.h"
#include "online/climate_fetch.h"
#include "session/session.h"

#include <QObject>
#include <QString>

#include <optional>

namespace soffiora {

class OnlineServices;

// What one estimate is asked for, besides the chosen place, which is the Session's.
struct EstimateInputs {
    int kw = 2;                          // the turbine size (and the solar plant's kWp)
    QString quantity = QStringLiteral("1"); // as typed
    bool online_data = false;            // the data-source choice, for the places of the table
};

class Estimator : public QObject {
    Q_OBJECT
public:
    Estimator(Session& session, OnlineServices& online, QObject* parent = nullptr);

    // The inputs of the next estimate (and of a result that lands later); the window pushes them
    // whenever one changes.
    void set_inputs(const EstimateInputs& next) { inputs = next; }
    const EstimateInputs& current_inputs() const { return inputs; }

    // Estimates for the inputs: emits failed() for input it cannot use, result_ready() for an
    // offline estimate at once, loading() and later result_ready() for a download (or, after a
    // failed download, online_fetch_failed() and the offline fall-back).
    void calculate();

    // The offline estimate of a place with its 1 kW figure (the detail refresh).
    void _update_wind_table_and_charts(const QString& city_label, double kwh_val);
    // Starts the download of the place's climate; the offline figure kwh_val stays here, for the
    // fall-back.
    void _start_online_wind_fetch(const QString& city_label, double kwh_val,
                                  std::optional<double> lat, std::optional<double> lon);
    // The downloaded climate of fetch fetch_id; ignored unless it is the pending fetch.
    void _apply_online_wind_data(int fetch_id, const QString& city_label,
                                 const ClimateFetchData& climate);
    // A failed download: the data source turns offline and the offline estimate stands in,
    // unless a newer estimate has been asked for meanwhile.
    void _handle_online_fetch_failure(int fetch_id, const QString& city_label,
                                      const FetchFailure& failure = {});

    // The result shown; none while a download runs or after an input error.
    const std::optional<ReportData>& current_result() const { return result; }
    // The number of the download whose answer is awaited; none when none is.
    std::optional<int> pending_fetch() const;

Q_SIGNALS:
    // A download has started: the panels show their loading texts until the result comes.
    void loading();
    // An estimate, offline, online or the offline fall-back.
    void result_ready(const ReportData& result);
    // Input the calculation cannot use, with the message to show.
    void failed(const QString& message);
    // The place of the estimate has been located (its record's coordinates and city name).
    void place_located(const QString& label, std::optional<double> latitude,
                       std::optional<double> longitude, const QString& name);
    // The data source the estimate decided on by itself: online for an online place, offline
    // after a failed download.
    void data_source_decided(bool online);
    // A download failed: the site could not be reached, or (unusable_data) it answered with
    // data that cannot be a place's climate. The offline fall-back follows once the connected
    // slots return (a warning box may wait for the user meanwhile).
    void online_fetch_failed(bool unusable_data);

private:
    // The estimate of valid inputs: the offline model, a kept climate or a fetch.
    void decide();
    // The result of a place's climate, downloaded now or earlier.
    void show_climate(const QString& city_label, const ClimateFetchData& climate);
    void locate(const QString& label, const LocationRecord& record);
    ReportData result_for(const QString& label, ReportSource source) const;
    void show(const ReportData& shown);

    Session& session;
    OnlineServices& online;
    EstimateInputs inputs;
    std::optional<ReportData> result;
    struct PendingFetch {
        int id = 0;
        double kwh = 0; // the offline figure for the fall-back
    };
    std::optional<PendingFetch> pending;
};

} // namespace soffiora
