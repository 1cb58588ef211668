#pragma once
// One estimate's chart data for the tests of the table of charts: a windy place of the north
// with coordinates, its rose and its solar days.

#include "estimate/chart_kinds.h"

namespace soffiora::testing {

struct ChartSample {
    WindDistribution distribution = calculate_monthly_wind_distribution(4100, 45.07, 7.69);
    WindRoseData rose = calculate_wind_rose_data("Torino (TO)", 4100, 45.07, 7.69);
    SolarData solar = calculate_offline_solar_data(45.07, 7.69, "Piemonte");
    ChartData data() const { return {distribution, rose, solar}; }
};

} // namespace soffiora::testing
