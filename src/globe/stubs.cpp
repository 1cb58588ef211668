// Placeholders until the globe is written; each definition moves to its own file.
#include "app/wind_production_tool.h"

namespace soffiora {
void WindProductionTool::load_world_land_data() {}
void WindProductionTool::_draw_3d_globe(Canvas*) {}
void WindProductionTool::_redraw_active_globe() {}
void WindProductionTool::_on_globe_drag_start(QPointF) {}
void WindProductionTool::_on_globe_drag(QPointF) {}
void WindProductionTool::_on_globe_key(int) {}
void WindProductionTool::_rotate_globe_loop() {}
void WindProductionTool::_on_globe_click(QPointF) {}
} // namespace soffiora
