#pragma once
// What the window shows of the current estimate, as a test reads it: where it stands (the
// globe's marker, fed by the window) and its climate (the Estimator's result).

#include "app/wind_production_tool.h"
#include "estimate/estimator.h"
#include "globe/globe.h"
#include "maparea/map_area.h"

#include <QString>

#include <optional>

namespace soffiora {

// Where the current estimate stands: the globe's marker, fed by the window.
inline std::optional<QString> target_name(WindProductionTool& w) {
    const auto& marker = w.map_area().globe().current_marker();
    return marker ? std::optional<QString>(marker->name) : std::nullopt;
}
inline std::optional<double> target_lat(WindProductionTool& w) {
    const auto& marker = w.map_area().globe().current_marker();
    return marker ? marker->lat : std::nullopt;
}
inline std::optional<double> target_lon(WindProductionTool& w) {
    const auto& marker = w.map_area().globe().current_marker();
    return marker ? marker->lon : std::nullopt;
}
// The climate of the estimate shown; none while none is.
inline std::optional<WindDistribution> shown_distribution(WindProductionTool& w) {
    const auto& r = w.estimator().current_result();
    return r ? std::optional<WindDistribution>(r->distribution) : std::nullopt;
}
inline std::optional<WindRoseData> shown_rose(WindProductionTool& w) {
    const auto& r = w.estimator().current_result();
    return r ? std::optional<WindRoseData>(r->rose) : std::nullopt;
}
inline std::optional<SolarData> shown_solar(WindProductionTool& w) {
    const auto& r = w.estimator().current_result();
    return r ? std::optional<SolarData>(r->solar) : std::nullopt;
}

} // namespace soffiora
