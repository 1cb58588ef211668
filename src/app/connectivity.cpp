// The online/offline indicator. The probe and its cycle belong to the online services; the
// window shows each answer.
#include "app/bind.h"
#include "app/services.h"
#include "app/wind_production_tool.h"
#include "online/online_services.h"

#include <QLabel>

namespace soffiora {

ConnectionLook connection_look(bool is_online) {
    if (is_online)
        return {QStringLiteral("● Online"), QStringLiteral("#2ebd5e")};
    return {QStringLiteral("● Offline"), QStringLiteral("#ff3b30")};
}

QTimer* WindProductionTool::connectivity_cycle() const {
    return online_part->connectivity_cycle();
}

bool WindProductionTool::connectivity_probe_running() const {
    return online_part->connectivity_probe_running();
}

void WindProductionTool::_update_connection_status(bool is_online) {
    if (!w.conn_status_label)
        return;
    const ConnectionLook look = connection_look(is_online);
    set_label_text(w.conn_status_label, look.text);
    w.conn_status_label->setStyleSheet(QStringLiteral("color: %1;").arg(look.color));
}

} // namespace soffiora
