#pragma once
// The offline location table: reading comuni_italia.csv, the place labels, the province peaks.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soffiora {

struct LocationRecord {
    std::optional<double> kwh_1kw; // key 1
    std::optional<double> kwh_2kw; // key 2
    std::optional<double> kwh_3kw; // key 3
    std::string city;
    std::string province;
    std::string region;
    std::string source;
    std::string station;
    std::string station_owner;
    std::string slug;
    std::optional<double> latitude;
    std::optional<double> longitude;

    // The production figure for a turbine size of 1, 2 or 3 kW; absent for any other size.
    std::optional<double> kwh(int kw) const;
};

// Label -> record. UTF-8 byte order is code-point order, so std::map's order is the right one.
using LocationTable = std::map<std::string, LocationRecord>;

// The location-table files, looked up in the program folder.
inline const std::vector<std::string> DATA_FILES = {"comuni_italia.csv"};

// The folder data files are read from; defaults to the current folder until the program sets
// it to its own folder (tests point it at a folder of their own).
void set_program_folder(std::string folder);
const std::string& program_folder();
std::string program_file(std::string_view name);

// A real in the table's number syntax (a comma counts as the point, no thousands separator);
// absent for anything else, including a figure too large for a double.
std::optional<double> parse_number(std::string_view value);
// Reads the semicolon-separated table; records carry `source` (the file name) as their source.
// A header without one of the required columns gives an empty table; ill-formed UTF-8 in a
// text cell is replaced by U+FFFD.
LocationTable parse_locations(std::string_view csv_text);
LocationTable parse_locations(std::string_view csv_text, const std::string& source);
// Every file of DATA_FILES in the program folder, in order; a missing file adds nothing.
LocationTable load_locations();

// Province code in capitals -> the largest 1 kW figure among the places that pass the
// predicate (never below 0; an empty predicate passes every place). Places without a 1 kW
// figure take no part.
std::map<std::string, double>
province_peaks(const LocationTable& table,
               const std::function<bool(const LocationRecord&)>& predicate);

} // namespace soffiora
