/*
 * Estimates the wind of a place from a yearly kWh figure, its coordinates and its region name. The
 * kWh figure becomes a mean speed, which is scaled by a month's factor or by a direction's
 * strength; split_by_range then turns each scaled speed into whole days or hours per speed range,
 * using Rayleigh shares. Region rules choose the monthly profile and the dominant directions,
 * while a generator seeded by the city label varies the rose. Nothing here keeps state between
 * calls, so equal inputs give equal figures.
 */
#include "model/wind_climate.h"

#include "model/rounding.h"
#include "model/translate.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <tuple>
#include <vector>

namespace soffiora {

namespace {

// Region rules compare names in small letters; the rule words are plain ASCII, so ASCII
// lowering is all they need (accented letters stay as they are and never match a rule word).
std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool contains(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

// A coordinate rule needs both coordinates, and a zero stands for "not known".
bool usable_coordinates(std::optional<double> lat, std::optional<double> lon) {
    return lat && lon && *lat != 0.0 && *lon != 0.0;
}

// The rose's own generator: seeded by the label's bytes, so the same label always gives the
// same rose and no other user of random numbers sees a draw disappear.
class LabelRandom {
public:
    explicit LabelRandom(std::string_view label) {
        std::vector<std::uint32_t> seeds(label.begin(), label.end());
        for (auto& s : seeds)
            s &= 0xffu; // bytes, not signed chars
        // The length goes in last, so even an empty label supplies one seed value; "AB" seeds with
        // 65, 66, 2.
        seeds.push_back(static_cast<std::uint32_t>(label.size()));
        std::seed_seq sequence(seeds.begin(), seeds.end());
        engine_.seed(sequence);
    }

    // Uniform real in [low, high] from 53 random bits; written out so that the draws do not
    // depend on the standard library's distribution algorithms.
    double uniform(double low, double high) {
        // Two statements fix which draw comes first; inside one expression the compiler could
        // choose the order, and the same label could give another rose.
        const std::uint32_t a = engine_() >> 5;
        const std::uint32_t b = engine_() >> 6;
        // The 27 bits of a are shifted up by 2^26 to make room for the 26 bits of b, and the sum
        // is divided by 2^53, so unit stays below 1.
        const double unit = (a * 67108864.0 + b) / 9007199254740992.0;
        return low + (high - low) * unit;
    }

    // Uniform whole number in [0, 15]: the top four bits, exactly uniform.
    int direction() { return static_cast<int>(engine_() >> 28); }

private:
    std::mt19937 engine_;
};

} // namespace

// Each day counts at the middle speed of its range, weighted by the number of days. A distribution
// without days gives 0 instead of dividing by zero.
double distribution_mean_speed(const WindDistribution& distribution) {
    double days = 0, weighted = 0;
    for (const RangeCounts& month : distribution)
        for (std::size_t i = 0; i < month.size(); ++i) {
            days += month[i];
            weighted += month[i] * RANGE_MIDDLES[i];
        }
    return days > 0 ? weighted / days : 0.0;
}

// A range is windy only when its lower bound reaches WINDY_DAY_SPEED; one that straddles that
// speed is left out whole.
double windy_day_share(const WindDistribution& distribution) {
    double days = 0, windy = 0;
    for (const RangeCounts& month : distribution)
        for (std::size_t i = 0; i < month.size(); ++i) {
            days += month[i];
            if (RANGE_BOUNDS[i] >= WINDY_DAY_SPEED)
                windy += month[i];
        }
    return days > 0 ? windy / days : 0.0;
}

// Linear: 2800 kWh gives 8, 4350 gives 14 and 5900 gives 20. get_wind_color uses the same 2800 and
// 3100, so its two end colours match speeds 8 and 20.
double mean_wind_speed(double kwh) {
    return 8.0 + (kwh - 2800) / 3100.0 * 12.0;
}

std::array<double, 7> rayleigh_shares(double mean_speed) {
    // A Rayleigh distribution's scale is its mean times 2/√π, about 1.128. The share above speed x
    // is then exp(-(x/c)²), and a range's share is the difference between its two bounds: with a
    // mean of 10, speeds from 5 to 10 get about 0.82 - 0.46 = 0.37.
    const double c = 1.128 * mean_speed;
    std::array<double, 7> shares{};
    // No wind at all (or no number): every hour is calm. This is also the limit of the
    // formula as the scale shrinks to zero, where 0 / c would be undefined.
    if (c == 0.0 || std::isnan(c)) {
        shares[0] = 1.0;
        return shares;
    }
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const double lo = RANGE_BOUNDS[i] / c;
        const double hi = RANGE_BOUNDS[i + 1] / c;
        shares[i] = std::exp(-(lo * lo)) - std::exp(-(hi * hi));
    }
    return shares;
}

// Splits total into whole counts that add up to it exactly. Rounding each share alone can miss by
// a few, so the fullest range, where the change shows least, absorbs the difference: if 30 days
// round to counts adding up to 31, a largest count of 13 becomes 12. On a tie the lowest range
// takes it.
RangeCounts split_by_range(double mean_speed, int total) {
    const auto shares = rayleigh_shares(mean_speed);
    RangeCounts counts{};
    long long sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        counts[i] = round_to_int(shares[i] * total);
        sum += counts[i];
    }
    const long long difference = total - sum;
    if (difference != 0 && total > 0) {
        std::size_t largest = 0;
        for (std::size_t i = 1; i < counts.size(); ++i)
            if (counts[i] > counts[largest])
                largest = i;
        counts[largest] = static_cast<int>(counts[largest] + difference);
    }
    return counts;
}

std::string get_wind_color(double kwh) {
    double t = (kwh - 2800) / 3100;
    if (!(t > 0.0)) // also catches a missing number
        t = 0.0;
    if (t > 1.0)
        t = 1.0;
    double red, green, blue;
    // Four straight segments join five colours, and each begins with the values the one before
    // ends with, so the scale has no jumps; a changed end point must be changed in both
    // neighbours. For 4350 kWh, t is 0.5 and the third segment starts at 190, 240, 100, which
    // prints as #bef064.
    if (t < 0.25) {
        const double f = t / 0.25;
        red = 180 - 50 * f;
        green = 220 + 20 * f;
        blue = 255 - 45 * f;
    } else if (t < 0.5) {
        const double f = (t - 0.25) / 0.25;
        red = 130 + 60 * f;
        green = 240;
        blue = 210 - 110 * f;
    } else if (t < 0.75) {
        const double f = (t - 0.5) / 0.25;
        red = 190 + 65 * f;
        green = 240 - 90 * f;
        blue = 100 - 70 * f;
    } else {
        const double f = (t - 0.75) / 0.25;
        red = 255;
        green = 150 - 120 * f;
        blue = 30 - 15 * f;
    }
    // Room for "#", six digits and the terminator. With t held to 0..1 each channel stays within
    // 0..255, so it never needs a third digit.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(red),
                  static_cast<unsigned>(green), static_cast<unsigned>(blue));
    return text;
}

// Returns the primary and secondary direction as indices 0 to 15 around the rose. The first
// matching rule wins, so their order matters. Some rules look for a word inside the region name,
// others need the whole name.
std::pair<int, int> get_dominant_wind_directions(double lat, double lon, std::string_view region) {
    const std::string r = lower_ascii(region);
    const bool coords = usable_coordinates(lat, lon);
    auto one_of = [&r](std::initializer_list<std::string_view> names) {
        for (auto name : names)
            if (r == name)
                return true;
        return false;
    };
    if (contains(r, "sardegna"))
        return {14, 12};
    if (contains(r, "sicilia"))
        return {14, 6};
    if (contains(r, "liguria"))
        return {0, 10};
    // Coordinates alone are enough here, whatever the region is called.
    if (contains(r, "friuli") || (coords && lat > 45.5 && lon > 13.0))
        return {2, 6};
    if (contains(r, "puglia") || contains(r, "basilicata"))
        return {6, 14};
    // Name and coordinates must both fit: "lombardia" at 45.5, 9.2 gives {4, 12}, but without
    // usable coordinates it matches no later rule either and ends at the default {14, 6}.
    if (one_of({"piemonte", "lombardia", "veneto", "emilia-romagna"}) && coords && lat > 44.8 &&
        lat < 46.0 && lon < 12.2)
        return {4, 12};
    if (one_of({"lazio", "toscana", "campania"}))
        return {10, 0};
    if (one_of({"marche", "abruzzo", "molise"}))
        return {2, 6};
    if (contains(r, "valle") || contains(r, "trentino"))
        return {0, 8};
    return {14, 6};
}

std::array<double, 12> get_monthly_factors(std::optional<double> lat, std::optional<double> lon,
                                           std::string_view region) {
    const std::string r = lower_ascii(region);
    // The name or the position is enough: "piemonte" at 46.1, 8.3 also takes the alpine profile.
    const bool alpine = contains(r, "valle") || contains(r, "trentino") ||
                        (usable_coordinates(lat, lon) && *lat > 45.8 && *lon < 12.0);
    if (alpine)
        return {0.75, 0.85, 1.15, 1.25, 1.2, 1.15, 1.1, 1.05, 0.95, 0.9, 0.85, 0.75};
    // Strongest in February and weakest in July, while the alpine row peaks in April. The rows add
    // up to 12.05 and 11.95, so the average over the year stays close to the unscaled speed.
    return {1.12, 1.18, 1.15, 1.08, 0.96, 0.86, 0.8, 0.84, 0.9, 1.02, 1.05, 1.09};
}

WindDistribution calculate_monthly_wind_distribution(double kwh, std::optional<double> lat,
                                                     std::optional<double> lon,
                                                     std::string_view region) {
    const double v = mean_wind_speed(kwh);
    const auto factors = get_monthly_factors(lat, lon, region);
    WindDistribution distribution{};
    // Every month's counts add up to its days. At 4350 kWh, v is 14: outside the alpine profile
    // January is split at 15.68 and July at 11.2.
    for (std::size_t m = 0; m < distribution.size(); ++m)
        distribution[m] = split_by_range(v * factors[m], MONTH_DAYS[m]);
    return distribution;
}

RoseShares rose_direction_shares(std::string_view city_label, std::optional<double> lat,
                                 std::optional<double> lon, std::string_view region) {
    // All draws come from this one generator in a fixed sequence, so adding, removing or
    // reordering a draw changes the roses of existing labels.
    LabelRandom random(city_label);
    RoseShares result;
    if (lat && lon) {
        std::tie(result.primary, result.secondary) =
            get_dominant_wind_directions(*lat, *lon, region);
    } else {
        // Without both coordinates the region is not consulted and the label picks the directions.
        // The two may coincide, which leaves the rose with a single peak.
        result.primary = random.direction();
        result.secondary = random.direction();
    }
    auto dominant = [&result](int d) { return d == result.primary || d == result.secondary; };
    double sum = 0.0;
    for (int d = 0; d < 16; ++d) {
        // The base weight is 0.03 to 0.05; a dominant direction reaches 0.21 to 0.33 and a
        // neighbour of one 0.08 to 0.15. Adding 15 modulo 16 steps back by one without going
        // negative, so direction 0 has 15 as a neighbour.
        double w = 0.02 + random.uniform(0.01, 0.03);
        if (dominant(d))
            w += random.uniform(0.18, 0.28);
        else if (dominant((d + 15) % 16) || dominant((d + 1) % 16))
            w += random.uniform(0.05, 0.1);
        result.shares[static_cast<std::size_t>(d)] = w;
        sum += w;
    }
    // Makes the shares add up to 1, within rounding. The sum cannot be zero, as sixteen base
    // weights give at least about 0.48.
    for (auto& w : result.shares)
        w /= sum;
    return result;
}

WindRoseData calculate_wind_rose_data(std::string_view city_label, double kwh,
                                      std::optional<double> lat, std::optional<double> lon,
                                      std::string_view region) {
    // The names bind by position, so they depend on the order of the fields in RoseShares.
    const auto [shares, primary, secondary] = rose_direction_shares(city_label, lat, lon, region);
    const double v = mean_wind_speed(kwh);
    WindRoseData rose{};
    for (int d = 0; d < 16; ++d) {
        const auto i = static_cast<std::size_t>(d);
        // Shares lie in (0, 1), so the hours always fit; truncation, not rounding, keeps the
        // year at no more than 8760 hours.
        const int hours = static_cast<int>(shares[i] * 8760);
        const bool dominant = d == primary || d == secondary;
        // Dominant directions get stronger wind as well as more hours: with v at 14 they are split
        // at 18.2, the others at 11.9. Each direction's counts add up to its own hours.
        rose[i] = split_by_range(v * (dominant ? 1.3 : 0.85), hours);
    }
    return rose;
}

// Months count from 0, and an index past 11 gives an empty string. Each call spells out its
// literal because the translation tools find texts that way, which a lookup by variable would
// prevent.
std::string month_name(std::size_t month) {
    switch (month) {
    case 0:
        return model_translate("Months", "Gen");
    case 1:
        return model_translate("Months", "Feb");
    case 2:
        return model_translate("Months", "Mar");
    case 3:
        return model_translate("Months", "Apr");
    case 4:
        return model_translate("Months", "Mag");
    case 5:
        return model_translate("Months", "Giu");
    case 6:
        return model_translate("Months", "Lug");
    case 7:
        return model_translate("Months", "Ago");
    case 8:
        return model_translate("Months", "Set");
    case 9:
        return model_translate("Months", "Ott");
    case 10:
        return model_translate("Months", "Nov");
    case 11:
        return model_translate("Months", "Dic");
    default:
        return {};
    }
}

} // namespace soffiora
