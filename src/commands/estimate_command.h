#pragma once
// Estimates from the command line, with no window and no display: one place's offline estimate
// (--estimate) and the places ranked by expected wind production (--rank). The figures and texts
// come from the estimate's own rules (src/estimate), the same the window shows, so the two cannot
// disagree.

#include "commands/output_formats.h"
#include "commands/report_export.h"
#include "estimate/comparison.h"
#include "estimate/estimate.h"
#include "estimate/estimate_rules.h"
#include "model/locations.h"
#include "model/production.h"
#include "session/folding.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace soffiora {

// --- One place ---

// The estimate as text: the window's result, details, solar details and solar result texts, each
// a block of lines followed by an empty line, then the monthly table as the window shows it
// (the heading row and the seven ranges, columns aligned with blanks).
QString estimate_text(const ReportData& data);
// The estimate as JSON: the place, the inputs, every figure as a number (whole kWh, as shown)
// and the monthly table.
QString estimate_json(const ReportData& data);

// --- Places as people type them ---

// The place a text names, found as a person means it: the label exactly as the table writes
// it; else the one label that folds like the text; else the one place whose city name folds
// like it ("roma", "Forli"). Absent when none or several do.
struct PlaceMatch {
    std::optional<std::string_view> label; // the table's label (a view into it), when one was found
    bool ambiguous = false;                // several places answer to the text
};
PlaceMatch find_place(const LocationTable& table, const QString& text);

// Up to `limit` labels of the table close to a text that names no single place, best first. The
// text and the labels are compared folded, by the first rule that finds any: the place's name
// or whole label equal to the text; labels starting with it, then labels holding it (for a text
// of three letters or more: two are in too many names); labels or place
// names within a few typing slips of it (edit distance, a swap of two neighbouring letters
// counting one edit: a quarter of the text's length, at most 4, and never half of it). Within a
// rule, the nearer first, then label order. The work is bounded whatever the text's length: a
// text far longer than any label is within no edit distance of it and is not compared letter
// by letter.
QStringList closest_labels(const LocationTable& table, const QString& text, int limit = 5);
// The same rules over a plain list of names (regions, provinces).
QStringList closest_names(const QStringList& names, const QString& text, int limit = 5);

// --- Ranking ---

struct RankedPlace {
    std::string label;
    LocationRecord record;  // views into the ranked table
    int single_turbine = 0; // kWh a year of one turbine of the chosen size
    double expected = 0;    // the turbines' expected kWh a year (after the correction)
    int solar = 0;          // kWh a year of a plant of kw kWp
};

struct RankFilter {
    QString region;   // "" for every region; else compared folded (see session/folding.h)
    QString province; // "" for every province; else the code, compared folded
};

// The places of the table that pass the filter and have a 1 kW figure, by the expected wind
// production of their offline estimate for the inputs' turbine size and quantity, largest
// first; equal figures in label (code-point) order. top > 0 keeps only the first top places.
std::vector<RankedPlace> rank_places(const LocationTable& table, const EstimateInputs& inputs,
                                     const RankFilter& filter, int top = 0);

// The ranking's column headings, in the order of every format's columns.
QStringList rank_headings(int kw);
QString rank_text(const std::vector<RankedPlace>& ranked, int kw);
QString rank_json(const std::vector<RankedPlace>& ranked, int kw);
QString rank_csv(const std::vector<RankedPlace>& ranked, int kw);

// --- Places side by side ---

// The comparison as text: its table aligned in columns, the headings first and a column a place,
// the best figure of a row followed by " *", then a line that says what the star means.
QString comparison_text(const Comparison& comparison);
// The comparison as JSON: the inputs, and one object a place with its place, source, figures
// (whole kWh, speed and share with one decimal, as shown), its expected wind production month
// by month and the rows whose best figure it holds ("best").
QString comparison_json(const Comparison& comparison);

// --- The commands ---

// What a command printed and how it ended (EXIT_DONE, EXIT_FAILED for no location table or a
// file that could not be written, EXIT_USAGE for invalid values or an unknown place, region or
// province).
struct CommandResult {
    int exit_code = 0;
    QString out; // standard output
    QString err; // standard error: "soffiora: {message}" and at most one hint line
};

struct EstimateRequest {
    QString place;
    QString kw;
    QString quantity;
    QString format;
    // "" for the standard output; else the file written (whole or not at all; straight into a
    // device or a pipe). "-", like "/dev/stdout", is the standard output as it is, given what a
    // file would hold. A CSV file starts with a byte-order mark, as the window's does; the PDF
    // report needs a file.
    QString output;
    // The output's name in the system's own bytes, as it was typed (a name that is not UTF-8
    // has no QString of its own); empty: the bytes of `output`.
    QByteArray output_name;

    // The defaults are the command line's: 2 kW, one turbine, text.
    EstimateRequest(QString place_ = {}, QString kw_ = QStringLiteral("2"),
                    QString quantity_ = QStringLiteral("1"),
                    QString format_ = QStringLiteral("text"), QString output_ = {})
        : place(std::move(place_)), kw(std::move(kw_)), quantity(std::move(quantity_)),
          format(std::move(format_)), output(std::move(output_)) {}
};
// Runs one place's estimate. `table_problem` follows the missing-table message: why the table's
// files were not read; `table_empty`: a table file was read and gave no place. The PDF report needs a QGuiApplication (its fonts), no widget.
CommandResult run_estimate(const LocationTable& table, const EstimateRequest& request,
                           const QString& table_problem = {}, bool table_empty = false);

struct RankRequest {
    std::optional<QString> region;   // a region's name, in any case; absent for every region
    std::optional<QString> province; // a province's code or name, in any case; absent for all
    QString kw;
    std::optional<QString> top; // absent for every place
    QString format;
    QString output;         // as for EstimateRequest
    QByteArray output_name; // as for EstimateRequest

    RankRequest(std::optional<QString> region_ = {}, std::optional<QString> province_ = {},
                QString kw_ = QStringLiteral("2"), std::optional<QString> top_ = {},
                QString format_ = QStringLiteral("text"), QString output_ = {})
        : region(std::move(region_)), province(std::move(province_)), kw(std::move(kw_)),
          top(std::move(top_)), format(std::move(format_)), output(std::move(output_)) {}
};
CommandResult run_rank(const LocationTable& table, const RankRequest& request,
                       const QString& table_problem = {}, bool table_empty = false);

struct CompareRequest {
    QStringList places; // as people type them, each found as --estimate finds its place
    QString kw = QStringLiteral("2");
    QString quantity = QStringLiteral("1");
    QString format = QStringLiteral("text");
    QString output = {};         // as for EstimateRequest
    QByteArray output_name = {}; // as for EstimateRequest
};
// Runs the comparison of the places' offline estimates, each for the same size and quantity:
// up to MAX_COMPARED_PLACES places.
CommandResult run_compare(const LocationTable& table, const CompareRequest& request,
                          const QString& table_problem = {}, bool table_empty = false);

// The provinces' names by code ("Nuoro" -> "NU"), from the province maps of the program folder;
// "Bolzano/Bozen" gives both names. A code that several map areas share (San Marino's
// castelli) has no name. Missing map files give fewer names, never an error.
std::vector<std::pair<QString, QString>> province_names();

} // namespace soffiora
