#pragma once
// Where the window starts when the program runs with --offline: in "Italia", where it can work.
// (The input panel's set_offline() shows every online choice saying why it does nothing.)

#include "panels/offline_texts.h"
#include "session/country.h"

#include <QString>

namespace soffiora {

class WindProductionTool;

// Where the window starts with --offline.
inline constexpr Country OFFLINE_START_COUNTRY = Country::italy;

// With --offline, a window in the online-places mode (where nothing can be searched) turns to
// OFFLINE_START_COUNTRY as if the user had chosen it, which calculates. Returns whether it did.
bool start_in_offline_country(WindProductionTool& window);

} // namespace soffiora
