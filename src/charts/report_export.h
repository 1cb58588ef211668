#pragma once
// Handing an estimate on: the CSV of its figures and monthly table, and a one-page A4 PDF report
// with the place, the inputs, the results, the table and the three charts. Neither needs the
// window: everything they show comes in one ReportData.

#include "model/production.h"
#include "model/wind_climate.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace soffiora {

enum class ReportSource {
    offline_model,  // the offline table and the program's synthetic climate
    online_climate, // the weather website's modelled climate, downloaded for the place
};

// Everything a report or a CSV shows of one estimate.
struct ReportData {
    // The place.
    QString label;    // as in the place list: "Roma (RM)", or the online label
    QString city;     // "Roma"
    QString province; // offline: the province code; online: the country's name
    QString region;   // offline: the region; online: the country's two-letter code
    std::optional<double> latitude, longitude;

    // The inputs.
    int kw = 2;       // turbine size, 1, 2 or 3 kW; also the solar plant's kWp
    long long quantity = 1; // number of turbines (and of plants)
    ReportSource source = ReportSource::offline_model;
    QDate download_date; // online: the day the climate was downloaded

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

// The name the save dialog proposes for an export: "Report_{city} ({province}){extension}", e.g.
// "Report_Roma (RM).pdf" or, online, "Report_Sydney (Australia).csv". Characters that some file
// system refuses (/ \ : * ? " < > | and control characters) become '_'.
QString report_file_name(const ReportData& data, const QString& extension);

// The monthly table's column headings: "Velocità", then the month keys.
QStringList wind_table_headings();

// A whole kWh figure as a plain number ("3340"): ties to even, no thousands separator.
QString plain_kwh(double value);
// A real with a decimal comma and as many digits as it needs ("41,89193").
QString decimal_comma(double value);
// One CSV line: cells joined by ';' and ended by CR LF. A cell holding ';', a double quote or a
// line break is quoted (its quotes doubled). A text cell that a spreadsheet would read as a
// formula (starting with =, +, - or @) gets a leading apostrophe, so a place name from the
// network cannot turn into a formula; numeric cells are passed as they are.
QString csv_line(const QStringList& cells, const std::vector<bool>& numeric = {});

// The estimate as CSV for Italian spreadsheets: UTF-8, ';' separators, ',' decimals, CR LF.
// First a "Voce;Valore" table of the place, the inputs and every figure (whole kWh, no
// thousands separator), then an empty line and the monthly table with its heading row.
QString estimate_csv(const ReportData& data);

// Writes the CSV through QSaveFile (whole or not at all), UTF-8 with a byte-order mark so that
// spreadsheets read the accents right. Returns the failure's message, or "" on success.
QString write_estimate_csv(const ReportData& data, const QString& path);

// The note on what the figures are, for the data source.
QString report_note(const ReportData& data);

// Writes the one-page A4 report as PDF through QSaveFile, in the light theme's colours: title
// and logo, the place, the inputs, the wind and solar results, the monthly table, the three
// charts drawn as vectors by the window's own chart drawing, and the note. Needs the
// QApplication (the charts are drawn on a canvas). Returns the failure's message, or "" on
// success.
QString write_report_pdf(const ReportData& data, const QString& path);

} // namespace soffiora
