/*
 * Holds the table of country choices and answers lookups by id, by settings text, by Italian name
 * and by the region of a place. The table is built once per language through made_in_language, and
 * the lookups walk it in drop-down order. Decisions rest on ids and regions, so they come out the
 * same in either language.
 */
#include "session/country.h"

#include "session/language.h"

#include <QCoreApplication>

namespace soffiora {

namespace {

// The names as the drop-down shows them in Italian: the translations' sources, and what older
// settings files kept.
constexpr const char* ITALIAN_NAMES[] = {
    QT_TRANSLATE_NOOP("Country", "Altre località online"),
    QT_TRANSLATE_NOOP("Country", "Italia"),
    "San Marino", // the same in English
    QT_TRANSLATE_NOOP("Country", "Città del Vaticano"),
};

// The enum value is the index into ITALIAN_NAMES, so both must keep the same order: Country::italy
// is 1 and gives "Italia". A name without a translation comes back as its source.
QString shown_name(Country id) {
    return QCoreApplication::translate("Country", ITALIAN_NAMES[static_cast<size_t>(id)]);
}

} // namespace

// The translated names are kept from the first call in each language, so the English translator
// must be installed before the first call in English, or the Italian names would stay in that
// table.
const std::vector<CountryRow>& countries() {
    return made_in_language([] {
        return std::vector<CountryRow>{
            {Country::online,
             shown_name(Country::online),
             QStringLiteral("online"),
             {},
             {},
             {},
             {}},
            {Country::italy,
             shown_name(Country::italy),
             QStringLiteral("italy"),
             QStringLiteral("regioni.json"),
             QStringLiteral("province.json"),
             QStringLiteral("flag_it.png"),
             {}},
            {Country::san_marino, shown_name(Country::san_marino), QStringLiteral("san_marino"),
             QStringLiteral("san_marino_regioni.json"), QStringLiteral("san_marino_province.json"),
             QStringLiteral("flag_sm.png"), "San Marino"},
            {Country::vatican, shown_name(Country::vatican), QStringLiteral("vatican"),
             QStringLiteral("vatican_regioni.json"), QStringLiteral("vatican_province.json"),
             QStringLiteral("flag_vc.png"), "Vaticano"},
        };
    });
}

// An id with no row gives 0, the online row, which keeps country_row's index in range.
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

// Compares with the Italian sources, not row.name, so an older settings file is understood while
// the program runs in English too.
std::optional<Country> country_shown_as(const QString& name) {
    for (const CountryRow& row : countries())
        if (QString::fromUtf8(ITALIAN_NAMES[static_cast<size_t>(row.id)]) == name)
            return row.id;
    return std::nullopt;
}

// Rows with an empty region are skipped, so a place with an empty or unlisted region falls through
// to Italy, while "San Marino" gives san_marino.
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
    // In the online mode a place in region "Vaticano" is left out, since its table country is
    // vatican and the wanted one is italy.
    return table_country_of(record) == wanted;
}

} // namespace soffiora
