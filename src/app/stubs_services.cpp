// Placeholders until the clipboard, information dialog and connectivity indicator are written;
// each definition moves to its own file.
#include "app/wind_production_tool.h"

namespace soffiora {
void WindProductionTool::copy_result() {}
void WindProductionTool::copy_table_data() {}
void WindProductionTool::show_info() {}
void WindProductionTool::check_internet_loop() {}
void WindProductionTool::_update_connection_status(bool) {}
} // namespace soffiora
