// Placeholders until the charts are written; each definition moves to its own file.
#include "app/wind_production_tool.h"

namespace soffiora {
void WindProductionTool::_draw_wind_chart(Canvas*, int, int, const WindDistribution&) {}
void WindProductionTool::_draw_wind_rose(Canvas*, int, int, const WindRoseData&) {}
void WindProductionTool::_draw_solar_chart(Canvas*, int, int, const SolarData&) {}
void WindProductionTool::_open_fullscreen(const QString&) {}
void WindProductionTool::_redraw_fullscreen_component(const QString&, double,
                                                      const WindDistribution&,
                                                      const WindRoseData&) {}
void WindProductionTool::_close_fullscreen() {}
void WindProductionTool::save_canvas(Canvas*, const QString&) {}
} // namespace soffiora
