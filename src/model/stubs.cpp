// Placeholders until the model is written; each definition moves to its own file.
#include "model/locations.h"
#include "model/production.h"
#include "model/wind_climate.h"

namespace soffiora {
std::optional<double> LocationRecord::kwh(int kw) const {
    // A size other than 1, 2 or 3 gives an empty optional, so a caller has to test the result
    // before using it.
    return kw == 1 ? kwh_1kw : kw == 2 ? kwh_2kw : kw == 3 ? kwh_3kw : std::nullopt;
}
namespace {
std::string& folder_ref() {
    // Built on first call, so code running during static initialisation can use it too. The setter
    // and both readers below share this one string, and until it is set paths start at the current
    // directory.
    static std::string folder = ".";
    return folder;
}
} // namespace
void set_program_folder(std::string folder) { folder_ref() = std::move(folder); }
// Returns a reference to the shared string, not a copy: a later set_program_folder changes what a
// holder of it sees.
const std::string& program_folder() { return folder_ref(); }
// Joins with a plain slash and does not check that the file exists: with the default folder,
// "a.txt" becomes "./a.txt".
std::string program_file(std::string_view name) { return folder_ref() + "/" + std::string(name); }
std::optional<double> parse_number(std::string_view) { return {}; }
LocationTable parse_locations(std::string_view) { return {}; }
LocationTable load_locations() { return {}; }
std::map<std::string, double> province_peaks(const LocationTable&,
                                             const std::function<bool(const LocationRecord&)>&) {
    return {};
}
// A straight line through 2800 kWh at speed 8 and 5900 kWh at speed 20; 4350 kWh gives 14.
double mean_wind_speed(double kwh) { return 8.0 + (kwh - 2800) / 3100.0 * 12.0; }
std::array<double, 7> rayleigh_shares(double) { return {}; }
std::string get_wind_color(double) { return "#b4dcff"; }
std::pair<int, int> get_dominant_wind_directions(double, double, std::string_view) { return {14, 6}; }
std::array<double, 12> get_monthly_factors(std::optional<double>, std::optional<double>,
                                           std::string_view) {
    return {};
}
WindDistribution calculate_monthly_wind_distribution(double, std::optional<double>,
                                                     std::optional<double>, std::string_view) {
    return {};
}
WindRoseData calculate_wind_rose_data(std::string_view, double, std::optional<double>,
                                      std::optional<double>, std::string_view) {
    return {};
}
int calculate_production_from_distribution(const WindDistribution&, int) { return 0; }
SolarData calculate_offline_solar_data(std::optional<double>, std::optional<double>,
                                       std::string_view) {
    return {};
}
int calculate_solar_production(const std::array<double, 12>&, const std::array<double, 12>&,
                               const std::array<double, 12>&, int) {
    return 0;
}
std::string format_kwh(double) { return "0"; }
} // namespace soffiora
