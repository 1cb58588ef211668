#pragma once
// Estimates from the command line, with no window and no display: one place's offline estimate
// (--estimate) and the places ranked by expected wind production (--rank). The figures and texts
// come from the estimate's own rules (src/estimate), the same the window shows, so the two cannot
// disagree.

#include "commands/report_export.h"
#include "estimate/estimate_rules.h"
#include "model/locations.h"
#include "model/production.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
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

// Up to `limit` labels of the table close to a text it does not know, best first. The text and
// the labels are compared without regard to case and accents, by the first rule that finds any:
// the place's name or whole label equal to the text; labels starting with it; labels holding it;
// place names within a small edit distance of it (a swap of two letters counts one edit). Within
// a rule, the nearer name by edit distance first, then label order.
QStringList closest_labels(const LocationTable& table, const QString& text, int limit = 5);
// The same rules over a plain list of names (regions, province codes).
QStringList closest_names(const QStringList& names, const QString& text, int limit = 5);

// --- Ranking ---

struct RankedPlace {
    std::string label;
    const LocationRecord* record = nullptr;
    int single_turbine = 0; // kWh a year of one turbine of the chosen size
    double expected = 0;    // one turbine's expected kWh a year (after the correction)
    int solar = 0;          // kWh a year of a plant of kw kWp
};

struct RankFilter {
    QString region;   // "" for every region; else compared without regard to case
    QString province; // "" for every province; else the code, without regard to case
};

// The places of the table that pass the filter and have a 1 kW figure, by expected wind
// production for a turbine of kw kW, largest first; equal figures in label (code-point) order.
// top > 0 keeps only the first top places.
std::vector<RankedPlace> rank_places(const LocationTable& table, int kw, const RankFilter& filter,
                                     int top = 0);

// The ranking's column headings, in the order of every format's columns.
QStringList rank_headings(int kw);
QString rank_text(const std::vector<RankedPlace>& ranked, int kw);
QString rank_json(const std::vector<RankedPlace>& ranked, int kw);
QString rank_csv(const std::vector<RankedPlace>& ranked, int kw);

// --- The commands ---

// What a command printed and how it ended: 0 done, 1 no location table, 2 invalid arguments or
// an unknown place, region or province.
struct CommandResult {
    int exit_code = 0;
    QString out; // standard output
    QString err; // standard error, one message a line
};

struct EstimateRequest {
    QString place;
    QString kw = QStringLiteral("2");
    QString quantity = QStringLiteral("1");
    QString format = QStringLiteral("text");
};
// `table_problem` follows the missing-table message: why the table's files were not read.
CommandResult run_estimate(const LocationTable& table, const EstimateRequest& request,
                           const QString& table_problem = {});

struct RankRequest {
    QString region;
    QString province;
    QString kw = QStringLiteral("2");
    QString top; // "" for every place
    QString format = QStringLiteral("text");
};
CommandResult run_rank(const LocationTable& table, const RankRequest& request,
                       const QString& table_problem = {});

// The program's help text.
QString command_line_help();

// Reads the arguments before any GUI object exists. When they ask for a command (--estimate,
// --rank, --help, --version) or are not valid, runs it on a QCoreApplication only (no GUI
// platform, no display needed, no network) and returns the exit status; the texts go to the
// standard output and error as UTF-8. Without a command returns nothing: the window starts.
// Qt's own window options (-platform, -style, ...) are accepted and left to the QApplication.
// Whether the arguments ask for a command-line estimate (--estimate, --rank or one of their
// options), which run_command_line() handles; everything else is the window's command line.
bool is_estimate_command(int argc, char** argv);
std::optional<int> run_command_line(int argc, char** argv);

} // namespace soffiora
