#pragma once
// The places of the location table and the coarse wind model that gives their annual figures.

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace soffiora::datatool {

// Mean wind speed at 10 m of a region's lowland, m/s: coarse regional choices, not measurements.
extern const std::map<std::string, double> REGIONAL_BASE_SPEED;
inline constexpr double ALTITUDE_GAIN_PER_KM = 0.8; // m/s per 1000 m
inline constexpr double ALTITUDE_GAIN_MAX = 1.6;    // m/s
inline constexpr double COAST_GAIN = 0.6;           // m/s at the shore
inline constexpr double COAST_DECAY_KM = 15.0;

struct Place {
    std::string name;
    std::string istat;
    std::string province; // sigla, RSM, SCV
    std::string region;   // as the location table and the region maps write it
    double latitude = 0;
    double longitude = 0;
    double elevation_m = 0;
    double coast_km = 0;
    double mean_speed_ms = 0;
    int kwh_1kw = 0;
};

// Reads the sources' comuni table, maps its region names to the program's, and fails on a region
// the model has no base for or a label (city and province) that two places would share.
std::vector<Place> read_places(const QString& path);

double modelled_mean_speed(const std::string& region, double elevation_m, double coast_km);
// The yearly energy of 1 kW whose synthetic climate has the given mean speed: the inverse of the
// program's own mean-speed rule, whole kWh, ties to even. Fails if the model's rule disagrees.
int annual_kwh_for_mean_speed(double mean_speed_ms);

// The text of comuni_italia.csv.
std::string locations_csv(const std::vector<Place>& places);

} // namespace soffiora::datatool
