#include "app/offline_choices.h"

#include "app/wind_production_tool.h"
#include "online/endpoints.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace soffiora {

void show_offline_choices(WindProductionTool& window) {
    if (!offline_only())
        return;
    window._update_connection_status(false);
    if (window.ui().conn_status_label)
        window.ui().conn_status_label->setToolTip(OFFLINE_REASON);
    for (QRadioButton* radio : window.findChildren<QRadioButton*>()) {
        if (radio->text() == QLatin1String("Online (Meteoblue)")) {
            radio->setEnabled(false);
            radio->setToolTip(OFFLINE_REASON);
        }
    }
    // The drop-down's entries are a plain string list, without tooltips of their own.
    if (window.ui().country_combo)
        window.ui().country_combo->setToolTip(OFFLINE_COUNTRY_TIP);
    if (window.ui().search_entry) {
        window.ui().search_entry->setPlaceholderText(OFFLINE_SEARCH_PLACEHOLDER);
        window.ui().search_entry->setToolTip(OFFLINE_SEARCH_TEXT);
    }
}

bool start_in_offline_country(WindProductionTool& window) {
    if (!offline_only() || !window.session().online_places())
        return false;
    window.values().country_var.set(OFFLINE_START_COUNTRY);
    window.on_country_changed();
    return true;
}

} // namespace soffiora
