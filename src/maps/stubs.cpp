// Placeholders until the flat maps are written; each definition moves to its own file.
#include "app/wind_production_tool.h"

namespace soffiora {
void WindProductionTool::_draw_region_map() {}
void WindProductionTool::_draw_province_map() {}
void WindProductionTool::_draw_wind_map() {}
void WindProductionTool::_on_tab_changed() {}
void WindProductionTool::_on_region_leave() {}
void WindProductionTool::_on_province_leave() {}
void WindProductionTool::_on_wind_province_leave() {}
void WindProductionTool::_on_canvas_click(const QString&, QPointF) {}
void WindProductionTool::_on_province_zoom(QPointF, int) {}
void WindProductionTool::_on_wind_zoom(QPointF, int) {}
void WindProductionTool::_plot_current_city_dot() {}
void WindProductionTool::_toggle_wind_animation() {}
void WindProductionTool::_animate_wind() {}
} // namespace soffiora
