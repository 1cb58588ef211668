#include "model/locations.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <memory>
#include <numeric>
#include <stdexcept>


namespace soffiora {

std::optional<double> LocationRecord::kwh(int kw) const {
    return kw == 1 ? kwh_1kw : kw == 2 ? kwh_2kw : kw == 3 ? kwh_3kw : std::nullopt;
}

LocationData::LocationData(const LocationRecord& r)
    : kwh_1kw(r.kwh_1kw), kwh_2kw(r.kwh_2kw), kwh_3kw(r.kwh_3kw), city(r.city),
      province(r.province), region(r.region), source(r.source), station(r.station),
      station_owner(r.station_owner), slug(r.slug), latitude(r.latitude), longitude(r.longitude) {}

LocationData::operator LocationRecord() const& {
    LocationRecord r;
    r.kwh_1kw = kwh_1kw;
    r.kwh_2kw = kwh_2kw;
    r.kwh_3kw = kwh_3kw;
    r.city = city;
    r.province = province;
    r.region = region;
    r.source = source;
    r.station = station;
    r.station_owner = station_owner;
    r.slug = slug;
    r.latitude = latitude;
    r.longitude = longitude;
    return r;
}

namespace {

std::string& folder_ref() {
    static std::string folder = ".";
    return folder;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal point for a number cell: both the point and the comma.
bool is_point(char c) {
    return c == '.' || c == ',';
}

// Length of the well-formed UTF-8 sequence that starts at `i`, 0 when it is ill-formed.
std::size_t utf8_sequence(std::string_view in, std::size_t i) {
    const auto b = static_cast<unsigned char>(in[i]);
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
    if (b < 0x80) {
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            lo = 0xA0;
        else if (b == 0xED)
            hi = 0x9F; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            lo = 0x90;
        else if (b == 0xF4)
            hi = 0x8F; // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (i + length > in.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(in[i + k]);
        if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF))
            return 0;
    }
    return length;
}

bool is_valid_utf8(std::string_view in) {
    std::size_t i = 0;
    const std::size_t n = in.size();
    while (i < n) {
        // Plain ASCII goes eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, in.data() + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const std::size_t length = utf8_sequence(in, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Windows-1252's code points for the bytes 0x80 to 0x9F; the five it leaves undefined keep
// their Latin-1 control code.
constexpr std::array<char16_t, 32> CP1252_HIGH = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void append_windows_1252(std::string& out, std::string_view in) {
    for (const char byte : in) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            out += byte;
            continue;
        }
        const char16_t c = b < 0xA0 ? CP1252_HIGH[b - 0x80] : char16_t{b};
        if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The columns the table reads; the first six are required.
enum Column { LUOGO, PROVINCIA, REGIONE, KWH1, KWH2, KWH3, CENTRALINA, ENTE, LAT, LON, COLUMNS };
constexpr std::array<std::string_view, COLUMNS> COLUMN_NAMES = {
    "luogo",         "provincia",  "regione", "kwh_1kw_annui", "kwh_2kw_annui",
    "kwh_3kw_annui", "centralina", "ente",    "latitude",      "longitude"};
constexpr int REQUIRED_COLUMNS = 6;

// A semicolon-separated reader over the whole text: one pass, no copies for plain cells.
class CsvReader {
public:
    enum class Row { read, broken };

    explicit CsvReader(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF")
            text_.remove_prefix(3);
    }

    // Reads the next row that is not blank into `cells` (views valid until the next call);
    // nothing at the end of the text. A broken row is one whose quote never closed: it ends with
    // the line its quote opened on, and the next row begins on the next line.
    std::optional<Row> next_row(std::vector<std::string_view>& cells) {
        while (pos_ < text_.size()) {
            row_start_ = pos_;
            broken_ = false;
            if (read_row(cells))
                return broken_ ? Row::broken : Row::read;
        }
        return std::nullopt;
    }

    // The file line (from 1) on which the last row began.
    // Counted only when asked for, onward from the last answer: rows come in order.
    std::size_t row_line() { return line_at(row_start_); }

    // Whether the last row holds a NUL byte anywhere (in any cell, quoted or not).
    bool row_has_nul() const {
        return std::memchr(text_.data() + row_start_, '\0', pos_ - row_start_) != nullptr;
    }

private:
    // The file line (from 1) of a text offset; offsets are asked for in order.
    std::size_t line_at(std::size_t offset) {
        const char* const data = text_.data();
        for (; counted_ < offset; ++counted_) {
            if (data[counted_] == '\n' ||
                (data[counted_] == '\r' &&
                 (counted_ + 1 >= text_.size() || data[counted_ + 1] != '\n')))
                ++line_;
        }
        return line_;
    }

    static bool ends_field(char c) { return ENDS_FIELD[static_cast<unsigned char>(c)]; }

    static constexpr std::array<bool, 256> ENDS_FIELD = [] {
        std::array<bool, 256> table{};
        table[';'] = table['\n'] = table['\r'] = true;
        return table;
    }();

    std::string& scratch() {
        if (scratch_used_ == scratch_.size())
            scratch_.emplace_back();
        std::string& s = scratch_[scratch_used_++];
        s.clear();
        return s;
    }

    // One physical row (a quoted cell may span lines); false when it was blank.
    bool read_row(std::vector<std::string_view>& cells) {
        cells.clear();
        scratch_used_ = 0;
        bool quoted = false;
        const std::size_t n = text_.size();
        const char* const data = text_.data();
        for (;;) {
            if (pos_ < n && data[pos_] == '"') {
                quoted = true;
                cells.push_back(read_quoted());
            } else {
                std::size_t at = pos_;
                while (at < n && !ENDS_FIELD[static_cast<unsigned char>(data[at])])
                    ++at;
                cells.emplace_back(data + pos_, at - pos_);
                pos_ = at;
            }
            if (pos_ >= n)
                break;
            const char c = data[pos_++];
            if (c == ';')
                continue;
            if (c == '\r' && pos_ < n && data[pos_] == '\n')
                ++pos_;
            break;
        }
        // Blank: one unquoted cell of nothing but blanks.
        return quoted || cells.size() > 1 || !trim(cells.front()).empty();
    }

    // A cell in double quotes: "" stands for one quote; delimiters and line breaks are kept.
    // Text after the closing quote, up to the delimiter, is kept as written.
    std::string_view read_quoted() {
        const std::size_t n = text_.size();
        const std::size_t opening = pos_;
        const std::size_t start = ++pos_;
        std::size_t close = text_.find('"', pos_);
        // The common case: no doubled quote and the delimiter right after the closing quote.
        if (close != std::string_view::npos && (close + 1 >= n || ends_field(text_[close + 1]))) {
            pos_ = close + 1;
            return text_.substr(start, close - start);
        }
        std::string& out = scratch();
        for (;;) {
            if (close == std::string_view::npos) {
                // Unterminated: a stray quote, not a cell that runs to the end of the text
                // (which would take every row after it). The row ends with the quote's line.
                const std::size_t end = text_.find_first_of("\r\n", opening);
                pos_ = end == std::string_view::npos ? n : end;
                broken_ = true;
                return out;
            }
            out.append(text_.substr(pos_, close - pos_));
            pos_ = close + 1;
            if (pos_ < n && text_[pos_] == '"') {
                out += '"';
                close = text_.find('"', ++pos_);
                continue;
            }
            break;
        }
        const std::size_t rest = pos_;
        while (pos_ < n && !ends_field(text_[pos_]))
            ++pos_;
        out.append(text_.substr(rest, pos_ - rest));
        return out;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t row_start_ = 0;
    bool broken_ = false;
    std::size_t counted_ = 0; // text before this offset has been counted into line_
    std::size_t line_ = 1;
    std::deque<std::string> scratch_; // quoted cells that had to be unescaped; stable addresses
    std::size_t scratch_used_ = 0;
};

} // namespace

void set_program_folder(std::string folder) {
    folder_ref() = std::move(folder);
}
const std::string& program_folder() {
    return folder_ref();
}
std::string program_file(std::string_view name) {
    return folder_ref() + "/" + std::string(name);
}

std::optional<double> parse_number(std::string_view value) {
    const std::string_view s = trim(value);
    // Syntax: [sign] (digits [point [digits]] | point digits) [e [sign] digits], where a comma
    // counts as the point.
    const char* p = s.data();
    const char* const end = p + s.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    const char* const mantissa = p;
    while (p < end && *p == '0')
        ++p;
    const char* const int_start = p; // first significant digit of the whole part
    while (p < end && is_digit(*p))
        ++p;
    const char* const int_end = p;
    const char* frac_start = p;
    if (p < end && is_point(*p)) {
        frac_start = ++p;
        while (p < end && is_digit(*p))
            ++p;
    }
    const char* const frac_end = p;
    if (int_end == mantissa && frac_end == frac_start)
        return std::nullopt; // no digit at all
    long long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool exp_negative = false;
        if (p < end && (*p == '+' || *p == '-'))
            exp_negative = *p++ == '-';
        const char* const exp_start = p;
        for (; p < end && is_digit(*p); ++p)
            if (exponent < 1000000)
                exponent = exponent * 10 + (*p - '0');
        if (p == exp_start)
            return std::nullopt;
        if (exp_negative)
            exponent = -exponent;
    }
    if (p != end)
        return std::nullopt;

    const auto int_digits = int_end - int_start;
    const auto frac_digits = frac_end - frac_start;
    double result = 0.0;
    if (int_digits + frac_digits <= 19) {
        // The common case: all digits fit one integer. When it is an exact double and the power
        // of ten is too, one multiplication or division rounds correctly.
        std::uint64_t m = 0;
        for (const char* d = int_start; d < int_end; ++d)
            m = m * 10 + static_cast<unsigned>(*d - '0');
        for (const char* d = frac_start; d < frac_end; ++d)
            m = m * 10 + static_cast<unsigned>(*d - '0');
        const long long power = exponent - frac_digits;
        if (m == 0)
            return negative ? -0.0 : 0.0;
        if (m < (std::uint64_t{1} << 53) && power >= -22 && power <= 22) {
            static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            const auto md = static_cast<double>(m);
            result = power >= 0 ? md * POWERS[power] : md / POWERS[-power];
            return negative ? -result : result;
        }
    }
    // Order of magnitude of the figure, to keep the extremes away from the library.
    long long magnitude;
    if (int_digits > 0) {
        magnitude = int_digits - 1 + exponent;
    } else {
        const char* d = frac_start;
        while (d < frac_end && *d == '0')
            ++d;
        if (d == frac_end)
            return negative ? -0.0 : 0.0;
        magnitude = -(d - frac_start) - 1 + exponent;
    }
    if (magnitude > 308)
        return std::nullopt; // too large for a double: no usable figure
    if (magnitude < -330)
        return negative ? -0.0 : 0.0; // below the smallest double
    // The rare long or extreme figure: the library's correctly rounded reading, which wants a
    // point and no plus sign.
    std::string buffer(mantissa, end);
    for (char& c : buffer)
        if (c == ',')
            c = '.';
    const auto [stop, error] =
        std::from_chars(buffer.data(), buffer.data() + buffer.size(), result);
    if (error == std::errc::result_out_of_range)
        return magnitude > 0 ? std::nullopt : std::optional<double>(negative ? -0.0 : 0.0);
    if (error != std::errc() || stop != buffer.data() + buffer.size() || !std::isfinite(result))
        return std::nullopt;
    return negative ? -result : result;
}

// ---------------------------------------------------------------- the table

namespace {

constexpr std::size_t MAX_TEXT = std::numeric_limits<std::uint32_t>::max();

} // namespace

LocationTable::value_type LocationTable::entry(std::size_t index) const {
    const Entry& e = entries_[index];
    const auto number = [&e](int k) -> std::optional<double> {
        if ((e.present >> k) & 1)
            return e.numbers[static_cast<std::size_t>(k)];
        return std::nullopt;
    };
    LocationRecord r;
    r.kwh_1kw = number(0);
    r.kwh_2kw = number(1);
    r.kwh_3kw = number(2);
    r.latitude = number(3);
    r.longitude = number(4);
    r.city = text(e.city);
    r.province = text(e.province);
    r.station = text(e.station);
    // Word 0 is the empty text, whether or not words_ holds it (a moved-from table does not).
    const auto word = [this](std::uint32_t id) {
        return id == 0 ? std::string_view() : text(words_[id]);
    };
    r.region = word(e.region);
    r.station_owner = word(e.station_owner);
    r.source = word(e.source);
    r.slug = word(e.slug);
    return {text(e.label), r};
}

LocationTable::Text LocationTable::add_text(std::string_view s) {
    if (s.size() > MAX_TEXT - text_.size())
        throw std::length_error("location table: over 4 GiB of text");
    const Text t{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(s.size())};
    text_.append(s);
    return t;
}

std::uint32_t LocationTable::add_word(std::string_view s) {
    if (s.empty())
        return 0;
    if (words_.empty()) // a moved-from table: word 0 first
        words_.emplace_back();
    words_.push_back(add_text(s));
    return static_cast<std::uint32_t>(words_.size() - 1);
}

LocationTable::Entry LocationTable::make_entry(std::string_view label,
                                               const LocationRecord& record) {
    Entry e;
    e.label = add_text(label);
    e.city = add_text(record.city);
    e.province = add_text(record.province);
    e.station = add_text(record.station);
    e.region = add_word(record.region);
    e.station_owner = add_word(record.station_owner);
    e.source = add_word(record.source);
    e.slug = add_word(record.slug);
    const std::array<const std::optional<double>*, 5> numbers = {
        &record.kwh_1kw, &record.kwh_2kw, &record.kwh_3kw, &record.latitude, &record.longitude};
    for (std::size_t k = 0; k < numbers.size(); ++k)
        if (*numbers[k]) {
            e.numbers[k] = **numbers[k];
            e.present = static_cast<std::uint8_t>(e.present | (1u << k));
        }
    return e;
}

LocationTable::LocationTable(
    std::initializer_list<std::pair<std::string_view, LocationRecord>> places) {
    for (const auto& [label, record] : places)
        insert_or_assign(label, record);
}

LocationTable::const_iterator LocationTable::find(std::string_view label) const {
    const auto it = std::lower_bound(
        entries_.begin(), entries_.end(), label,
        [this](const Entry& e, std::string_view key) { return text(e.label) < key; });
    if (it == entries_.end() || text(it->label) != label)
        return end();
    return {this, static_cast<std::size_t>(it - entries_.begin())};
}

LocationRecord LocationTable::at(std::string_view label) const {
    const auto it = find(label);
    if (it == end())
        throw std::out_of_range("location table: no place " + std::string(label));
    return it->second;
}

void LocationTable::insert_or_assign(std::string_view label, const LocationRecord& record) {
    // The record's texts may lie in this very table, whose text moves as it grows.
    insert_or_assign(label, LocationData(record));
}

void LocationTable::insert_or_assign(std::string_view label, const LocationData& record) {
    const std::string key(label);
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), std::string_view(key),
                         [this](const Entry& e, std::string_view k) { return text(e.label) < k; });
    const auto index = at - entries_.begin();
    const bool replaces = at != entries_.end() && text(at->label) == key;
    Entry e = make_entry(key, record);
    if (replaces)
        entries_[static_cast<std::size_t>(index)] = e;
    else
        entries_.insert(entries_.begin() + index, e);
}

std::size_t LocationTable::erase(std::string_view label) {
    const auto it = find(label);
    if (it == end())
        return 0;
    entries_.erase(entries_.begin() + (it - begin()));
    return 1;
}

void LocationTable::clear() {
    *this = LocationTable();
}

// Reads a table text's rows straight into a table: each text cell is written once, into the
// table's text, and each row becomes one entry; then the entries are put in label order.
class TableBuilder {
public:
    TableBuilder(LocationTable& table, std::string_view source) : table_(table) {
        if (table_.words_.empty())
            table_.words_.emplace_back();
        source_ = table_.add_word(source);
    }

    bool converted() const { return converted_; }
    void reserve(std::size_t rows, std::size_t text) {
        table_.entries_.reserve(rows);
        table_.text_.reserve(std::min(text, MAX_TEXT));
    }

    // A table of the places of two, in label order; where both have a label, the later one's.
    static LocationTable merge(const LocationTable& earlier, const LocationTable& later) {
        LocationTable merged;
        merged.entries_.reserve(earlier.size() + later.size());
        const auto add = [&merged](const LocationTable::value_type& place) {
            merged.entries_.push_back(merged.make_entry(place.first, place.second));
        };
        auto a = earlier.begin();
        auto b = later.begin();
        while (a != earlier.end() || b != later.end()) {
            if (b == later.end() || (a != earlier.end() && a->first < b->first)) {
                add(*a++);
            } else {
                if (a != earlier.end() && a->first == b->first)
                    ++a;
                add(*b++);
            }
        }
        return merged;
    }

    // One row's cells, by column.
    template <typename Cell> void add_row(const Cell& cell) {
        std::string& text = table_.text_;
        LocationTable::Entry e;
        const std::size_t start = text.size();
        // The label, "{city} ({province})" with " - {station}" when the row has a station
        // cell: its parts are the city, province and station themselves.
        e.city = append_cell(cell(LUOGO), start);
        append(" (");
        e.province = append_cell(cell(PROVINCIA), text.size());
        append(")");
        // A station cell of blanks still counts as a station: the test is on the cell as read.
        if (!cell(CENTRALINA).empty()) {
            append(" - ");
            e.station = append_cell(cell(CENTRALINA), text.size());
        } else {
            e.station = {static_cast<std::uint32_t>(text.size()), 0};
        }
        e.label = {static_cast<std::uint32_t>(start),
                   static_cast<std::uint32_t>(text.size() - start)};
        e.region = word(cell(REGIONE), last_region_);
        e.station_owner = word(cell(ENTE), last_owner_);
        e.source = source_;
        const std::array<Column, 5> number_columns = {KWH1, KWH2, KWH3, LAT, LON};
        for (std::size_t k = 0; k < number_columns.size(); ++k)
            if (const auto v = parse_number(cell(number_columns[k]))) {
                e.numbers[k] = *v;
                e.present = static_cast<std::uint8_t>(e.present | (1u << k));
            }
        table_.entries_.push_back(e);
    }

    // Puts the entries in label order; of equal labels the last one read stays.
    void sort() {
        auto& entries = table_.entries_;
        const std::size_t n = entries.size();
        if (n > MAX_TEXT)
            throw std::length_error("location table: too many rows");
        // A table file comes in runs of label order (grouped by region or province, sorted
        // within): merging the runs costs less than sorting. The merge is stable, so equal
        // labels stay in file order.
        std::vector<std::uint32_t> order(n);
        std::iota(order.begin(), order.end(), std::uint32_t{0});
        // The first eight bytes as one number settle most comparisons without a memcmp.
        std::vector<std::uint64_t> prefix(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view label = table_.text(entries[i].label);
            std::uint64_t p = 0;
            for (std::size_t k = 0; k < 8; ++k)
                p = (p << 8) | (k < label.size() ? static_cast<unsigned char>(label[k]) : 0u);
            prefix[i] = p;
        }
        const auto label_of = [this, &entries](std::uint32_t i) {
            return table_.text(entries[i].label);
        };
        const auto by_label = [&prefix, &label_of](std::uint32_t a, std::uint32_t b) {
            return prefix[a] != prefix[b] ? prefix[a] < prefix[b] : label_of(a) < label_of(b);
        };
        std::vector<std::size_t> runs = {0};
        for (std::size_t i = 1; i < n; ++i)
            if (by_label(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i - 1)))
                runs.push_back(i);
        runs.push_back(n);
        while (runs.size() > 2) {
            std::vector<std::size_t> merged = {0};
            for (std::size_t k = 0; k + 2 < runs.size(); k += 2) {
                std::inplace_merge(order.begin() + static_cast<std::ptrdiff_t>(runs[k]),
                                   order.begin() + static_cast<std::ptrdiff_t>(runs[k + 1]),
                                   order.begin() + static_cast<std::ptrdiff_t>(runs[k + 2]),
                                   by_label);
                merged.push_back(runs[k + 2]);
            }
            if (runs.size() % 2 == 0) // an odd number of runs: the last one waits for the next
                merged.push_back(runs.back());
            runs = std::move(merged);
        }
        prefix = {};
        // The places that stay, in order, then those a later row of their label replaced:
        // entry i is to become entry order[i].
        std::size_t kept = 0;
        std::vector<std::uint32_t> replaced;
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 1 < n && label_of(order[i + 1]) == label_of(order[i]))
                replaced.push_back(order[i]);
            else
                order[kept++] = order[i];
        }
        std::copy(replaced.begin(), replaced.end(),
                  order.begin() + static_cast<std::ptrdiff_t>(kept));
        // Each entry moves once, along the cycles of the order, with no second array of them.
        for (std::size_t i = 0; i < n; ++i) {
            if (order[i] == i)
                continue;
            const LocationTable::Entry held = entries[i];
            std::size_t j = i;
            for (;;) {
                const std::size_t from = order[j];
                order[j] = static_cast<std::uint32_t>(j);
                if (from == i) {
                    entries[j] = held;
                    break;
                }
                entries[j] = entries[from];
                j = from;
            }
        }
        entries.resize(kept);
    }

private:
    void append(std::string_view s) {
        if (s.size() > MAX_TEXT - table_.text_.size())
            throw std::length_error("location table: over 4 GiB of text");
        table_.text_.append(s);
    }

    // A text cell, trimmed, written at the end of the table's text from `start`. A cell that
    // is not UTF-8 was written by something that saves Windows-1252, and is read so.
    LocationTable::Text append_cell(std::string_view cell, std::size_t start) {
        cell = trim(cell);
        if (is_valid_utf8(cell)) {
            append(cell);
        } else {
            std::string converted;
            converted.reserve(cell.size() * 3);
            append_windows_1252(converted, cell);
            append(converted);
            converted_ = true;
        }
        return {static_cast<std::uint32_t>(start),
                static_cast<std::uint32_t>(table_.text_.size() - start)};
    }

    // A text that most often repeats the row before's: the same word when it does.
    std::uint32_t word(std::string_view cell, std::uint32_t& last) {
        std::string& text = table_.text_;
        const std::size_t start = text.size();
        const LocationTable::Text t = append_cell(cell, start);
        if (t.size == 0)
            return 0;
        if (last != 0 && table_.text(table_.words_[last]) == table_.text(t)) {
            text.resize(start);
            return last;
        }
        table_.words_.push_back(t);
        last = static_cast<std::uint32_t>(table_.words_.size() - 1);
        return last;
    }

    LocationTable& table_;
    std::uint32_t source_ = 0;
    std::uint32_t last_region_ = 0;
    std::uint32_t last_owner_ = 0;
    bool converted_ = false;
};

LocationTable parse_locations(std::string_view csv_text) {
    return parse_locations(csv_text, DATA_FILES.front());
}

LocationTable parse_locations(std::string_view csv_text, const std::string& source) {
    TableReport report;
    return parse_locations(csv_text, source, report);
}

LocationTable parse_locations(std::string_view csv_text, const std::string& source,
                              TableReport& report) {
    report = {};
    LocationTable table;
    if (csv_text.substr(0, 3) == "\xEF\xBB\xBF")
        csv_text.remove_prefix(3);
    CsvReader reader(csv_text);
    std::vector<std::string_view> cells;
    // A broken header is no header: the table is empty, as for a missing column.
    if (const auto header = reader.next_row(cells); header != CsvReader::Row::read) {
        report.missing_columns = header.has_value();
        return table;
    }
    const std::size_t width = cells.size();

    // Columns by exact header name; the first of equal names counts.
    std::array<std::size_t, COLUMNS> index;
    index.fill(std::string_view::npos);
    for (std::size_t c = 0; c < cells.size(); ++c)
        for (std::size_t k = 0; k < COLUMNS; ++k)
            if (index[k] == std::string_view::npos && cells[c] == COLUMN_NAMES[k])
                index[k] = c;
    for (int k = 0; k < REQUIRED_COLUMNS; ++k)
        if (index[static_cast<std::size_t>(k)] == std::string_view::npos) {
            report.missing_columns = true;
            return table; // not a location table: nothing in it can be trusted
        }

    TableBuilder builder(table, source);
    // One entry a line at most, and text of at most the cells' own plus a label's six bytes of
    // punctuation a line (more only for cells read as Windows-1252): room reserved but never
    // written to takes no memory, and no text is copied as it grows.
    const std::size_t lines =
        static_cast<std::size_t>(std::count(csv_text.begin(), csv_text.end(), '\n')) + 1;
    builder.reserve(lines, csv_text.size() + 6 * lines);
    while (const auto row = reader.next_row(cells)) {
        // A row that cannot be told apart into cells is left out, and named.
        if (*row == CsvReader::Row::broken) {
            report.rows.push_back({reader.row_line(), RowProblem::unterminated_quote});
            continue;
        }
        if (reader.row_has_nul()) {
            report.rows.push_back({reader.row_line(), RowProblem::nul_byte});
            continue;
        }
        if (cells.size() != width)
            report.rows.push_back({reader.row_line(), cells.size() < width
                                                          ? RowProblem::missing_cells
                                                          : RowProblem::extra_cells});
        builder.add_row([&](Column column) -> std::string_view {
            const std::size_t c = index[column];
            return c < cells.size() ? cells[c] : std::string_view{};
        });
    }
    if (builder.converted())
        report.encoding = TextEncoding::windows_1252;
    builder.sort();
    return table;
}

LocationTable load_locations() {
    LoadReport report;
    return load_locations(report);
}

LocationTable load_locations(LoadReport& report) {
    report = {};
    LocationTable table;
    for (const std::string& name : DATA_FILES) {
        FileRead text = read_outside_file(program_file(name), MAX_TABLE_BYTES);
        if (text.missing)
            continue; // a missing file adds nothing
        if (!text.ok) {
            report.failed.push_back({name, text.problem, std::move(text.reason)});
            continue;
        }
        TableNotes notes{name, {}};
        LocationTable read = parse_locations(text.bytes.view(), name, notes.report);
        text.bytes = {}; // the text is done with before the tables meet
        notes.places = read.size();
        report.tables.push_back(std::move(notes));
        // A later file's place replaces an earlier one of the same label.
        table = table.empty() ? std::move(read) : TableBuilder::merge(table, read);
    }
    return table;
}

std::map<std::string, double>
province_peaks(const LocationTable& table,
               const std::function<bool(const LocationRecord&)>& predicate) {
    std::map<std::string, double> peaks;
    for (const auto& [label, record] : table) {
        if (!record.kwh_1kw || (predicate && !predicate(record)))
            continue;
        // Province codes are ASCII letters: ASCII capitals are all they need.
        std::string key(record.province);
        for (char& c : key)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        double& peak = peaks[key]; // 0 when there is none yet
        if (*record.kwh_1kw > peak)
            peak = *record.kwh_1kw;
    }
    return peaks;
}

} // namespace soffiora
