#pragma once
// One estimate as a pure function: a place as found in its table, the inputs and, when it was
// downloaded, the place's climate, give the whole ReportData the window shows and the command
// line and the exports write. The Estimator, --estimate, --rank and the ranking all call it.

#include "estimate/inputs.h"
#include "estimate/report_data.h"
#include "model/locations.h"
#include "online/climate_fetch.h"

#include <QDate>
#include <QString>

#include <string_view>

namespace soffiora {

// The place of an estimate as found in its table: its label, its record (views into the table,
// valid for the call) and whether it is a place of the online search rather than of the shipped
// table.
struct EstimatePlace {
    QString label;
    LocationRecord record;
    bool online_place = false;
};

// The estimate of a place. Without a climate: the offline model, from the record's 1 kW figure,
// coordinates and region (a place of the online search, which has no table figure, falls back
// on the model without its coordinates, and its details name its country). With a climate: the
// downloaded distribution and rose, its solar days or the offline model's when none came, and
// "scaricato il …" in the details for a climate downloaded before `today`. The inputs' source is
// not read: the figures' source is whether a climate is given.
ReportData estimate(const EstimatePlace& place, const EstimateInputs& inputs,
                    const ClimateFetchData* climate = nullptr,
                    const QDate& today = QDate::currentDate());

// The offline model's figures of a place alone (its distribution, solar days and every figure
// for the inputs), without its rose, its place or its texts: what the ranking needs of each
// place, and the figures of estimate()'s offline estimate, made by the same steps.
ReportData offline_figures(const LocationRecord& record, bool online_place,
                           const EstimateInputs& inputs);

// What the charts show of a place before any estimate has been shown: the synthetic model's
// distribution and rose from its 1 kW figure alone (UNKNOWN_PLACE_KWH_1KW without a record or a
// figure), and its offline solar days with its label in the place of a region.
ReportData model_preview(const QString& label, const LocationRecord* record);

// The offline estimate of a place of the shipped table, as --estimate and the tests ask for it.
inline ReportData offline_estimate(std::string_view label, const LocationRecord& record, int kw,
                                   long long quantity) {
    return estimate({QString::fromUtf8(label), record, false}, {kw, quantity});
}

} // namespace soffiora
