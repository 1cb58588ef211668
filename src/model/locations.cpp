#include "model/locations.h"

#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>

namespace soffiora {

std::optional<double> LocationRecord::kwh(int kw) const {
    return kw == 1 ? kwh_1kw : kw == 2 ? kwh_2kw : kw == 3 ? kwh_3kw : std::nullopt;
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

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD"; // U+FFFD

// Appends `in` to `out`, replacing every ill-formed UTF-8 sequence (its maximal subpart) by
// U+FFFD, so that every text the table holds is valid UTF-8 and sorts in code-point order.
void append_utf8(std::string& out, std::string_view in) {
    std::size_t i = 0;
    const std::size_t n = in.size();
    while (i < n) {
        // Plain ASCII runs go through in one piece.
        std::size_t j = i;
        while (j < n && static_cast<unsigned char>(in[j]) < 0x80)
            ++j;
        out.append(in.substr(i, j - i));
        i = j;
        if (i >= n)
            break;
        const auto b = static_cast<unsigned char>(in[i]);
        std::size_t length = 0;
        unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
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
        }
        if (length == 0) {
            out.append(REPLACEMENT);
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k < length && i + k < n; ++k) {
            const auto c = static_cast<unsigned char>(in[i + k]);
            const bool ok = k == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
            if (!ok)
                break;
        }
        if (k == length) {
            out.append(in.substr(i, length));
        } else {
            out.append(REPLACEMENT);
        }
        i += k;
    }
}

std::string text_cell(std::string_view cell) {
    std::string out;
    append_utf8(out, trim(cell));
    return out;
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
    explicit CsvReader(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF")
            text_.remove_prefix(3);
    }

    // Reads the next row that is not blank into `cells` (views valid until the next call);
    // false at the end of the text.
    bool next_row(std::vector<std::string_view>& cells) {
        while (pos_ < text_.size()) {
            if (read_row(cells))
                return true;
        }
        return false;
    }

private:
    static bool ends_field(char c) { return c == ';' || c == '\n' || c == '\r'; }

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
        bool content = false;
        const std::size_t n = text_.size();
        for (;;) {
            if (pos_ < n && text_[pos_] == '"') {
                content = true;
                cells.push_back(read_quoted());
            } else {
                const std::size_t start = pos_;
                while (pos_ < n && !ends_field(text_[pos_])) {
                    content = content || !is_blank(text_[pos_]);
                    ++pos_;
                }
                cells.push_back(text_.substr(start, pos_ - start));
            }
            if (pos_ >= n)
                break;
            const char c = text_[pos_++];
            if (c == ';') {
                content = true;
                continue;
            }
            if (c == '\r' && pos_ < n && text_[pos_] == '\n')
                ++pos_;
            break;
        }
        return content;
    }

    // A cell in double quotes: "" stands for one quote; delimiters and line breaks are kept.
    // Text after the closing quote, up to the delimiter, is kept as written.
    std::string_view read_quoted() {
        const std::size_t n = text_.size();
        const std::size_t start = ++pos_;
        std::size_t close = text_.find('"', pos_);
        // The common case: no doubled quote and the delimiter right after the closing quote.
        if (close != std::string_view::npos && (close + 1 >= n || ends_field(text_[close + 1]))) {
            pos_ = close + 1;
            return text_.substr(start, close - start);
        }
        std::string& out = scratch();
        for (;;) {
            if (close == std::string_view::npos) { // unterminated: the rest of the text
                out.append(text_.substr(pos_));
                pos_ = n;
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
    std::deque<std::string> scratch_; // stable addresses for unescaped quoted cells
    std::size_t scratch_used_ = 0;
};

// log10 of a magnitude written as digits with an optional point; a rough figure, only used to
// tell an overflow from an underflow.
std::optional<double> mantissa_log10(std::string_view mantissa) {
    int int_digits = 0;
    bool seen_point = false;
    int leading_fraction_zeros = 0;
    bool nonzero = false;
    for (char c : mantissa) {
        if (is_point(c)) {
            seen_point = true;
        } else if (!nonzero && c == '0') {
            if (seen_point)
                ++leading_fraction_zeros;
        } else {
            nonzero = true;
            if (!seen_point)
                ++int_digits;
            else
                break;
        }
    }
    if (!nonzero)
        return std::nullopt;
    return int_digits > 0 ? int_digits - 1.0 : -1.0 - leading_fraction_zeros;
}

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
    // Syntax: [sign] (digits [point [digits]] | point digits) [e [sign] digits],
    // where a comma counts as the point.
    std::size_t i = 0;
    const std::size_t n = s.size();
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const std::size_t mantissa_start = i;
    std::size_t digits = 0;
    while (i < n && is_digit(s[i]))
        ++i, ++digits;
    if (i < n && is_point(s[i])) {
        ++i;
        while (i < n && is_digit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    const std::size_t mantissa_end = i;
    long long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            exp_negative = s[i++] == '-';
        const std::size_t exp_start = i;
        while (i < n && is_digit(s[i])) {
            if (exponent < 100000)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == exp_start)
            return std::nullopt;
        if (exp_negative)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    // from_chars reads the point only and no leading plus; both are taken care of here.
    std::string buffer(s.substr(mantissa_start));
    for (char& c : buffer)
        if (c == ',')
            c = '.';
    double result = 0.0;
    const auto [end, error] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), result);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double: not a usable figure. Too small: zero.
        const auto magnitude =
            mantissa_log10(s.substr(mantissa_start, mantissa_end - mantissa_start));
        if (magnitude && *magnitude + static_cast<double>(exponent) > 0)
            return std::nullopt;
        result = 0.0;
    } else if (error != std::errc() || end != buffer.data() + buffer.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(result))
        return std::nullopt;
    return negative ? -result : result;
}

LocationTable parse_locations(std::string_view csv_text) {
    return parse_locations(csv_text, DATA_FILES.front());
}

LocationTable parse_locations(std::string_view csv_text, const std::string& source) {
    LocationTable table;
    CsvReader reader(csv_text);
    std::vector<std::string_view> cells;
    if (!reader.next_row(cells))
        return table;

    // Columns by exact header name; the first of equal names counts.
    std::array<std::size_t, COLUMNS> index;
    index.fill(std::string_view::npos);
    for (std::size_t c = 0; c < cells.size(); ++c)
        for (std::size_t k = 0; k < COLUMNS; ++k)
            if (index[k] == std::string_view::npos && cells[c] == COLUMN_NAMES[k])
                index[k] = c;
    for (int k = 0; k < REQUIRED_COLUMNS; ++k)
        if (index[static_cast<std::size_t>(k)] == std::string_view::npos)
            return table; // not a location table: nothing in it can be trusted

    while (reader.next_row(cells)) {
        auto cell = [&](Column column) -> std::string_view {
            const std::size_t c = index[column];
            return c < cells.size() ? cells[c] : std::string_view{};
        };
        LocationRecord record;
        record.city = text_cell(cell(LUOGO));
        record.province = text_cell(cell(PROVINCIA));
        record.region = text_cell(cell(REGIONE));
        record.kwh_1kw = parse_number(cell(KWH1));
        record.kwh_2kw = parse_number(cell(KWH2));
        record.kwh_3kw = parse_number(cell(KWH3));
        record.station = text_cell(cell(CENTRALINA));
        record.station_owner = text_cell(cell(ENTE));
        record.latitude = parse_number(cell(LAT));
        record.longitude = parse_number(cell(LON));
        record.source = source;

        std::string label;
        label.reserve(record.city.size() + record.province.size() + record.station.size() + 6);
        label += record.city;
        label += " (";
        label += record.province;
        label += ')';
        // A station cell of blanks still counts as a station: the test is on the cell as read.
        if (!cell(CENTRALINA).empty()) {
            label += " - ";
            label += record.station;
        }
        // Rows usually come in label order, so the end is the right hint; a later duplicate
        // replaces the earlier record.
        table.insert_or_assign(table.end(), std::move(label), std::move(record));
    }
    return table;
}

LocationTable load_locations() {
    LocationTable table;
    for (const std::string& name : DATA_FILES) {
        std::ifstream file(program_file(name), std::ios::binary);
        if (!file)
            continue; // a missing file adds nothing
        std::string contents((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
        if (file.bad())
            continue;
        for (auto& [label, record] : parse_locations(contents, name))
            table.insert_or_assign(label, std::move(record));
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
        std::string key = record.province;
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
