#pragma once
// The rules of one estimate that need no window: the figures of a result and its four texts, and
// the monthly table as text rows (the inputs and their problems are estimate/inputs.h's). The
// window, the Estimator and the command line all use these, so they can never disagree.

#include "estimate/inputs.h"
#include "estimate/report_data.h"
#include "model/locations.h"
#include "model/production.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace soffiora {

// The texts of one estimate, offline (from the table of estimates) or online (from the weather
// website's climate).
struct EstimateTexts {
    QString details;    // input panel, one line
    QString result;     // input panel, three lines
    QString pv_details; // solar summary, four lines
    QString pv_result;  // solar summary, three lines
};
struct EstimateFigures {
    QString region;
    QString station;
    int kw = 2;
    long long quantity = 1;
    int single_turbine = 0;      // kWh of one turbine
    std::array<int, 3> pv_kwp{}; // kWh of a 1, 2 and 3 kWp plant
    bool online = false;         // figures from the weather website's climate
    bool solar_offline = false;  // online wind figures, but solar ones from the offline model
    QDate earlier_download;      // a climate downloaded on an earlier day, kept since
};
// The line that says the solar figures come from the offline model when the wind figures do not.
QString solar_offline_text();
// The same texts line by line, as the PDF report sets them in its result boxes: each text of
// estimate_texts is its lines joined by line breaks.
struct EstimateLines {
    QString details;        // one line
    QStringList result;     // gross, correction, expected
    QStringList pv_details; // the plant, the 1, 2 and 3 kWp figures, the solar offline line if any
    QStringList pv_result;  // gross, correction, expected
};
EstimateLines estimate_lines(const EstimateFigures& figures);
EstimateTexts estimate_texts(const EstimateFigures& figures);
// The figures those texts show, unrounded: the turbines' gross and expected production, and the
// chosen plant's (the one of kw kWp) single, gross and expected production.
struct EstimateTotals {
    InstallationTotals wind;
    int pv_chosen = 0;
    InstallationTotals pv;
};
EstimateTotals estimate_totals(const EstimateFigures& figures);

QString kwh_text(double value); // format_kwh as a QString
// The solar plant the figures are for: "impianto 3 kWp", or "4 × impianto 3 kWp" for a quantity
// of more than one (the quantity's thousands grouped as a kWh figure's are).
QString solar_plant_text(int kw, long long quantity);

// The figures a report's texts word, read from the report alone: its figures (one turbine, the
// 1, 2 and 3 kWp plants), its inputs, its source (online, solar offline, a download of an earlier
// day) and its place: the region, or for a place of the online search without a country code
// the country's name; a table place's station.
EstimateFigures worded_figures(const ReportData& data);
// The same, with one turbine's and the plants' figures worked out from the report's
// distribution, solar data and kw rather than read from it.
EstimateFigures report_figures(const ReportData& data);
// Fills a report's figures from its distribution, solar data, kw and quantity: one turbine's
// production from the distribution, the 1, 2 and 3 kWp plants from the solar data, gross and
// expected for the quantity. Serves the offline and the online data alike. Returns the figures
// it worked from, for the texts (the report's place and source already set).
EstimateFigures fill_report_figures(ReportData& data);
// Puts the four texts of the figures into the report.
void word_result(ReportData& data, const EstimateFigures& figures);

// The monthly table's seven rows: the range label, then the day counts from January.
std::vector<QStringList> wind_table_rows(const WindDistribution& distribution);
// The monthly table's column headings: "Velocità", then the month keys.
QStringList wind_table_headings();

// A text of figures as it is shown (the window's result labels, the PDF's cards): each figure
// joined to its unit by a no-break space, so that a wrapped line never ends between "8.009" and
// "kWh/anno" (the line breaks before the figure instead), nor after the slash of "kWh/anno" (a
// word joiner, U+2060, holds the unit together).
QString join_figures_to_units(const QString& text);

} // namespace soffiora
