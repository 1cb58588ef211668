#include "build_data/places.h"

#include "build_data/text_io.h"
#include "model/wind_climate.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace soffiora::datatool {

const std::map<std::string, double> REGIONAL_BASE_SPEED = {
    {"Sardegna", 5.2},
    {"Sicilia", 4.8},
    {"Puglia", 4.6},
    {"Basilicata", 4.4},
    {"Calabria", 4.4},
    {"Molise", 4.3},
    {"Campania", 4.2},
    {"Abruzzo", 3.9},
    {"Liguria", 3.9},
    {"Lazio", 3.7},
    {"Toscana", 3.7},
    {"Marche", 3.7},
    {"Friuli-Venezia Giulia", 3.4},
    {"Umbria", 3.3},
    {"Trentino-Alto Adige", 3.0},
    {"Valle d'Aosta", 3.0},
    {"Emilia-Romagna", 3.0},
    {"Veneto", 2.9},
    {"Piemonte", 2.8},
    {"Lombardia", 2.7},
    {"San Marino", 3.6},
    {"Vaticano", 3.4},
};

namespace {

// The sources name Vatican City's "region" after the state; the program's table and maps call it
// "Vaticano".
std::string program_region(const std::string& source_region) {
    return source_region == "Città del Vaticano" ? std::string("Vaticano") : source_region;
}

} // namespace

double modelled_mean_speed(const std::string& region, double elevation_m, double coast_km) {
    const auto base = REGIONAL_BASE_SPEED.find(region);
    if (base == REGIONAL_BASE_SPEED.end())
        fail(QStringLiteral("no base wind speed for the region \"%1\"")
                 .arg(QString::fromStdString(region)));
    // A comune below sea level gains nothing rather than losing speed.
    const double altitude =
        std::clamp(ALTITUDE_GAIN_PER_KM * elevation_m / 1000.0, 0.0, ALTITUDE_GAIN_MAX);
    const double coast = COAST_GAIN * std::exp(-std::max(coast_km, 0.0) / COAST_DECAY_KM);
    return base->second + altitude + coast;
}

int annual_kwh_for_mean_speed(double mean_speed_ms) {
    const double kmh = 3.6 * mean_speed_ms;
    const double kwh = std::nearbyint(2800.0 + (kmh - 8.0) * 3100.0 / 12.0);
    // Whole kWh move the mean speed by at most half a kWh's worth; anything more means the
    // program's own rule is not the one inverted here.
    if (std::abs(soffiora::mean_wind_speed(kwh) - kmh) > 0.5 * 12.0 / 3100.0 + 1e-9)
        fail(QStringLiteral("the program's mean speed of %1 kWh is %2 km/h, not %3 km/h")
                 .arg(kwh)
                 .arg(soffiora::mean_wind_speed(kwh))
                 .arg(kmh));
    return static_cast<int>(kwh);
}

std::vector<Place> read_places(const QString& path) {
    const QByteArray file = read_file(path);
    const QString text = QString::fromUtf8(file);
    if (text.toUtf8() != file)
        fail(path + QStringLiteral(" is not UTF-8"));
    // The list was written in Windows-1252 and came here with each byte kept as the Latin-1
    // character of the same number. The two code pages differ only from 0x80 to 0x9F, where
    // Windows-1252 has letters (the Š of Števerjan, the ž of Nabrežina) and Latin-1 control
    // characters: read as Latin-1 those names would be garbled, so the bytes are read as what
    // they are.
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            fail(path + QStringLiteral(": U+%1 is not a Windows-1252 byte kept as Latin-1")
                            .arg(QString::number(c.unicode(), 16).toUpper()));
    const QByteArray bytes = utf8_from_windows_1252(text.toLatin1(), path);
    const CsvTable table = parse_csv(std::string_view(bytes.constData(), bytes.size()), ',');
    const std::size_t name = table.column("name");
    const std::size_t istat = table.column("istat");
    const std::size_t province = table.column("province");
    const std::size_t region = table.column("region");
    const std::size_t lat = table.column("lat");
    const std::size_t lon = table.column("lon");
    const std::size_t elevation = table.column("elev_m_approx");
    const std::size_t coast = table.column("coast_km");

    std::vector<Place> places;
    std::set<std::pair<std::string, std::string>> labels;
    for (const auto& row : table.rows) {
        Place place;
        place.name = row[name];
        place.istat = row[istat];
        place.province = row[province];
        place.region = program_region(row[region]);
        const QString what = QStringLiteral("%1 (%2)").arg(QString::fromStdString(place.name),
                                                           QString::fromStdString(place.istat));
        if (place.name.empty() || place.province.empty() || place.region.empty())
            fail(what + QStringLiteral(": name, province or region is empty"));
        if (place.name.find_first_of("()") != std::string::npos)
            fail(what + QStringLiteral(": a bracket in the name would blur its label"));
        // The label "{city} ({province})" is the table's key: a repeat would silently replace a
        // place, so the builder stops instead.
        if (!labels.emplace(place.name, place.province).second)
            fail(what + QStringLiteral(": another place has the same name and province"));
        place.latitude = to_double(row[lat], what);
        place.longitude = to_double(row[lon], what);
        place.elevation_m = to_double(row[elevation], what);
        place.coast_km = to_double(row[coast], what);
        place.mean_speed_ms = modelled_mean_speed(place.region, place.elevation_m, place.coast_km);
        place.kwh_1kw = annual_kwh_for_mean_speed(place.mean_speed_ms);
        places.push_back(std::move(place));
    }
    return places;
}

std::string locations_csv(const std::vector<Place>& places) {
    std::string out = "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui;"
                      "centralina;ente;latitude;longitude\n";
    for (const Place& p : places) {
        // No measuring station is known for any place: centralina and ente stay empty.
        out += csv_cell(p.name, ';') + ';' + csv_cell(p.province, ';') + ';' +
               csv_cell(p.region, ';') + ';' + std::to_string(p.kwh_1kw) + ';' +
               std::to_string(2 * p.kwh_1kw) + ';' + std::to_string(3 * p.kwh_1kw) + ";;;" +
               format_fixed(p.latitude, 5, false) + ';' + format_fixed(p.longitude, 5, false) +
               '\n';
    }
    return out;
}

} // namespace soffiora::datatool
