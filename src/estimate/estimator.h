#pragma once
// The Estimator: the one place that decides where an estimate's climate comes from. From the
// inputs pushed to it and the place chosen in the Session it takes the offline model, or the
// place's climate through its ClimateSource (kept from an earlier fetch, or fetched, keeping the
// pending fetch by its number so that a stale answer is dropped and a fetch nobody awaits is
// cancelled), falls back to the offline model when the fetch fails, and says what happened
// through its signals. The figures and texts are estimate()'s; it shows nothing: the window
// shows what it emits.

#include "estimate/estimate.h"
#include "estimate/inputs.h"
#include "estimate/report_data.h"
#include "model/locations.h"
#include "online/climate_fetch.h"
#include "online/climate_source.h"
#include "session/session.h"

#include <QObject>
#include <QString>

#include <optional>

namespace soffiora {

class Estimator : public QObject {
    Q_OBJECT
public:
    Estimator(const Session& session, ClimateSource& climates, QObject* parent = nullptr);

    // The inputs of the next estimate (and of a result that lands later), or the problem that
    // keeps them from being used; the window pushes them whenever one changes.
    void set_inputs(const CheckedInputs& next);
    const CheckedInputs& current_inputs() const { return inputs; }

    // Estimates for the inputs: emits failed() for input it cannot use, result_ready() for an
    // offline estimate at once, loading() and later result_ready() for a download (or, after a
    // failed download, online_fetch_failed() and the offline fall-back).
    void calculate();

    // Shows the offline estimate of a place at once (the fall-back's own step).
    void show_offline(const EstimatePlace& place);
    // Asks for the place's climate: shown at once when it is kept, else fetched; the place
    // stays here, for the fall-back.
    void _start_online_wind_fetch(const EstimatePlace& place);
    // The fetched climate of fetch fetch_id; ignored unless it is the pending fetch.
    void _apply_online_wind_data(int fetch_id, const QString& city_label,
                                 const ClimateFetchData& climate);
    // A failed fetch: the data source turns offline and the offline estimate stands in,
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
    // Input the calculation cannot use.
    void failed(Problem problem);
    // The place of the estimate has been located (its record's coordinates and city name).
    void place_located(const QString& label, std::optional<double> latitude,
                       std::optional<double> longitude, const QString& name);
    // A place of the online search with a country code is estimated: its flag is to be shown.
    void country_flag_wanted(const QString& country_code);
    // The data source the estimate decided on by itself: online for an online place, offline
    // after a failed download.
    void data_source_decided(DataSource source);
    // A download failed: the site could not be reached, or (unusable_data) it answered with
    // data that cannot be a place's climate. The offline fall-back follows once the connected
    // slots return (a warning box may wait for the user meanwhile).
    void online_fetch_failed(bool unusable_data);

private:
    // The estimate of valid inputs: the offline model, a kept climate or a fetch.
    void decide();
    void locate(const EstimatePlace& place);
    void show(const ReportData& shown);

    const Session& session;
    ClimateSource& climates;
    CheckedInputs inputs = EstimateInputs{};
    EstimateInputs valid_inputs; // the last valid inputs pushed: those of a result that lands
    std::optional<ReportData> result;
    struct PendingFetch {
        int id = 0;
        // The place, owning its texts: the table it came from may change while the fetch runs.
        QString label;
        LocationData record;
        bool online_place = false;
    };
    std::optional<PendingFetch> pending;
};

} // namespace soffiora
