// The shipped data files, read the way the program reads them: the location table through the
// model's own reader, the maps with QJsonDocument, the images with QImage.

#include "common/test_support.h"

#include "model/locations.h"
#include "model/wind_climate.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using soffiora::testing::data_file;

namespace {

// Reads the whole file as raw bytes. A file that can't be opened gives the same empty array as an
// empty one, so a missing data file shows up only later, as an empty feature list, table or place
// list that the tests' counts and lookups reject.
QByteArray read_all(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Each step of the chain falls back to an empty value, so an unreadable file, malformed JSON or an
// absent "features" key all come out as an empty array rather than an error. Callers therefore
// have to check the size or the contents.
QJsonArray features_of(const QString& name) {
    return QJsonDocument::fromJson(read_all(data_file(name))).object().value("features").toArray();
}

const soffiora::LocationTable& shipped_table() {
    // Parsed on the first call and then shared by the tests that ask for it; the reference stays
    // valid until the process ends.
    static const soffiora::LocationTable table = [] {
        const QByteArray csv = read_all(data_file("comuni_italia.csv"));
        // The view borrows the bytes of csv without owning them, so csv must stay alive until the
        // parser returns.
        return soffiora::parse_locations(std::string_view(csv.constData(), csv.size()));
    }();
    return table;
}

// The sources' comuni table is Windows-1252 with each byte kept as the Latin-1 character of the
// same number (data/sources/SOURCES.md): its UTF-8 text, read as that code page.
QByteArray source_table_text() {
    // toLatin1 turns each character back into the byte of the same number: U+008A becomes byte
    // 0x8A, which Windows-1252 reads as Š.
    const QByteArray latin1 =
        QString::fromUtf8(read_all(data_file("sources/comuni_geo.csv"))).toLatin1();
    // iconv_open takes the target encoding first and the source second.
    const iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    // iconv wants a writable input pointer, hence a second, non-const array.
    QByteArray in = latin1;
    // A Windows-1252 byte needs at most three bytes in UTF-8 (0x80, the euro sign, becomes E2 82
    // AC), so the output can't run out of room.
    QByteArray out(3 * in.size(), '\0');
    char* in_at = in.data();
    char* out_at = out.data();
    std::size_t in_left = in.size(), out_left = out.size();
    // The call moves both pointers on and counts both sizes down as it goes. It reports failure
    // for a byte it can't convert, and the whole text is then dropped rather than returned cut
    // short.
    const bool read =
        iconv(converter, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    // What was written is the buffer less what is left: 10 input bytes with one Š give a buffer of
    // 30, 19 left over and 11 bytes of text.
    return read ? out.left(out.size() - static_cast<qsizetype>(out_left)) : QByteArray();
}

// One row of the sources' comuni table (plain commas: the file holds no quoted cell).
struct SourcePlace {
    // The province is the short code that label_of puts in brackets, such as TO.
    std::string name, province, region;
    double lat = 0, lon = 0, elevation = 0, coast = 0;
};

std::vector<SourcePlace> source_places() {
    std::vector<SourcePlace> places;
    const QList<QByteArray> lines = source_table_text().split('\n');
    // Starts at 1 to pass over the heading line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // A newline at the end of the file makes split add one last empty piece, which is not a
        // row.
        if (lines[i].trimmed().isEmpty())
            continue;
        const QList<QByteArray> c = lines[i].split(',');
        // A quoted cell could hold a comma, which the plain split would cut in two, so a quote is
        // refused as well as a wrong number of cells.
        if (c.size() != 9 || lines[i].contains('"'))
            return {}; // the layout changed: the tests below then fail on the count
        places.push_back({c[1].toStdString(), c[3].toStdString(), c[4].toStdString(),
                          c[5].toDouble(), c[6].toDouble(), c[7].toDouble(), c[8].toDouble()});
    }
    return places;
}

// The model written down in data/README.md, restated here so that the shipped figures are
// checked against the documentation rather than against the builder's own code.
double documented_mean_speed_ms(const SourcePlace& p) {
    // Keyed by the region names of the sources, accents included. A region that isn't listed makes
    // at() throw, which fails the test instead of assuming a speed.
    static const std::map<std::string, double> base = {{"Sardegna", 5.2},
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
                                                       {"Città del Vaticano", 3.4}};
    // Height adds 0.8 per 1000 up to a cap of 1.6, reached at 2000; nearness to the coast adds 0.6
    // at distance 0 and fades with distance. Sardegna at elevation 500 and coast 15 gives 5.2 +
    // 0.4 + 0.22, about 5.82.
    return base.at(p.region) + std::min(0.8 * p.elevation / 1000.0, 1.6) +
           0.6 * std::exp(-p.coast / 15.0);
}

// Must build exactly the key the location table uses, since the tests look places up by it.
std::string label_of(const SourcePlace& p) {
    return p.name + " (" + p.province + ")";
}

} // namespace

TEST(ShippedLocationTable, HoldsEverySourcePlaceOnceWithCoordinatesAndFigures) {
    const auto& table = shipped_table();
    const std::vector<SourcePlace> places = source_places();
    // An unreadable source or a changed layout gives an empty list and stops here, before the loop
    // could pass without checking anything.
    ASSERT_EQ(places.size(), 7906u);
    // As many labels as places: no place replaced another under a shared label.
    EXPECT_EQ(table.size(), places.size());
    for (const SourcePlace& p : places) {
        const auto it = table.find(label_of(p));
        ASSERT_NE(it, table.end()) << label_of(p);
        const soffiora::LocationRecord& r = it->second;
        // The figures are dereferenced below, so an absent one has to end the test here.
        ASSERT_TRUE(r.latitude && r.longitude && r.kwh_1kw && r.kwh_2kw && r.kwh_3kw)
            << label_of(p);
        // Half a unit of the fifth decimal: 45.123456 shipped as 45.12346 is off by 0.000004 and
        // passes.
        EXPECT_NEAR(*r.latitude, p.lat, 5e-6) << label_of(p);
        EXPECT_NEAR(*r.longitude, p.lon, 5e-6) << label_of(p);
        EXPECT_EQ(*r.kwh_1kw, std::nearbyint(*r.kwh_1kw)) << label_of(p);
        // The larger sizes are exact multiples of the rounded figure, not rounded on their own:
        // 1289.4 would give 1289 and 2578, while rounding its double would give 2579.
        EXPECT_EQ(*r.kwh_2kw, 2 * *r.kwh_1kw) << label_of(p);
        EXPECT_EQ(*r.kwh_3kw, 3 * *r.kwh_1kw) << label_of(p);
        EXPECT_EQ(r.station, "") << label_of(p);
        EXPECT_EQ(r.station_owner, "") << label_of(p);
        // One region goes by a shorter name in the shipped table; the others keep the sources'
        // spelling.
        EXPECT_EQ(r.region, p.region == "Città del Vaticano" ? "Vaticano" : p.region);
    }
    ASSERT_TRUE(table.count("Città del Vaticano (SCV)"));
    ASSERT_TRUE(table.count("Città di San Marino (RSM)"));
    EXPECT_EQ(table.at("Città di San Marino (RSM)").region, "San Marino");
    // Same name, two provinces (and two countries): the code in the label tells them apart.
    EXPECT_TRUE(table.count("Samone (TO)") && table.count("Samone (TN)"));
    EXPECT_TRUE(table.count("Chiesanuova (TO)") && table.count("Chiesanuova (RSM)"));
}

TEST(ShippedLocationTable, NoTextHoldsAControlCharacter) {
    const QString text = QString::fromUtf8(read_all(data_file("comuni_italia.csv")));
    // An empty text would pass the loop below without a single check.
    ASSERT_FALSE(text.isEmpty());
    int line = 1;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            ++line;
            continue;
        }
        // Covers the C0 and C1 ranges and DEL. A Š left as U+008A by a missed code page conversion
        // is caught here, and so are tabs and carriage returns: lines must end in a bare newline.
        EXPECT_FALSE(c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            << "U+" << QString::number(c.unicode(), 16).toStdString() << " on line " << line;
    }
    // The two names with letters where Windows-1252 and Latin-1 differ.
    for (const char* label :
         {"San Floriano del Collio-Števerjan (GO)", "Duino Aurisina-Devin Nabrežina (TS)"}) {
        const auto it = shipped_table().find(label);
        ASSERT_NE(it, shipped_table().end()) << label;
        EXPECT_EQ(it->second.region, "Friuli-Venezia Giulia") << label;
    }
}

// Goes the opposite way to the builder: the shipped kWh pass through the program's own rule and
// must land on the speed the documentation gives for that place.
TEST(ShippedLocationTable, FiguresInvertTheProgramsMeanSpeedRule) {
    const auto& table = shipped_table();
    const std::vector<SourcePlace> places = source_places();
    ASSERT_FALSE(places.empty());
    // Whole kWh move the program's mean speed by at most half a kWh's worth of km/h.
    const double tolerance = 0.5 * 12.0 / 3100.0 + 1e-9;
    for (const SourcePlace& p : places) {
        const auto it = table.find(label_of(p));
        ASSERT_NE(it, table.end()) << label_of(p);
        ASSERT_TRUE(it->second.kwh_1kw);
        // The program's speed is in km/h and the documented one in m/s, hence 3.6: 5 m/s is 18
        // km/h. The tolerance comes to about 0.0019 km/h.
        EXPECT_NEAR(soffiora::mean_wind_speed(*it->second.kwh_1kw),
                    3.6 * documented_mean_speed_ms(p), tolerance)
            << label_of(p);
    }
}

TEST(ShippedMaps, EveryRegionAndProvinceOfTheTableHasItsFeature) {
    struct CountryMaps {
        const char* regions;
        const char* provinces;
    };
    const std::map<std::string, CountryMaps> maps = {
        {"Italia", {"regioni.json", "province.json"}},
        {"San Marino", {"san_marino_regioni.json", "san_marino_province.json"}},
        {"Vaticano", {"vatican_regioni.json", "vatican_province.json"}}};
    for (const auto& [country, files] : maps) {
        // Fresh sets for each country, so a code found only on another country's map doesn't
        // count.
        QSet<QString> regions, codes;
        for (const QJsonValue& f : features_of(files.regions))
            regions.insert(f["properties"]["regione"].toString().toLower());
        for (const QJsonValue& f : features_of(files.provinces)) {
            const QJsonValue properties = f["properties"];
            EXPECT_FALSE(properties["provincia"].toString().isEmpty()) << files.provinces;
            codes.insert(properties["sigla"].toString().toLower());
        }
        int places = 0;
        for (const auto& [label, r] : shipped_table()) {
            const std::string_view own =
                r.region == "San Marino" || r.region == "Vaticano" ? r.region : "Italia";
            if (own != country)
                continue;
            ++places;
            // The maps compare names and codes without regard to case, as here.
            EXPECT_TRUE(regions.contains(QString::fromUtf8(r.region).toLower())) << label;
            EXPECT_TRUE(codes.contains(QString::fromUtf8(r.province).toLower())) << label;
        }
        // With no places the two checks above would never have run for this country.
        EXPECT_GT(places, 0) << country;
    }
    // The loop only looks for what the table names, so exact counts are needed to notice surplus
    // features.
    EXPECT_EQ(features_of("regioni.json").size(), 20);
    EXPECT_EQ(features_of("province.json").size(), 107);
    EXPECT_EQ(features_of("san_marino_province.json").size(), 9);
}

TEST(ShippedMaps, RingsAreClosedAndEveryPositionIsDrawn) {
    // The flat maps skip positions at or below 1 degree; a ring must keep at least 3 points.
    for (const char* name :
         {"regioni.json", "province.json", "san_marino_regioni.json", "san_marino_province.json",
          "vatican_regioni.json", "vatican_province.json"}) {
        const QJsonArray features = features_of(name);
        ASSERT_FALSE(features.isEmpty()) << name;
        for (const QJsonValue& f : features) {
            const QJsonObject geometry = f["geometry"].toObject();
            QJsonArray polygons = geometry["coordinates"].toArray();
            // A Polygon's coordinates are a list of rings and a MultiPolygon's a list of polygons;
            // wrapping the first lets one loop serve both. The explicit QJsonValue keeps the array
            // as a single element instead of a copy of the list.
            if (geometry["type"].toString() == "Polygon")
                polygons = QJsonArray{QJsonValue(polygons)}; // one polygon, as a list of one
            ASSERT_FALSE(polygons.isEmpty()) << name;
            for (const QJsonValue& polygon : polygons)
                for (const QJsonValue& ring_value : polygon.toArray()) {
                    const QJsonArray ring = ring_value.toArray();
                    // A closed ring repeats its first position at the end, so a triangle A B C A
                    // already takes four.
                    ASSERT_GE(ring.size(), 4) << name;
                    EXPECT_EQ(ring.first(), ring.last()) << name;
                    for (const QJsonValue& position : ring) {
                        // Longitude comes first, then latitude. A missing or non-numeric
                        // coordinate reads as 0 and fails too.
                        EXPECT_GT(position[0].toDouble(), 1.0) << name;
                        EXPECT_GT(position[1].toDouble(), 1.0) << name;
                    }
                }
        }
    }
}

TEST(ShippedWorld, EveryCountryHasANameAndPolygons) {
    const QJsonArray features = features_of("world_countries.json");
    ASSERT_EQ(features.size(), 179);
    // A set drops repeats, so its final size shows whether two features share a name.
    QSet<QString> names;
    for (const QJsonValue& f : features) {
        const QString type = f["geometry"]["type"].toString();
        EXPECT_TRUE(type == "Polygon" || type == "MultiPolygon");
        EXPECT_FALSE(f["geometry"]["coordinates"].toArray().isEmpty());
        names.insert(f["properties"]["NAME"].toString());
    }
    EXPECT_EQ(names.size(), 179);
    for (const char* country : {"Italy", "San Marino", "Vatican", "France"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(country))) << country;
}

TEST(ShippedImages, FlagsAndLogoAreReadable) {
    for (const char* flag : {"flag_it.png", "flag_sm.png", "flag_vc.png"}) {
        const QImage image(data_file(flag));
        ASSERT_FALSE(image.isNull()) << flag;
        EXPECT_EQ(image.width(), 40) << flag;
    }
    const QImage logo(data_file("logo.png"));
    // An unreadable image has no such size, and the pixels read below need these bounds.
    ASSERT_EQ(logo.size(), QSize(960, 960));
    // Keeping every 15th pixel gives the header logo: transparent corners, an opaque badge.
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
    // 960 / 15 keeps 64 pixels a side, and the last of them is 63 × 15 = 945; 480 is 32 × 15, the
    // middle.
    EXPECT_EQ(qAlpha(logo.pixel(945, 945)), 0);
    EXPECT_EQ(qAlpha(logo.pixel(480, 480)), 255);
}
