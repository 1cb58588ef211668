#include "model/production.h"

#include "model/rounding.h"

#include <cmath>
#include <cstdio>

namespace soffiora {

namespace {

using Year = std::array<double, 12>;

struct SolarTable {
    Year sunny, partly_cloudy, overcast, precip;
};

constexpr SolarTable SOLAR_NORTH = {
    {5, 6, 8, 9, 10, 11, 14, 13, 10, 8, 5, 4},
    {18, 16, 18, 17, 16, 15, 14, 15, 16, 17, 18, 19},
    {8, 6, 5, 4, 5, 4, 3, 3, 4, 6, 7, 8},
    {9, 8, 11, 10, 11, 9, 8, 8, 9, 10, 11, 10},
};
constexpr SolarTable SOLAR_CENTRE = {
    {7, 8, 11, 12, 14, 15, 18, 17, 13, 11, 7, 6},
    {17, 14, 15, 14, 13, 12, 11, 12, 14, 15, 17, 18},
    {7, 6, 5, 4, 4, 3, 2, 2, 3, 5, 6, 7},
    {8, 7, 8, 8, 7, 5, 3, 4, 6, 8, 10, 9},
};
constexpr SolarTable SOLAR_SOUTH = {
    {10, 11, 14, 15, 17, 18, 22, 21, 17, 14, 10, 9},
    {15, 13, 13, 12, 11, 10, 8, 9, 11, 13, 15, 16},
    {6, 4, 4, 3, 3, 2, 1, 1, 2, 4, 5, 6},
    {7, 6, 6, 5, 4, 3, 1, 2, 4, 7, 8, 8},
};

double sum_of(const Year& values) {
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return sum;
}

// kWh of one turbine over the given days per speed range.
double production_of_days(const std::array<double, 7>& days, int kw) {
    // kWh per day of wind in ranges 1..4 and in 5+6 together. The 5-10 km/h range counts a
    // flat daily figure; the 3 kW row counts nothing there and only 2 kW at the top.
    struct Row {
        double c1, c2, c3, c4, c5;
    };
    const Row row = kw == 1   ? Row{0, 0.25, 12, 24, 24}
                    : kw == 2 ? Row{0, 0.5, 24, 48, 48}
                              : Row{0, 0, 36, 72, 48};
    return days[1] * row.c1 + days[2] * row.c2 + days[3] * row.c3 + days[4] * row.c4 +
           (days[5] + days[6]) * row.c5;
}

} // namespace

int calculate_production_from_distribution(const WindDistribution& distribution, int kw) {
    std::array<double, 7> days{};
    for (const auto& month : distribution)
        for (std::size_t i = 0; i < days.size(); ++i)
            days[i] += month[i];
    return round_to_int(production_of_days(days, kw));
}

std::array<double, 12> monthly_production_from_distribution(const WindDistribution& distribution,
                                                            int kw) {
    std::array<double, 12> months{};
    for (std::size_t m = 0; m < months.size(); ++m) {
        std::array<double, 7> days{};
        for (std::size_t i = 0; i < days.size(); ++i)
            days[i] = distribution[m][i];
        months[m] = production_of_days(days, kw);
    }
    return months;
}

SolarData calculate_offline_solar_data(std::optional<double> lat, std::optional<double> /*lon*/,
                                       std::string_view region) {
    std::string r(region);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    auto has = [&r](std::string_view word) { return r.find(word) != std::string::npos; };
    const double lat_factor = 46.0 - lat.value_or(42.0);
    const SolarTable& table = (has("sicilia") || has("sardegna") || lat_factor > 4.5) ? SOLAR_SOUTH
                              : (has("lazio") || has("campania") || lat_factor > 2.5) ? SOLAR_CENTRE
                                                                                      : SOLAR_NORTH;
    return {table.sunny, table.partly_cloudy, table.overcast, table.precip};
}

int calculate_solar_production(const std::array<double, 12>& sunny,
                               const std::array<double, 12>& partly,
                               const std::array<double, 12>& overcast, int kw) {
    const double one_kwp = sum_of(sunny) * 5.5 + sum_of(partly) * 2.8 + sum_of(overcast) * 0.8;
    // Multiply first, round once: 2 kWp is not always twice the rounded 1 kWp figure.
    return round_to_int(one_kwp * kw);
}

std::string format_kwh(double value, NumberStyle style) {
    if (!std::isfinite(value))
        return "-";
    const double whole = std::nearbyint(value);
    // %.0f of a whole double prints its exact digits, whatever its size.
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(whole));
    const std::string digits(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    std::string out;
    if (whole < 0) // -0.4 rounds to -0, which reads 0
        out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += style.thousands_separator;
        out += digits[i];
    }
    return out;
}

std::string format_kwh(double value) {
    return format_kwh(value, current_number_style());
}

InstallationTotals installation_totals(long long single_kwh, long long quantity) {
    constexpr long long exact_limit = 1LL << 53;
    // 128 bits hold any product of two long longs; the typedef keeps -Wpedantic quiet about
    // the compiler's own integer type.
    __extension__ typedef __int128 wide_int;
    const wide_int gross = static_cast<wide_int>(single_kwh) * quantity;
    if (gross < 0 || gross > exact_limit) {
        const double inexact = static_cast<double>(single_kwh) * static_cast<double>(quantity);
        return {inexact, inexact * CORRECTION_COEFFICIENT};
    }
    // 7/10 of gross in whole tenths: the quotient and the tenths left over.
    const long long tenths = static_cast<long long>(gross) * 7;
    const long long whole = tenths / 10;
    const long long rest = tenths % 10;
    double expected;
    if (whole < (1LL << 52)) {
        // A double holds the whole part and a half exactly: the tenths come out right.
        expected = static_cast<double>(whole) + static_cast<double>(rest) / 10.0;
    } else {
        // Past 2^52 a double holds whole numbers only: the one rounded half to even.
        const bool up = rest > 5 || (rest == 5 && whole % 2 != 0);
        expected = static_cast<double>(whole + (up ? 1 : 0));
    }
    return {static_cast<double>(gross), expected};
}

} // namespace soffiora
