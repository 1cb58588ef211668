/*
 * Pins the energy figures worked out from wind and solar days, and the text they are shown as.
 * Wind days are counted by month and speed range, and each range has a daily yield that depends on
 * the size in kW. Solar days come from one of three offline tables, chosen by region or latitude,
 * and are then turned into a yearly figure. Results are rounded after summing, with ties going to
 * the even number, so several rows fall exactly on a half.
 */
#include "model/production.h"
#include "model/rounding.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace soffiora {
namespace {

// Puts the yearly days of each range into January; production only reads the yearly sums.
WindDistribution yearly(const RangeCounts& days) {
    WindDistribution distribution{};
    distribution[0] = days;
    return distribution;
}

TEST(Production, WindFromTheDistribution) {
    struct Case {
        RangeCounts days;
        int kw;
        int kwh;
    };
    // For 1 kW: 151 x 0.25 + 122 x 12 + 7 x 24 = 1669.75. For 2 kW each yield doubles, giving
    // 3339.5. For 3 kW: 122 x 36 + 7 x 72 = 4896.
    const RangeCounts at_3000 = {15, 70, 151, 122, 7, 0, 0};
    const std::vector<Case> cases = {
        {at_3000, 1, 1670},            // 1669.75
        {at_3000, 2, 3340},            // 3339.5, ties to even
        {at_3000, 3, 4896},            // nothing for 5-10 km/h, 2 kW at the top
        {at_3000, 7, 4896},            // any other size counts as the 3 kW row
        {{0, 0, 2, 0, 0, 0, 0}, 1, 0}, // 0.5 ties to 0
        {{0, 0, 6, 0, 0, 0, 0}, 1, 2}, // 1.5 ties to 2
        {{0, 0, 3, 0, 0, 0, 0}, 2, 2}, // 1.5 ties to 2
        {{0, 0, 5, 0, 0, 0, 0}, 2, 2}, // 2.5 ties to 2
        {{0, 0, 9, 0, 0, 0, 0}, 3, 0},
        {{0, 0, 0, 0, 1, 1, 1}, 1, 72},  // 30-40 and 40+ weigh like 20-30 for 1 kW
        {{0, 0, 0, 0, 1, 1, 1}, 3, 168}, // 72 + 2 x 48
        {{200, 165, 0, 0, 0, 0, 0}, 1, 0},
        {{200, 165, 0, 0, 0, 0, 0}, 2, 0},
        {{200, 165, 0, 0, 0, 0, 0}, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calculate_production_from_distribution(yearly(c.days), c.kw), c.kwh)
            << c.kw << " kW, " << c.days[2] << " days in 5-10 km/h";

    // The same figures from the synthetic distribution itself, spread over twelve months.
    const auto distribution = calculate_monthly_wind_distribution(3000);
    // Matches only if the months are added before rounding, as the fractions of single months
    // would otherwise be lost.
    EXPECT_EQ(calculate_production_from_distribution(distribution, 1), 1670);
    EXPECT_EQ(calculate_production_from_distribution(distribution, 2), 3340);
    EXPECT_EQ(calculate_production_from_distribution(distribution, 3), 4896);
}

TEST(Production, MonthlyWindAddsUpToTheYear) {
    // A month of each kind: calm, light, the top ranges; the rest of the year the model's.
    WindDistribution distribution = calculate_monthly_wind_distribution(3400, 40.0, 9.0, "Sardegna");
    // The three replaced rows keep the length of their months: 31, 28 and 31 days.
    distribution[0] = {31, 0, 0, 0, 0, 0, 0};
    distribution[1] = {0, 10, 18, 0, 0, 0, 0};
    distribution[2] = {0, 0, 0, 1, 10, 10, 10};
    for (int kw : {1, 2, 3}) {
        SCOPED_TRACE(kw);
        const std::array<double, 12> months = monthly_production_from_distribution(distribution, kw);
        for (std::size_t m = 0; m < months.size(); ++m) {
            // The other eleven months stay at zero days, so the yearly function yields this
            // month's figure alone.
            WindDistribution alone{};
            alone[m] = distribution[m];
            EXPECT_EQ(round_to_int(months[m]), calculate_production_from_distribution(alone, kw));
        }
        EXPECT_EQ(months[0], 0.0);
        double year = 0;
        for (double month : months)
            year += month;
        // The months are unrounded reals. Rounding each first could shift the year by up to half a
        // kWh per month.
        EXPECT_EQ(round_to_int(year), calculate_production_from_distribution(distribution, kw));
    }
    // 0.25 has an exact binary form, so comparing doubles for equality works: 18 x 0.25 = 4.5.
    EXPECT_EQ(monthly_production_from_distribution(distribution, 1)[1], 10 * 0 + 18 * 0.25);
    // For 3 kW the yield falls from 72 to 48 above 30 km/h: 36 + 720 + 960 = 1716.
    EXPECT_EQ(monthly_production_from_distribution(distribution, 3)[2], 36 + 10 * 72 + 20 * 48);
}

TEST(Production, OfflineSolarTableChoice) {
    struct Case {
        std::optional<double> lat;
        const char* region;
        // The sunny days of January differ in the three tables, so this one number tells which was
        // chosen.
        double first_sunny; // 5 North, 7 Centre, 10 South
    };
    // A known region wins over the latitude, in any letter case and also inside a longer text.
    // Otherwise the latitude decides: below 41.5 South, from 43.5 North, Centre between them. With
    // neither, the Centre table is used.
    const std::vector<Case> cases = {
        {std::nullopt, "", 7},
        {std::nullopt, "Sicilia", 10},
        {std::nullopt, "SARDEGNA", 10},
        {41.5, "", 7},
        {41.4999, "", 10},
        {43.5, "", 5},
        {43.4999, "", 7},
        {45.0, "Lazio", 7},
        {45.0, "Campania", 7},
        {45.0, "Sicilia", 10},
        {-33.9, "", 10},
        {60.0, "", 5},
        {45.0, "Alba (CN)", 5},
        {45.0, "Roma (RM) - Lazio Nord", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calculate_offline_solar_data(c.lat, 12.0, c.region).sunny[0], c.first_sunny)
            << c.region << " " << c.lat.value_or(-999);

    const SolarData north = calculate_offline_solar_data(45.0, std::nullopt, "");
    const std::array<double, 12> north_precip = {9, 8, 11, 10, 11, 9, 8, 8, 9, 10, 11, 10};
    EXPECT_EQ(north.precip, north_precip);
    for (std::optional<double> lat :
         {std::optional<double>(45.0), std::optional<double>(42.0), std::optional<double>(38.0)}) {
        const SolarData data = calculate_offline_solar_data(lat, std::nullopt, "");
        // Precipitation is left out because its days overlap with the other three kinds, which
        // already fill the month.
        for (std::size_t m = 0; m < 12; ++m)
            EXPECT_EQ(data.sunny[m] + data.partly_cloudy[m] + data.overcast[m], MONTH_DAYS[m]);
    }
}

TEST(Production, SolarFigures) {
    struct Case {
        double lat;
        int kwh[3];
    };
    const std::vector<Case> cases = {
        {45.0, {1174, 2348, 3522}}, // 1174.1 per kWp
        {42.0, {1289, 2579, 3868}}, // 1289.3
        {38.0, {1421, 2841, 4262}}, // 1420.6: 2 kWp is 2841, not 2 x 1421
    };
    // The size is applied before rounding: at 42.0, 2 x 1289.3 = 2578.6 gives 2579, while doubling
    // the rounded 1289 would give 2578.
    for (const auto& c : cases) {
        const SolarData d = calculate_offline_solar_data(c.lat, std::nullopt, "");
        for (int kw = 1; kw <= 3; ++kw)
            EXPECT_EQ(calculate_solar_production(d.sunny, d.partly_cloudy, d.overcast, kw),
                      c.kwh[kw - 1])
                << c.lat << " " << kw;
    }
    // Precipitation days do not count; reals from a download are summed as they are.
    std::array<double, 12> half{};
    half.fill(0.5);
    const std::array<double, 12> none{};
    EXPECT_EQ(calculate_solar_production(half, none, none, 1), 33); // 6 x 5.5
    // 3.6 is the yield of one partly cloudy and one overcast day together, as both arrays hold
    // half days.
    EXPECT_EQ(calculate_solar_production(none, half, half, 1), 22); // 6 x 3.6 = 21.6
    EXPECT_EQ(calculate_solar_production(none, none, none, 3), 0);
}

TEST(Production, FormatKwh) {
    // Rounding comes before grouping, so 999.5 gains a separator, and -0.4 loses its minus sign.
    // 1e15 is far beyond a 32-bit integer, and a value that is not a number becomes a dash.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {0.5, "0"},
        {1.5, "2"},
        {-0.4, "0"},
        {999, "999"},
        {999.5, "1.000"},
        {1670, "1.670"},
        {2338.0, "2.338"},
        {3340, "3.340"},
        {1670 * 2 * CORRECTION_COEFFICIENT, "2.338"},
        {1234567.5, "1.234.568"},
        {123456, "123.456"},
        {-1234.4, "-1.234"},
        {-999, "-999"},
        {1e15, "1.000.000.000.000.000"},
        {std::numeric_limits<double>::quiet_NaN(), "-"},
    };
    // No style is passed, so the current one applies: a test that left another style set would
    // change these texts.
    for (const auto& [value, text] : cases)
        EXPECT_EQ(format_kwh(value), text) << value;
}

} // namespace
} // namespace soffiora
