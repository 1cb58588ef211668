#pragma once
// The rules of one estimate that need no window: reading the quantity and the turbine size, the
// messages for input the calculation cannot use, the figures of a result and its four texts, and
// the monthly table as text rows. The window, the Estimator and the command line all use these,
// so they can never disagree.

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

// The calculation's messages for input it cannot use.
inline const QString BAD_QUANTITY_MESSAGE =
    QStringLiteral("Inserisci una quantità valida maggiore di zero.");
inline const QString NO_DATA_MESSAGE = QStringLiteral(
    "File dati non trovati.\n"
    "Crea almeno un file CSV con le colonne luogo, provincia, regione, kwh_1kw_annui, "
    "kwh_2kw_annui, kwh_3kw_annui.");
// ... and for a table file that is there but gives no place.
inline const QString EMPTY_DATA_MESSAGE = QStringLiteral(
    "File dati vuoto: nessuna località letta.\n"
    "Il file CSV ha bisogno di una riga per località sotto le colonne luogo, provincia, regione, "
    "kwh_1kw_annui, kwh_2kw_annui, kwh_3kw_annui.");
inline const QString INVALID_PLACE_MESSAGE = QStringLiteral("Seleziona una località valida.");
inline const QString NO_ONLINE_PLACE_MESSAGE =
    QStringLiteral("Cerca e seleziona una località online.");

// A whole decimal number with an optional sign, blanks around it allowed; absent for anything
// else, a number that does not fit a 64-bit integer included.
std::optional<long long> parse_whole_number(const QString& text);

// The largest quantity whose figures stay exact to the kWh: the totals are exact while the gross
// figure stays within 2^53 (see installation_totals), and the largest single figure the model
// gives is one 3 kW turbine in the top ranges every day of a leap year, 366 × 72 kWh.
inline constexpr long long LARGEST_SINGLE_KWH = 366 * 72;
inline constexpr long long MAX_EXACT_QUANTITY = (1LL << 53) / LARGEST_SINGLE_KWH;
inline const QString QUANTITY_TOO_LARGE_MESSAGE =
    QStringLiteral("Quantità troppo grande: massimo 341.803.250.407.");

enum class QuantityCheck { valid, invalid, too_large };
QuantityCheck check_quantity(const QString& text);
// The quantity the calculation accepts: a whole number greater than zero, up to
// MAX_EXACT_QUANTITY.
std::optional<long long> parse_quantity(const QString& text);
// The calculation's message for a quantity it does not accept ("" for a valid one).
QString quantity_message(const QString& text);

// The turbine sizes the input panel offers: 1, 2 or 3 kW.
std::optional<int> parse_kw(const QString& text);
QString bad_kw_message(const QString& text);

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
inline const QString SOLAR_OFFLINE_TEXT = QStringLiteral("Solare: stima offline");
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

// The offline estimate of a place of the table (its record must have a 1 kW figure): the
// distribution, rose and solar data, the figures and the four texts, exactly as the window
// shows them.
ReportData offline_estimate(std::string_view label, const LocationRecord& record, int kw,
                            long long quantity);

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
