// Placeholders until the online services are written; each definition moves to its own file.
#include "app/wind_production_tool.h"

namespace soffiora {
void WindProductionTool::_perform_online_location_search(std::optional<double>,
                                                         std::optional<double>) {}
void WindProductionTool::_start_online_wind_fetch(const QString&, double, std::optional<double>,
                                                  std::optional<double>) {}
void WindProductionTool::load_country_flag_async(const QString&) {}
} // namespace soffiora
