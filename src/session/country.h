#pragma once
// The country choices as ids, and the one table that gives each its name in the drop-down, its
// id in the settings file, its map files, its flag and the region that marks its places in the
// location table. Behaviour is decided by the id; the name is only shown.

#include "model/locations.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace soffiora {

enum class Country { online, italy, san_marino, vatican };

struct CountryRow {
    Country id;
    QString name;        // as the drop-down shows it
    QString settings_id; // as the settings file keeps it: short, ASCII, never changed
    QString regioni;     // the regions' map file; empty: none
    QString province;    // the provinces' map file; empty: none
    QString flag;        // the flag's file; empty: none
    // The table's region of every place of this country; empty for Italy (every place of no
    // other country's region) and for the online places (which offer Italy's until a search).
    std::string table_region;
};

// Every country choice, in drop-down order; the first is the online-places mode.
const std::vector<CountryRow>& countries();
const CountryRow& country_row(Country id);
// The row's index in countries(), which is its place in the drop-down.
int country_index(Country id);
// The country kept under this settings id; none for another text.
std::optional<Country> country_from_settings_id(const QString& id);
// The country the Italian drop-down shows under this name (what older settings files kept); none
// for another text.
std::optional<Country> country_shown_as(const QString& name);

// Which places belong to a country choice (for the place list).
bool belongs_to_country(const LocationRecord& record, Country country);
// The country whose place list holds a place of the table (never the online places).
Country table_country_of(const LocationRecord& record);

} // namespace soffiora
