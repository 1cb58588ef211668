#pragma once
// The synthetic wind climate: speed ranges, mean speed, colour ramp, prevailing directions,
// month factors, the monthly distribution and the wind rose.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace soffiora {

using RangeCounts = std::array<int, 7>;
using WindDistribution = std::array<RangeCounts, 12>; // January first
using WindRoseData = std::array<RangeCounts, 16>;     // index 0 north, clockwise

inline constexpr std::array<const char*, 7> RANGE_LABELS = {
    "< 2 km/h", "2-5 km/h", "5-10 km/h", "10-20 km/h", "20-30 km/h", "30-40 km/h", "40-50 km/h"};
inline constexpr std::array<const char*, 7> RANGE_COLORS = {
    "#cbd5e1", "#d1f7ec", "#a3f7bf", "#2ed158", "#008d5e", "#a4c639", "#ffd600"};
inline constexpr std::array<double, 8> RANGE_BOUNDS = {0, 2, 5, 10, 20, 30, 40, 999};
inline constexpr std::array<const char*, 12> MONTH_KEYS = {
    "Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
// A month's short name as shown, in the language in use ("Gen", "Jan"): the keys above are the
// Italian names and stay the keys of the exports (JSON).
std::string month_name(std::size_t month); // 0 is January
inline constexpr std::array<int, 12> MONTH_DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Each range's middle speed in km/h, between the edges its label gives ("40-50 km/h" the last).
inline constexpr std::array<double, 7> RANGE_MIDDLES = {1, 3.5, 7.5, 15, 25, 35, 45};
// The speed from which a day counts as windy, km/h: the lower edge of "20-30 km/h".
inline constexpr double WINDY_DAY_SPEED = 20;
// The mean wind speed of a distribution, km/h: each range's middle speed weighted by its days
// over the year (0 for a distribution without days).
double distribution_mean_speed(const WindDistribution& distribution);
// The share (0 to 1) of the year's days in the ranges whose lower edge is WINDY_DAY_SPEED or more
// (0 for a distribution without days).
double windy_day_share(const WindDistribution& distribution);

double mean_wind_speed(double kwh);
// Share of each speed range for a Rayleigh climate of the given mean speed (km/h). A zero
// mean speed is a calm climate: everything in range 0.
std::array<double, 7> rayleigh_shares(double mean_speed);
// Splits `total` days or hours over the seven ranges: each share rounded (ties to even), the
// remainder added to the first largest count so that the counts add up to `total` (> 0).
RangeCounts split_by_range(double mean_speed, int total);
std::string get_wind_color(double kwh);
std::pair<int, int> get_dominant_wind_directions(double lat, double lon, std::string_view region);
std::array<double, 12> get_monthly_factors(std::optional<double> lat, std::optional<double> lon,
                                           std::string_view region);
WindDistribution calculate_monthly_wind_distribution(double kwh, std::optional<double> lat = {},
                                                     std::optional<double> lon = {},
                                                     std::string_view region = "");
// The sixteen direction shares of the synthetic rose (adding up to 1) and its dominant
// directions, drawn from a generator seeded by the label.
struct RoseShares {
    std::array<double, 16> shares{};
    int primary = 0;
    int secondary = 0;
};
RoseShares rose_direction_shares(std::string_view city_label, std::optional<double> lat,
                                 std::optional<double> lon, std::string_view region);
WindRoseData calculate_wind_rose_data(std::string_view city_label, double kwh,
                                      std::optional<double> lat = {},
                                      std::optional<double> lon = {}, std::string_view region = "");

} // namespace soffiora
