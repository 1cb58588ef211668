#pragma once
// The facts several parts of the program read: the location tables, the chosen country,
// region, province and place, and the theme (the current result is the Estimator's, handed to
// whoever shows it). The window owns the one Session; the PlaceController writes the country, the
// filter and the place, the other parts what is theirs; each part is handed it and reads it
// (const where it only reads).

#include "model/locations.h"
#include "model/production.h"
#include "model/wind_climate.h"
#include "session/country.h"
#include "session/theme_kind.h"
#include "session/var.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace soffiora {

struct Session {
    LocationTable locations;                     // the shipped table
    LocationTable online_locations;              // the places of the last online search
    std::map<std::string, double> province_wind; // province code -> peak 1 kW figure

    // The chosen country and the chosen place (its label, as the place list shows it; empty for
    // none): one value each, held here. The drop-downs are bound to them; the estimate, the maps'
    // marker and the exports follow them.
    Var<Country> selected_country{Country::online};
    Var<QString> location;
    std::optional<QString> selected_region, selected_province;

    Theme current_theme = Theme::dark;

    // The one decision between the online places (globe, search) and the shipped table.
    bool online_places() const { return selected_country.get() == Country::online; }
    bool dark_theme() const { return current_theme == Theme::dark; }
    // The table the chosen country's labels come from.
    const LocationTable& place_table() const {
        return online_places() ? online_locations : locations;
    }
};

} // namespace soffiora
