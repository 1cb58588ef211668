/*
 * Checks the wind climate model, which turns one kWh figure into a mean wind speed, and from there
 * into days per month and hours per direction in seven speed ranges. Both the parts (speed line,
 * colours, shares, place rules) and the whole distribution and rose are tested, some against fixed
 * tables and some against rules that must hold even for extreme input. The tests share no state
 * and can run in any order.
 */
#include "model/wind_climate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace soffiora {
namespace {

int sum(const RangeCounts& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0);
}

TEST(WindClimate, MeanSpeedFollowsTheLine) {
    // The line runs through (2800, 8) and (5900, 20), so 3000 gives 8 + 200 * 12 / 3100 = 8.774.
    // It goes on below its zero at 2800 - 8 * 3100 / 12 = 733.33: -300 gives 8 - 12 = -4, not a
    // clamped 0.
    const std::vector<std::pair<double, double>> cases = {
        {2800, 8.0}, {3000, 8.774193548387096}, {5900, 20.0}, {2200.0 / 3.0, 0.0}, {-300, -4.0}};
    for (const auto& [kwh, speed] : cases)
        EXPECT_NEAR(mean_wind_speed(kwh), speed, 1e-12) << kwh;
}

TEST(WindClimate, MeanSpeedAndWindyDaysOfADistribution) {
    // Each range stands for its middle speed; a windy day is one in 20-30 km/h or above.
    const struct {
        // Index 3 stands for 15 km/h, 4 for 25 and 6 for 45, so the second case averages (31 * 45
        // + 31 * 25) / 62 = 35. Index 4 is the first windy range: in the third case 31 of 62 days
        // count, which is 0.5.
        RangeCounts january, july;
        double mean, windy;
    } cases[] = {
        {{31, 0, 0, 0, 0, 0, 0}, {31, 0, 0, 0, 0, 0, 0}, 1.0, 0.0},
        {{0, 0, 0, 0, 0, 0, 31}, {0, 0, 0, 0, 31, 0, 0}, 35.0, 1.0},
        {{0, 0, 0, 31, 0, 0, 0}, {0, 0, 0, 0, 31, 0, 0}, 20.0, 0.5},
        {{10, 10, 11, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, (10 * 1 + 10 * 3.5 + 11 * 7.5) / 31.0,
         0.0},
        {{0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 0.0, 0.0}, // no days at all
    };
    for (const auto& c : cases) {
        // The other ten months stay zero. Results are weighted by days, so an empty month does not
        // lower the mean, and no days at all must give 0, not 0 / 0.
        WindDistribution distribution{};
        distribution[0] = c.january;
        distribution[6] = c.july;
        EXPECT_DOUBLE_EQ(distribution_mean_speed(distribution), c.mean);
        EXPECT_DOUBLE_EQ(windy_day_share(distribution), c.windy);
    }
    // A whole modelled year: a windier place has the higher mean and more windy days.
    const WindDistribution calm = calculate_monthly_wind_distribution(1500);
    const WindDistribution windy = calculate_monthly_wind_distribution(5000);
    EXPECT_LT(distribution_mean_speed(calm), distribution_mean_speed(windy));
    EXPECT_LT(windy_day_share(calm), windy_day_share(windy));
}

TEST(WindClimate, ColourRamp) {
    // The ramp has stops every 775 kWh from 2800 to 5900 and keeps its end colours beyond them.
    // Channels drop their fraction: at 3200 blue is 255 - 45 * 400 / 775 = 231.8, expected as e7,
    // which is 231.
    const std::vector<std::pair<double, std::string>> cases = {
        {-1e6, "#b4dcff"}, {2800, "#b4dcff"}, {3000, "#a7e1f3"}, {3200, "#9ae6e7"},
        {3575, "#82f0d2"}, {4000, "#a2f095"}, {4350, "#bef064"}, {5125, "#ff961e"},
        {5500, "#ff5b16"}, {5900, "#ff1e0f"}, {1e9, "#ff1e0f"}};
    for (const auto& [kwh, colour] : cases)
        EXPECT_EQ(get_wind_color(kwh), colour) << kwh;
}

TEST(WindClimate, RayleighSharesAddUpAndZeroSpeedIsCalm) {
    // At a mean of 60 km/h more than half of a Rayleigh distribution lies above 50 km/h, so the
    // shares reach 1 only if the last range has no upper end.
    for (double v : {0.5, 8.0, 20.0, 60.0}) {
        const auto shares = rayleigh_shares(v);
        EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0), 1.0, 1e-9) << v;
    }
    // A zero mean gives a zero scale, which the Rayleigh formula would divide by, so the whole
    // share must go to the first range.
    const std::array<double, 7> calm = {1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(rayleigh_shares(0.0), calm);
    EXPECT_EQ(rayleigh_shares(-0.0), calm);
    // Only the square of the scale enters: a negative speed behaves as its absolute value.
    EXPECT_EQ(rayleigh_shares(-7.5), rayleigh_shares(7.5));
}

struct DirectionCase {
    const char* region;
    double lat, lon;
    std::pair<int, int> directions;
    bool alpine;
};

TEST(WindClimate, DirectionAndFactorRules) {
    // Many rows sit exactly on a limit, where the comparison is strict. The two Veneto rows differ
    // only in longitude, and 13.1 against 12.0 moves the answer from {2, 6} to {4, 12}. Rows that
    // no direction rule catches get {14, 6}.
    const std::vector<DirectionCase> cases = {
        {"Sardegna", 40.0, 9.0, {14, 12}, false},
        {"Sicilia", 37.5, 14.0, {14, 6}, false},
        {"Liguria", 44.4, 8.9, {0, 10}, false},
        {"Friuli-Venezia Giulia", 45.0, 12.0, {2, 6}, false},
        {"Veneto", 45.6, 13.1, {2, 6}, false},  // rule 4 by its coordinates
        {"Veneto", 45.6, 12.0, {4, 12}, false}, // rule 6
        {"Puglia", 41.0, 16.8, {6, 14}, false},
        {"Basilicata", 40.6, 15.8, {6, 14}, false},
        {"Emilia-Romagna", 44.9, 11.0, {4, 12}, false},
        {"Emilia-Romagna", 44.8, 11.0, {14, 6}, false}, // 44.8 is not above 44.8
        {"Piemonte", 45.0, 12.2, {14, 6}, false},       // 12.2 is not below 12.2
        {"Lombardia", 46.0, 11.0, {14, 6}, true},       // alpine, but 46.0 is not below 46.0
        {"Lazio", 41.9, 12.5, {10, 0}, false},
        {"lazio e altro", 41.9, 12.5, {14, 6}, false}, // "is one of" is exact
        {"TOSCANA", 43.7, 11.2, {10, 0}, false},
        {"Molise", 41.6, 14.2, {2, 6}, false},
        {"Trentino-Alto Adige", 46.1, 11.1, {0, 8}, true},
        {"Valle d'Aosta", 45.7, 7.3, {0, 8}, true},
        {"Umbria", 43.1, 12.4, {14, 6}, false},
        {"", 46.5, 13.5, {2, 6}, false}, // alpine needs lon < 12.0
        {"", 46.5, 0.0, {14, 6}, false}, // a zero coordinate counts as unknown
        {"San Marino", 43.9, 12.4, {14, 6}, false},
    };
    // These two tables are the references for the loop below. Their values are checked first
    // because, if both were the same table, the alpine flag of each row would prove nothing.
    const auto alpine = get_monthly_factors({}, {}, "Trentino");
    const auto standard = get_monthly_factors({}, {}, "");
    EXPECT_DOUBLE_EQ(alpine[0], 0.75);
    EXPECT_DOUBLE_EQ(alpine[3], 1.25);
    EXPECT_DOUBLE_EQ(standard[0], 1.12);
    EXPECT_DOUBLE_EQ(standard[6], 0.8);
    for (const auto& c : cases) {
        EXPECT_EQ(get_dominant_wind_directions(c.lat, c.lon, c.region), c.directions)
            << c.region << " " << c.lat << " " << c.lon;
        EXPECT_EQ(get_monthly_factors(c.lat, c.lon, c.region), c.alpine ? alpine : standard)
            << c.region << " " << c.lat << " " << c.lon;
    }
    // Without coordinates only the region words count.
    EXPECT_EQ(get_monthly_factors(46.5, std::nullopt, "Lombardia"), standard);
    EXPECT_EQ(get_monthly_factors(std::nullopt, std::nullopt, "valle d'aosta"), alpine);
}

TEST(WindClimate, DistributionAt3000Kwh) {
    // No place is given, so the standard factors apply: January's 1.12 against July's 0.8 is why
    // the fourth range has 12 days in January and 6 in July. Each row adds up to its month, as in
    // February: 1 + 4 + 10 + 12 + 1 = 28.
    const WindDistribution expected = {{
        {1, 5, 12, 12, 1, 0, 0},
        {1, 4, 10, 12, 1, 0, 0},
        {1, 4, 11, 14, 1, 0, 0},
        {1, 5, 11, 12, 1, 0, 0},
        {1, 6, 14, 10, 0, 0, 0},
        {2, 7, 14, 7, 0, 0, 0},
        {2, 8, 15, 6, 0, 0, 0},
        {2, 8, 14, 7, 0, 0, 0},
        {1, 7, 14, 8, 0, 0, 0},
        {1, 6, 12, 11, 1, 0, 0},
        {1, 5, 12, 11, 1, 0, 0},
        {1, 5, 12, 12, 1, 0, 0},
    }};
    const auto distribution = calculate_monthly_wind_distribution(3000);
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_EQ(distribution[m], expected[m]) << MONTH_KEYS[m];
}

TEST(WindClimate, EveryMonthAddsUpToItsDays) {
    // 733 and 734 lie on either side of the zero speed at 733.33, and the figures of 1e300 and
    // beyond give speeds whose square overflows a double.
    const std::vector<double> kwhs = {-1e9,
                                      0,
                                      2200.0 / 3.0,
                                      733.0,
                                      734.0,
                                      1500,
                                      2800,
                                      4200,
                                      5900,
                                      9000,
                                      1e6,
                                      1e300,
                                      std::numeric_limits<double>::max(),
                                      -std::numeric_limits<double>::max()};
    for (double kwh : kwhs) {
        for (auto region : {"", "Trentino"}) {
            const auto distribution = calculate_monthly_wind_distribution(kwh, 46.0, 11.0, region);
            for (std::size_t m = 0; m < 12; ++m) {
                EXPECT_EQ(sum(distribution[m]), MONTH_DAYS[m]) << kwh << " " << MONTH_KEYS[m];
                // The sum would also be right if a rounding correction had pushed one range below
                // zero and another up, so each count is checked too.
                for (int days : distribution[m])
                    EXPECT_GE(days, 0) << kwh;
            }
        }
    }
}

TEST(WindClimate, ZeroMeanSpeedIsAllCalm) {
    const double kwh = 2200.0 / 3.0; // 733 1/3 kWh: the mean speed is zero
    const auto distribution = calculate_monthly_wind_distribution(kwh);
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_EQ(distribution[m], (RangeCounts{MONTH_DAYS[m], 0, 0, 0, 0, 0, 0}));
    const auto rose = calculate_wind_rose_data("Calma (XX)", kwh);
    int total = 0;
    for (const auto& counts : rose) {
        total += counts[0];
        EXPECT_EQ(sum(counts), counts[0]);
    }
    // Each of the 16 directions loses less than one hour when its share of 8760 is truncated, so
    // the total stays above 8760 - 16 = 8744.
    EXPECT_GE(total, 8745);
}

TEST(WindClimate, RoseSplitOfOneDirection) {
    const double v = mean_wind_speed(3000);
    // The speed here is 8.774 * 0.85 = 7.46 km/h. Splitting loses no hours: 14 + 61 + 114 + 60 + 1
    // = 250, the number passed in.
    EXPECT_EQ(split_by_range(v * 0.85, 250), (RangeCounts{14, 61, 114, 60, 1, 0, 0}));
    EXPECT_EQ(split_by_range(v * 1.3, 1689), (RangeCounts{40, 196, 529, 774, 143, 7, 0}));
    EXPECT_EQ(split_by_range(v, 0), (RangeCounts{}));
}

TEST(WindClimate, RoseHoldsTheYearAndIsSeededByTheLabel) {
    struct Place {
        const char* label;
        double kwh;
        std::optional<double> lat, lon;
        const char* region;
    };
    const std::vector<Place> places = {
        {"Alba (CN)", 3000, 44.7, 8.03, "Piemonte"},
        {"Zola (BO)", 4100, std::nullopt, std::nullopt, ""},
        {"Àrco (TN) - Stazione", 5600, 45.9, 10.9, "Trentino-Alto Adige"},
        {"", 2500, std::nullopt, std::nullopt, ""},
        {"Lontano (XX)", 1e7, 10.0, 10.0, ""},
    };
    for (const auto& p : places) {
        const auto rose = calculate_wind_rose_data(p.label, p.kwh, p.lat, p.lon, p.region);
        int total = 0;
        for (const auto& counts : rose)
            total += sum(counts);
        EXPECT_GE(total, 8745) << p.label;
        EXPECT_LE(total, 8760) << p.label;
        EXPECT_EQ(calculate_wind_rose_data(p.label, p.kwh, p.lat, p.lon, p.region), rose)
            << p.label;

        // Each direction holds its share of the year, truncated.
        const auto shares = rose_direction_shares(p.label, p.lat, p.lon, p.region);
        // Shares that add up to 1 keep the total at 8760 or below, since truncation only lowers
        // it: a share of 0.07 is 613.2 hours and is stored as 613.
        EXPECT_NEAR(std::accumulate(shares.shares.begin(), shares.shares.end(), 0.0), 1.0, 1e-12);
        for (std::size_t d = 0; d < 16; ++d)
            EXPECT_EQ(sum(rose[d]), static_cast<int>(shares.shares[d] * 8760)) << p.label << d;
    }
    EXPECT_NE(calculate_wind_rose_data("Alba (CN)", 3000),
              calculate_wind_rose_data("Bra (CN)", 3000));
}

TEST(WindClimate, RoseWeightsFavourTheDominantDirections) {
    // Known coordinates: the dominant directions are the place's prevailing ones, and the
    // draw ranges keep a dominant weight (>= 0.21) above any other (<= 0.15).
    const auto known = rose_direction_shares("Alba (CN)", 44.7, 8.03, "Piemonte");
    EXPECT_EQ(known.primary, 14);
    EXPECT_EQ(known.secondary, 6);
    // Coordinates present but zero still use the rules (here the region's).
    const auto zero = rose_direction_shares("Nulla (XX)", 0.0, 0.0, "Lazio");
    EXPECT_EQ(std::make_pair(zero.primary, zero.secondary), std::make_pair(10, 0));

    for (const char* label : {"Alba (CN)", "Bra (CN)", "Zola (BO)", "x", "Sperduto (XY)"}) {
        for (const auto& s : {rose_direction_shares(label, std::nullopt, std::nullopt, ""),
                              rose_direction_shares(label, 44.7, 8.03, "Piemonte")}) {
            // If both indexes were out of range, no share would count as dominant,
            // weakest_dominant would stay at 1.0 and the last check would pass on nothing. ASSERT
            // ends the test before that.
            ASSERT_GE(s.primary, 0);
            ASSERT_LE(s.primary, 15);
            ASSERT_GE(s.secondary, 0);
            ASSERT_LE(s.secondary, 15);
            // Each start value is the end of the range a share can take, so real shares replace
            // it. Dividing all weights by one sum keeps their order, so the gap between 0.21 and
            // 0.15 must show in the shares.
            double weakest_dominant = 1.0;
            double strongest_other = 0.0;
            for (int d = 0; d < 16; ++d) {
                const double share = s.shares[static_cast<std::size_t>(d)];
                if (d == s.primary || d == s.secondary)
                    weakest_dominant = std::min(weakest_dominant, share);
                else
                    strongest_other = std::max(strongest_other, share);
            }
            EXPECT_GT(weakest_dominant, strongest_other) << label;
        }
    }
}

TEST(WindClimate, RoseStaysFiniteForExtremeFigures) {
    // The large figures overflow once the speed is squared, and the last one gives a zero speed.
    // Converting a NaN or an infinity to int is undefined in C++, so none may reach the hour
    // counts.
    for (double kwh : {-1e300, 1e300, std::numeric_limits<double>::max(),
                       std::numeric_limits<double>::lowest(), 2200.0 / 3.0}) {
        const auto rose = calculate_wind_rose_data("Estremo (XX)", kwh, 45.0, 9.0, "Lombardia");
        for (const auto& counts : rose)
            for (int hours : counts)
                EXPECT_GE(hours, 0) << kwh;
        EXPECT_EQ(get_wind_color(kwh).size(), 7u);
    }
}

} // namespace
} // namespace soffiora
