/*
 * Lists each country's map and flag files under its Italian name and looks them up by that name.
 */
#include "session/session.h"

namespace soffiora {

const std::vector<CountryFiles> COUNTRIES_DATA = {
    {ONLINE_COUNTRY, {}, {}, {}},
    {QStringLiteral("Italia"), QStringLiteral("regioni.json"), QStringLiteral("province.json"),
     QStringLiteral("flag_it.png")},
    {QStringLiteral("San Marino"), QStringLiteral("san_marino_regioni.json"),
     QStringLiteral("san_marino_province.json"), QStringLiteral("flag_sm.png")},
    {QStringLiteral("Città del Vaticano"), QStringLiteral("vatican_regioni.json"),
     QStringLiteral("vatican_province.json"), QStringLiteral("flag_vc.png")},
};

// Needs the exact name and gives null for any other; the pointer leads into the constant table, so
// callers must not delete it.
const CountryFiles* country_files(const QString& name) {
    for (const auto& c : COUNTRIES_DATA)
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace soffiora
