#pragma once
// The offline location table: reading comuni_italia.csv, the place labels, the province peaks.

#include <cstddef>
#include <cstdint>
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

// What reading a table text left out or read doubtfully. Line numbers count the file's lines
// from 1 (the header's line), a quoted cell's line breaks included.
enum class RowProblem {
    unterminated_quote, // a quote opens and never closes: its cell takes the rest of the text
    inside_open_quote,  // a line taken into such a cell: not read as a row
    missing_cells,      // fewer cells than the header: the missing ones read as empty
    extra_cells,        // more cells than the header: the extra ones are ignored
};
struct RowNote {
    std::size_t line = 0;
    RowProblem problem = RowProblem::unterminated_quote;
    bool operator==(const RowNote&) const = default;
};
// A text cell that is not valid UTF-8 is read as Windows-1252 (what a spreadsheet saves as
// "CSV" on a Western Windows); the table's encoding then says so.
enum class TextEncoding { utf8, windows_1252 };
struct TableReport {
    std::vector<RowNote> rows;
    TextEncoding encoding = TextEncoding::utf8;
    bool missing_columns = false; // the header lacks a required column: no row was read
};

// Why a table file could not be read at all.
enum class FileProblem {
    not_regular, // a folder, a device, a pipe: only a plain file is opened
    too_large,   // over MAX_TABLE_BYTES
    unreadable,  // opening or reading failed; `reason` says why
};
struct FileNote {
    std::string file; // the file's name in DATA_FILES
    FileProblem problem = FileProblem::unreadable;
    std::string reason; // the system's words for an unreadable file; empty otherwise
};
struct TableNotes {
    std::string file;
    TableReport report;
};
// What load_locations met on its way: files it could not read, and each read file's report.
struct LoadReport {
    std::vector<FileNote> failed;
    std::vector<TableNotes> tables;
};

// A hundred times the shipped table; a file larger than this is not a location table.
constexpr std::uintmax_t MAX_TABLE_BYTES = std::uintmax_t{64} << 20;

// A real in the table's number syntax (a comma counts as the point, no thousands separator);
// absent for anything else, including a figure too large for a double.
std::optional<double> parse_number(std::string_view value);
// Reads the semicolon-separated table; records carry `source` (the file name) as their source.
// A header without one of the required columns gives an empty table; a text cell that is not
// valid UTF-8 is read as Windows-1252. The report lists the rows left out or read doubtfully.
LocationTable parse_locations(std::string_view csv_text);
LocationTable parse_locations(std::string_view csv_text, const std::string& source);
LocationTable parse_locations(std::string_view csv_text, const std::string& source,
                              TableReport& report);
// Every file of DATA_FILES in the program folder, in order; a missing file adds nothing, nor
// does one that is not a plain file, is over MAX_TABLE_BYTES or fails to read (the report
// says which and why).
LocationTable load_locations();
LocationTable load_locations(LoadReport& report);

// Province code in capitals -> the largest 1 kW figure among the places that pass the
// predicate (never below 0; an empty predicate passes every place). Places without a 1 kW
// figure take no part.
std::map<std::string, double>
province_peaks(const LocationTable& table,
               const std::function<bool(const LocationRecord&)>& predicate);

} // namespace soffiora
