#pragma once
// Production formulas: wind turbine energy from a distribution, the offline solar climate,
// photovoltaic energy, and the display form of every kWh figure.

#include "model/number_style.h"
#include "model/wind_climate.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace soffiora {

inline constexpr double CORRECTION_COEFFICIENT = 0.7;
inline constexpr int CORRECTION_PERCENTAGE = 70;

struct SolarData {
    std::array<double, 12> sunny{};
    std::array<double, 12> partly_cloudy{};
    std::array<double, 12> overcast{};
    std::array<double, 12> precip{};
};

int calculate_production_from_distribution(const WindDistribution& distribution, int kw);
// One turbine's production in each month, unrounded: the same rule applied to each month's days
// alone. The twelve add up to the year's figure before it is rounded.
std::array<double, 12> monthly_production_from_distribution(const WindDistribution& distribution,
                                                            int kw);
SolarData calculate_offline_solar_data(std::optional<double> lat, std::optional<double> lon,
                                       std::string_view region);
int calculate_solar_production(const std::array<double, 12>& sunny,
                               const std::array<double, 12>& partly,
                               const std::array<double, 12>& overcast, int kw);
// A whole figure with its thousands grouped, "5.054" (Italian) or "5,054" (English): rounded half
// to even, "-" when not finite. Without a style, the current language's.
std::string format_kwh(double value, NumberStyle style);
std::string format_kwh(double value);

// An installation of `quantity` units, each giving `single_kwh` a year: gross = single × quantity,
// expected = gross × CORRECTION_COEFFICIENT. Exact while gross stays within 2^53 (the largest
// whole number a double holds one by one): gross is then that whole number, and expected the
// double nearest to 7/10 of it, so it rounds to the right whole kWh, ties to even. Beyond, in
// double, so that no quantity overflows.
struct InstallationTotals {
    double gross = 0;
    double expected = 0;
};
InstallationTotals installation_totals(long long single_kwh, long long quantity);

} // namespace soffiora
