/*
 * Offline, moves a window out of the online-places mode through its place controller; in other
 * cases the window stays untouched.
 */
#include "app/offline_choices.h"

#include "app/wind_production_tool.h"
#include "online/endpoints.h"
#include "panels/place_controller.h"

namespace soffiora {

bool start_in_offline_country(WindProductionTool& window) {
    if (!offline_only() || !window.session().online_places())
        return false;
    window.places().choose_country(OFFLINE_START_COUNTRY);
    return true;
}

} // namespace soffiora
