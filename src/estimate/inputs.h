#pragma once
// The inputs of one estimate: one typed value (EstimateInputs), one table of the three inputs
// (how the window labels each, where the settings keep it, which command-line option sets it,
// how it is read and the PDF card's caption), and the problems that keep input from being used,
// each with its one text.

#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace soffiora {

// Where an estimate's figures come from.
enum class DataSource {
    offline_model,  // the offline table and the program's synthetic climate
    online_climate, // the weather website's modelled climate, downloaded for the place
};

// What one estimate is asked for, besides the place.
struct EstimateInputs {
    int kw = 2;             // the turbine size, one of TURBINE_SIZES; also the solar plant's kWp
    long long quantity = 1; // number of turbines (and of plants), 1 to MAX_EXACT_QUANTITY
    DataSource source = DataSource::offline_model; // for a place of the table; see the Estimator
    bool operator==(const EstimateInputs&) const = default;
};

// The turbine sizes offered, in kW: the one place this rule stands.
inline constexpr std::array<int, 3> TURBINE_SIZES{1, 2, 3};
constexpr bool is_turbine_size(long long kw) {
    return kw >= TURBINE_SIZES.front() && kw <= TURBINE_SIZES.back();
}
// "1, 2 o 3": the sizes as the messages list them.
QString turbine_sizes_text();

// The largest quantity whose figures stay exact to the kWh: the totals are exact while the gross
// figure stays within 2^53 (see installation_totals), and the largest single figure the model
// gives is one 3 kW turbine in the top ranges every day of a leap year, 366 × 72 kWh.
inline constexpr long long LARGEST_SINGLE_KWH = 366 * 72;
inline constexpr long long MAX_EXACT_QUANTITY = (1LL << 53) / LARGEST_SINGLE_KWH;

// Input the calculation cannot use, and the estimate's other dead ends.
enum class Problem {
    bad_quantity,       // not a whole number greater than zero
    quantity_too_large, // past MAX_EXACT_QUANTITY
    no_data,            // no location table was read
    empty_data,         // a table file was read and gave no place
    invalid_place,      // no place of the table, or one without a 1 kW figure
    no_online_place,    // no place of the last online search
};
// The window's text of a problem, exactly as the result box shows it.
const QString& problem_text(Problem problem);

// A whole decimal number with an optional sign, blanks around it allowed; absent for anything
// else, a number that does not fit a 64-bit integer included.
std::optional<long long> parse_whole_number(const QString& text);
// The quantity the calculation accepts: a whole number greater than zero, up to
// MAX_EXACT_QUANTITY; else why not.
std::variant<long long, Problem> read_quantity(const QString& text);
std::optional<long long> parse_quantity(const QString& text);
// Why the calculation does not accept a quantity; none for a valid one.
std::optional<Problem> quantity_problem(const QString& text);
// A turbine size the program offers, written as a whole number.
std::optional<int> parse_kw(const QString& text);

// The inputs as the window holds them (the quantity as typed): the typed value, or the problem
// that keeps them from being used.
using CheckedInputs = std::variant<EstimateInputs, Problem>;
CheckedInputs check_inputs(int kw, const QString& quantity, DataSource source);

// The table of inputs.
enum class InputKind { data_source, turbine_kw, quantity };
struct InputRow {
    InputKind kind;
    QString label;          // the window's label, with its mnemonic ("&Tipo turbina")
    QString settings_key;   // where the settings file keeps it
    QString option;         // the command line's option without its dashes; "" for none
    QString report_caption; // the PDF report's card caption
};
const std::array<InputRow, 3>& input_rows();
const InputRow& input_row(InputKind kind);

} // namespace soffiora
