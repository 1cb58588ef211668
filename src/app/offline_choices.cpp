#include "app/offline_choices.h"

#include "app/wind_production_tool.h"
#include "online/endpoints.h"

namespace soffiora {

bool start_in_offline_country(WindProductionTool& window) {
    if (!offline_only() || !window.session().online_places())
        return false;
    window.session().selected_country.set(OFFLINE_START_COUNTRY);
    window.on_country_changed();
    return true;
}

} // namespace soffiora
