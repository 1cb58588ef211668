#pragma once
// The places the user compares, in the order shown: each with its place (texts owned), its inputs
// and, for a place whose figures came from a downloaded climate, that climate and its date, kept
// here so that nothing is downloaded again while the place stays in the comparison. Every figure
// is estimate()'s: a new turbine size or quantity for all is recomputed from the kept climates,
// without the network. It speaks through signals; it shows nothing.

#include "estimate/comparison.h"
#include "estimate/estimate.h"
#include "estimate/inputs.h"
#include "estimate/report_data.h"
#include "model/locations.h"
#include "online/climate_fetch.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace soffiora {

// One compared place.
struct ComparedPlace {
    QString label;
    LocationData record;
    bool online_place = false;
    EstimateInputs inputs; // source: online_climate exactly when a climate is kept
    std::optional<ClimateFetchData> climate;
    ReportData shown; // its estimate for the inputs

    EstimatePlace place() const { return {label, record, online_place}; }
};

// The climate behind an estimate as estimate() was handed it: none for an offline estimate.
std::optional<ClimateFetchData> climate_of(const ReportData& shown);

// What came of adding a place.
enum class AddOutcome {
    added,
    replaced, // the same place was there already: it takes the new inputs in its column
    refused,  // MAX_COMPARED_PLACES are there already
};

class ComparisonList : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::vector<ComparedPlace>& places() const { return places_; }
    int size() const { return static_cast<int>(places_.size()); }
    bool empty() const { return places_.empty(); }
    bool full() const { return places_.size() >= MAX_COMPARED_PLACES; }
    // The column of the place with this label (of the online search or of the table), or -1.
    int index_of(const QString& label, bool online_place) const;
    // The table and the monthly figures of the places, in their order.
    Comparison comparison() const;
    // Whether every place is estimated for this size and quantity (true with no place).
    bool all_for(int kw, long long quantity) const;

    // Adds the place with its inputs and, when its figures came from a downloaded climate, that
    // climate. A place already there (same label, same kind) is replaced in its column; a
    // seventh is refused. message() says which.
    AddOutcome add(const EstimatePlace& place, const EstimateInputs& inputs,
                   const ClimateFetchData* climate);
    // Adds an estimate as it was shown, with the record of its place.
    AddOutcome add_shown(const ReportData& shown, const LocationRecord& record);
    // Puts back a kept list (settings), without messages; the places past the limit are left.
    void restore(const std::vector<ComparedPlace>& kept);

public Q_SLOTS:
    void remove(int index);
    // Moves the place one column left (step -1) or right (step +1); nothing past either end.
    void move(int index, int step);
    // Every place estimated again for this turbine size and quantity, each from its own kept
    // climate or the offline model: no download.
    void apply_to_all(int kw, long long quantity);
    void clear();

Q_SIGNALS:
    // The places, their order or their figures changed.
    void changed();
    // What the user is told of an add: the place added, updated, or refused and why.
    void message(const QString& text);

private:
    static ComparedPlace make(const EstimatePlace& place, const EstimateInputs& inputs,
                              const ClimateFetchData* climate);

    std::vector<ComparedPlace> places_;
};

} // namespace soffiora
