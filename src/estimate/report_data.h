#pragma once
// One estimate as the window shows it and the exports write it: the place, the inputs, every
// figure, the four texts and the climate behind them.

#include "estimate/inputs.h"
#include "model/production.h"
#include "model/wind_climate.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace soffiora {

// Everything a report or a CSV shows of one estimate. Its inputs (kw, quantity, and source: where
// the figures came from, offline after a failed download) are the EstimateInputs it is made of.
struct ReportData : EstimateInputs {
    // The place.
    QString label;    // as in the place list: "Roma (RM)", or the online label
    QString city;     // "Roma"
    QString province; // a table place: the province code; an online place: the country's name
    QString region;   // a table place: the region; an online place: the country's code
    // A place of an online search rather than of the table, whatever the figures come from
    // (after a failed download its figures are the offline ones).
    bool online_place = false;
    std::optional<double> latitude, longitude;
    QString station; // a table place: the measuring station its figure comes from, "" for none

    // Online wind figures whose solar figures come from the offline model: the cloud cover did
    // not come with the downloaded climate.
    bool solar_offline = false;
    QDate download_date; // online: the day the climate was downloaded
    // Online: the climate was downloaded on a day before the estimate's, kept since; the details
    // then say when.
    bool downloaded_earlier = false;

    // The figures, unrounded (shown as whole kWh, ties to even, as every kWh figure).
    int single_turbine = 0; // kWh a year of one turbine
    double wind_gross = 0, wind_expected = 0;
    std::array<int, 3> pv_kwp{}; // kWh a year of a 1, 2 and 3 kWp plant
    double pv_gross = 0, pv_expected = 0;

    // The window's texts for the estimate, as shown.
    QString result;     // three lines: gross, correction, expected
    QString details;    // one line: region, one turbine, station
    QString pv_details; // four lines: the plant size, then 1, 2 and 3 kWp
    QString pv_result;  // three lines: gross, correction, expected

    // The climate behind the figures; the monthly table is the distribution's rows.
    WindDistribution distribution{};
    WindRoseData rose{};
    SolarData solar{};
};

} // namespace soffiora
