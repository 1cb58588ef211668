// The number syntax of the location table's cells: any bytes in, a finite double or nothing out,
// and the same answer as the standard library wherever the two syntaxes agree.
#include "fuzz_support.h"
#include "model/locations.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool same(const std::optional<double>& a, const std::optional<double>& b) {
    if (!a || !b)
        return !a && !b;
    return std::memcmp(&*a, &*b, sizeof(double)) == 0; // the sign of zero counts too
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> value = soffiora::parse_number(text);
    if (value)
        FUZZ_CHECK(std::isfinite(*value));

    // A comma is the point; blanks around the figure do not count.
    std::string with_points = text;
    for (char& c : with_points)
        if (c == ',')
            c = '.';
    FUZZ_CHECK(same(soffiora::parse_number(with_points), value));
    FUZZ_CHECK(same(soffiora::parse_number(" \t" + text + "\r\n"), value));

    // Where the figure is plain digits, a point and an exponent, the library's correctly
    // rounded reading must be ours.
    if (!text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string::npos &&
        text.front() != '+') {
        double expected = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        if (error == std::errc() && end == text.data() + text.size() && std::isfinite(expected)) {
            FUZZ_CHECK(value.has_value());
            FUZZ_CHECK(same(value, expected));
        }
    }
    return 0;
}
