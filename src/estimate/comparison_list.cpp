/*
 * Keeps an ordered list of compared places, each owning its inputs and any climate beside the
 * estimate made from them. Added and restored places go through make(), which sets the source by
 * whether a climate is there; a new size or quantity is estimated in place from the same copies.
 * Label and kind together identify a place, and no pair is stored twice. changed() is emitted
 * after the list is altered, so a slot that reads it sees the new state.
 */
#include "estimate/comparison_list.h"

#include <algorithm>
#include <utility>

namespace soffiora {

std::optional<ClimateFetchData> climate_of(const ReportData& shown) {
    if (shown.source != DataSource::online_climate)
        return std::nullopt;
    ClimateFetchData climate;
    climate.distribution = shown.distribution;
    climate.rose = shown.rose;
    // Without the cloud chart the solar days were the offline model's: estimate() makes them
    // again from the place.
    if (!shown.solar_offline)
        climate.solar = shown.solar;
    // estimate() words an earlier download from this date, and puts today in place of an invalid
    // one.
    climate.downloaded = shown.download_date;
    return climate;
}

int ComparisonList::index_of(const QString& label, bool online_place) const {
    const auto it = std::find_if(places_.begin(), places_.end(), [&](const ComparedPlace& p) {
        return p.label == label && p.online_place == online_place;
    });
    return it == places_.end() ? -1 : static_cast<int>(it - places_.begin());
}

Comparison ComparisonList::comparison() const {
    std::vector<ReportData> shown;
    shown.reserve(places_.size());
    for (const ComparedPlace& p : places_)
        shown.push_back(p.shown);
    return compare_places(std::move(shown));
}

bool ComparisonList::all_for(int kw, long long quantity) const {
    return std::all_of(places_.begin(), places_.end(), [&](const ComparedPlace& p) {
        return p.inputs.kw == kw && p.inputs.quantity == quantity;
    });
}

// Stores what the estimate rests on before running it, so the entry can be estimated again once
// the caller's climate is gone. The source in the caller's inputs is overridden here.
ComparedPlace ComparisonList::make(const EstimatePlace& place, const EstimateInputs& inputs,
                                   const ClimateFetchData* climate) {
    ComparedPlace p;
    p.label = place.label;
    p.record = LocationData(place.record);
    p.online_place = place.online_place;
    p.inputs = inputs;
    p.inputs.source = climate ? DataSource::online_climate : DataSource::offline_model;
    if (climate)
        p.climate = *climate;
    p.shown = estimate(p.place(), p.inputs, p.climate ? &*p.climate : nullptr);
    return p;
}

AddOutcome ComparisonList::add(const EstimatePlace& place, const EstimateInputs& inputs,
                               const ClimateFetchData* climate) {
    // Looked up before the limit is tested, so a place already in a full list is updated instead
    // of refused.
    const int at = index_of(place.label, place.online_place);
    if (at >= 0) {
        places_[static_cast<size_t>(at)] = make(place, inputs, climate);
        Q_EMIT changed();
        Q_EMIT message(tr("«%1» era già nel confronto: la sua colonna ora mostra i dati attuali.")
                           .arg(place.label));
        return AddOutcome::replaced;
    }
    if (full()) {
        Q_EMIT message(tr("Il confronto contiene già %1 località, il massimo: rimuovine una per "
                          "aggiungere «%2».")
                           .arg(MAX_COMPARED_PLACES)
                           .arg(place.label));
        return AddOutcome::refused;
    }
    places_.push_back(make(place, inputs, climate));
    Q_EMIT changed();
    Q_EMIT message(tr("«%1» aggiunta al confronto (%2 di %3).")
                       .arg(place.label)
                       .arg(places_.size())
                       .arg(MAX_COMPARED_PLACES));
    return AddOutcome::added;
}

// The shown figures are not carried over: the inputs and climate are taken back out of the report
// and estimated afresh.
AddOutcome ComparisonList::add_shown(const ReportData& shown, const LocationRecord& record) {
    const std::optional<ClimateFetchData> climate = climate_of(shown);
    const EstimateInputs inputs{shown.kw, shown.quantity, shown.source};
    return add({shown.label, record, shown.online_place}, inputs, climate ? &*climate : nullptr);
}

// Each place is estimated again. Of two entries with the same label and kind the first wins, and
// the second does not count towards the limit. The argument must not be this list's own places(),
// which the clear would empty before the loop.
void ComparisonList::restore(const std::vector<ComparedPlace>& kept) {
    places_.clear();
    for (const ComparedPlace& p : kept) {
        if (full())
            break;
        if (index_of(p.label, p.online_place) >= 0)
            continue;
        places_.push_back(make(p.place(), p.inputs, p.climate ? &*p.climate : nullptr));
    }
    Q_EMIT changed();
}

void ComparisonList::remove(int index) {
    if (index < 0 || index >= size())
        return;
    places_.erase(places_.begin() + index);
    Q_EMIT changed();
}

// Exchanges two columns instead of shifting a run: from index 0, a step of 2 swaps the first and
// third and leaves the second.
void ComparisonList::move(int index, int step) {
    const int to = index + step;
    if (index < 0 || index >= size() || to < 0 || to >= size() || step == 0)
        return;
    std::swap(places_[static_cast<size_t>(index)], places_[static_cast<size_t>(to)]);
    Q_EMIT changed();
}

// The values are checked before the loop, so a rejected size or quantity alters no place and emits
// nothing.
void ComparisonList::apply_to_all(int kw, long long quantity) {
    if (!is_turbine_size(kw) || quantity < 1 || quantity > MAX_EXACT_QUANTITY)
        return;
    for (ComparedPlace& p : places_) {
        p.inputs.kw = kw;
        p.inputs.quantity = quantity;
        p.shown = estimate(p.place(), p.inputs, p.climate ? &*p.climate : nullptr);
    }
    Q_EMIT changed();
}

void ComparisonList::clear() {
    if (places_.empty())
        return;
    places_.clear();
    Q_EMIT changed();
}

} // namespace soffiora
