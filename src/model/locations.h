#pragma once
// The offline location table: reading comuni_italia.csv, the place labels, the province peaks.

#include "model/outside_file.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace soffiora {

// A place of a location table, as the table holds it: its texts are views into the table, valid
// as long as the table is neither changed nor gone; its figures are values.
struct LocationRecord {
    std::optional<double> kwh_1kw; // key 1
    std::optional<double> kwh_2kw; // key 2
    std::optional<double> kwh_3kw; // key 3
    std::string_view city;
    std::string_view province;
    std::string_view region;
    std::string_view source;
    std::string_view station;
    std::string_view station_owner;
    std::string_view slug;
    std::optional<double> latitude;
    std::optional<double> longitude;

    // The production figure for a turbine size of 1, 2 or 3 kW; absent for any other size.
    std::optional<double> kwh(int kw) const;
};

// A place that owns its texts: for a place made outside a table, or kept after its table has
// changed. It reads as a LocationRecord while it lives (never from a temporary one).
struct LocationData {
    std::optional<double> kwh_1kw;
    std::optional<double> kwh_2kw;
    std::optional<double> kwh_3kw;
    std::string city;
    std::string province;
    std::string region;
    std::string source;
    std::string station;
    std::string station_owner;
    std::string slug;
    std::optional<double> latitude;
    std::optional<double> longitude;

    LocationData() = default;
    explicit LocationData(const LocationRecord& record);
    operator LocationRecord() const&;
    operator LocationRecord() const&& = delete; // its views would outlive the texts
};

// Label -> record, in label order. UTF-8 byte order is code-point order, so byte order is the
// right one. All the texts of the table live in one block of text, each record's label holding
// its city, province and station, and the records in one array sorted by label: a place costs
// about a hundred bytes besides its label. Lookups search the array by halves.
class LocationTable {
public:
    using key_type = std::string_view;
    using mapped_type = LocationRecord;
    using value_type = std::pair<std::string_view, LocationRecord>;
    using size_type = std::size_t;

    // Walks the places in label order. A place is made up when it is read, so `*it` gives a
    // value; `it->second` refers to one the iterator keeps, valid until the iterator moves.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = LocationTable::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;
        using pointer = const value_type*;

        const_iterator() = default;
        value_type operator*() const { return table_->entry(index_); }
        const value_type* operator->() const {
            if (!shown_)
                shown_.emplace(table_->entry(index_));
            return &*shown_;
        }
        value_type operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() { return *this += 1; }
        const_iterator operator++(int) {
            const_iterator before = *this;
            *this += 1;
            return before;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) {
            const_iterator before = *this;
            *this -= 1;
            return before;
        }
        const_iterator& operator+=(difference_type n) {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
            shown_.reset();
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.index_ <=> b.index_;
        }

    private:
        friend class LocationTable;
        const_iterator(const LocationTable* table, std::size_t index)
            : table_(table), index_(index) {}
        const LocationTable* table_ = nullptr;
        std::size_t index_ = 0;
        mutable std::optional<value_type> shown_;
    };
    using iterator = const_iterator;

    LocationTable() = default;
    // Places by label; a repeated label keeps the later place.
    LocationTable(std::initializer_list<std::pair<std::string_view, LocationRecord>> places);

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, entries_.size()}; }
    const_iterator find(std::string_view label) const;
    bool contains(std::string_view label) const { return find(label) != end(); }
    std::size_t count(std::string_view label) const { return contains(label) ? 1 : 0; }
    // The place of a label; std::out_of_range when there is none.
    LocationRecord at(std::string_view label) const;

    // Adds a place, or replaces the one of its label. Each call moves the places after it and
    // keeps a replaced place's texts: meant for the few places of a search, not for a file.
    void insert_or_assign(std::string_view label, const LocationRecord& record);
    void insert_or_assign(std::string_view label, const LocationData& record);
    // Takes out the place of a label; 1 when there was one.
    std::size_t erase(std::string_view label);
    void clear();

private:
    // A stretch of text_.
    struct Text {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };
    // One place. The few texts that repeat from place to place (region, station owner, source,
    // link) are numbers into words_, which a run of places with the same text shares.
    struct Entry {
        Text label, city, province, station;
        std::uint32_t region = 0, station_owner = 0, source = 0, slug = 0;
        std::array<double, 5> numbers{}; // kwh 1, 2, 3 kW, latitude, longitude
        std::uint8_t present = 0;        // bit k: numbers[k] is there
    };
    friend class TableBuilder;
    friend class LocationTable::const_iterator;

    value_type entry(std::size_t index) const;
    std::string_view text(Text t) const { return {text_.data() + t.at, t.size}; }
    Text add_text(std::string_view s);
    std::uint32_t add_word(std::string_view s);
    Entry make_entry(std::string_view label, const LocationRecord& record);

    std::string text_;
    std::vector<Text> words_ = {Text{}}; // word 0 is the empty text
    std::vector<Entry> entries_;
};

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
    unterminated_quote, // a quote opens and never closes: the row, up to the end of the
                        // quote's line, is not read
    nul_byte,           // a NUL byte, which no text holds: the row is not read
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

struct FileNote {
    std::string file; // the file's name in DATA_FILES
    FileProblem problem = FileProblem::unreadable;
    std::string reason; // the system's words for an unreadable file; empty otherwise
};
struct TableNotes {
    std::string file;
    TableReport report;
    std::size_t places = 0; // the places it gave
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
