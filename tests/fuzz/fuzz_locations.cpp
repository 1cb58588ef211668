// The location table: any bytes in; out a table whose labels are made of their records' texts,
// whose texts are UTF-8 and whose figures are finite or absent; then the province peaks, which
// read every record.
#include "fuzz_support.h"
#include "model/locations.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using soffiora::fuzz::is_valid_utf8;

bool finite_or_absent(const std::optional<double>& v) {
    return !v || std::isfinite(*v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    soffiora::TableReport report;
    const soffiora::LocationTable table = soffiora::parse_locations(text, "fuzz.csv", report);

    // Noted rows come in file order, each on a line after the header's.
    std::size_t last_line = 1;
    for (const soffiora::RowNote& note : report.rows) {
        FUZZ_CHECK(note.line > last_line);
        last_line = note.line;
    }
    FUZZ_CHECK(!report.missing_columns || table.empty());

    // Labels come in byte order, each once.
    std::optional<std::string_view> previous;
    for (const auto& [label, r] : table) {
        FUZZ_CHECK(!previous || *previous < label);
        previous = label;
        FUZZ_CHECK(is_valid_utf8(label));
        // A row with a NUL byte is left out: no text of the table holds one.
        FUZZ_CHECK(label.find('\0') == std::string_view::npos);
        for (const std::string_view s : {r.city, r.province, r.region, r.station, r.station_owner})
            FUZZ_CHECK(is_valid_utf8(s));
        FUZZ_CHECK(r.source == "fuzz.csv");
        // "{city} ({province})", with " - {station}" when the row had a station cell.
        const std::string base = std::string(r.city) + " (" + std::string(r.province) + ")";
        FUZZ_CHECK(label == base || label == base + " - " + std::string(r.station));
        // The table finds each of its labels, and gives back the same place.
        const auto found = table.find(label);
        FUZZ_CHECK(found != table.end() && found->second.city == r.city &&
                   found->second.kwh_1kw == r.kwh_1kw);
        for (const auto* v : {&r.kwh_1kw, &r.kwh_2kw, &r.kwh_3kw, &r.latitude, &r.longitude})
            FUZZ_CHECK(finite_or_absent(*v));
    }

    const auto peaks = soffiora::province_peaks(table, {});
    for (const auto& [code, peak] : peaks)
        FUZZ_CHECK(std::isfinite(peak) && peak >= 0);
    return 0;
}
