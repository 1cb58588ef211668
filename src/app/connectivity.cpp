// The online/offline indicator. The probe and its cycle belong to the online services; the
// window shows each answer.
#include "app/wind_production_tool.h"
#include "online/online_services.h"
#include "panels/input_panel.h"

namespace soffiora {

QTimer* WindProductionTool::connectivity_cycle() const {
    return online_part->connectivity_cycle();
}

bool WindProductionTool::connectivity_probe_running() const {
    return online_part->connectivity_probe_running();
}

void WindProductionTool::_update_connection_status(bool is_online) {
    if (inputs_part)
        inputs_part->show_connection(is_online);
}

} // namespace soffiora
