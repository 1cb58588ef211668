#include "session/country.h"

namespace soffiora {

const std::vector<CountryRow>& countries() {
    static const std::vector<CountryRow> rows = {
        {Country::online,
         QStringLiteral("Altre località online"),
         QStringLiteral("online"),
         {},
         {},
         {},
         {}},
        {Country::italy,
         QStringLiteral("Italia"),
         QStringLiteral("italy"),
         QStringLiteral("regioni.json"),
         QStringLiteral("province.json"),
         QStringLiteral("flag_it.png"),
         {}},
        {Country::san_marino, QStringLiteral("San Marino"), QStringLiteral("san_marino"),
         QStringLiteral("san_marino_regioni.json"), QStringLiteral("san_marino_province.json"),
         QStringLiteral("flag_sm.png"), "San Marino"},
        {Country::vatican, QStringLiteral("Città del Vaticano"), QStringLiteral("vatican"),
         QStringLiteral("vatican_regioni.json"), QStringLiteral("vatican_province.json"),
         QStringLiteral("flag_vc.png"), "Vaticano"},
    };
    return rows;
}

int country_index(Country id) {
    const auto& rows = countries();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id)
            return int(i);
    return 0;
}

const CountryRow& country_row(Country id) {
    return countries()[size_t(country_index(id))];
}

std::optional<Country> country_from_settings_id(const QString& id) {
    for (const CountryRow& row : countries())
        if (row.settings_id == id)
            return row.id;
    return std::nullopt;
}

std::optional<Country> country_shown_as(const QString& name) {
    for (const CountryRow& row : countries())
        if (row.name == name)
            return row.id;
    return std::nullopt;
}

Country table_country_of(const LocationRecord& record) {
    // Compared as UTF-8 bytes: this runs for every place of the table at start-up.
    for (const CountryRow& row : countries())
        if (!row.table_region.empty() && record.region == row.table_region)
            return row.id;
    return Country::italy;
}

bool belongs_to_country(const LocationRecord& record, Country country) {
    // The online-places mode offers Italy's places until a search fills it.
    const Country wanted = country == Country::online ? Country::italy : country;
    return table_country_of(record) == wanted;
}

} // namespace soffiora
