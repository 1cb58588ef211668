// soffiora_build_data <data folder>: builds every program file of the data folder from its
// sources/ subfolder (and the logo from ../assets/logo.svg). Same inputs, same bytes.

#include "build_data/geo.h"
#include "build_data/places.h"
#include "build_data/text_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace soffiora::datatool;

namespace {

// A place farther than this outside its own province is reported: its point or its province's
// outline is then worth a look.
constexpr double OUTSIDE_REPORT_KM = 5.0;

// Italy's outlines are simplified to this tolerance (about 500 m; a sixth of a pixel in the
// fitted map, two pixels at the deepest zoom): half the positions, half the drawing time, and the
// 1:10m sources are no more accurate than that anyway.
constexpr double SIMPLIFY_DEGREES = 0.005;

// The two map layers of one country; main keys them by IT, SM and VA.
struct MapSet {
    std::vector<Feature> regions;
    std::vector<Feature> provinces;
};

QByteArray bytes_of(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Copies the source features with rounded outlines and replaces their properties by what label
// returns. The label function is given the source feature, so it can still read the source's own
// property names.
std::vector<Feature> relabel(const std::vector<Feature>& source,
                             const std::function<Feature::Properties(const Feature&)>& label) {
    std::vector<Feature> out;
    for (const Feature& feature : source) {
        Feature copy = rounded(feature);
        copy.properties = label(feature);
        // Stops here because a feature without polygons would otherwise be written as an empty
        // MultiPolygon.
        if (copy.polygons.empty())
            fail(QStringLiteral("a feature lost every ring when rounded"));
        out.push_back(std::move(copy));
    }
    return out;
}

void write_features(const QDir& data, const QString& name, const std::vector<Feature>& features) {
    write_file(data.filePath(name), bytes_of(feature_collection(features)));
}

// Goes through QString so that accented letters are compared as characters, not as UTF-8 bytes.
bool same_text(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Every region and province code of the table must have its feature in its country's maps (the
// maps compare them without regard to case); places far outside their own province are listed.
void check_places_against_maps(const std::vector<Place>& places,
                               const std::map<std::string, MapSet>& maps) {
    std::vector<std::string> far_outside;
    int outside = 0;
    for (const Place& place : places) {
        // These are the region names after read_places has renamed the Vatican's; any other region
        // counts as Italian. The three codes must be keys of maps, since at() throws for a missing
        // one.
        const std::string country = place.region == "San Marino" ? "SM"
                                    : place.region == "Vaticano" ? "VA"
                                                                 : "IT";
        const MapSet& set = maps.at(country);
        const QString what = QString::fromStdString(place.name + " (" + place.province + ")");
        const bool region_found =
            std::any_of(set.regions.begin(), set.regions.end(), [&](const Feature& f) {
                // The path only serves the error message, and relabel has already given each
                // region feature its regione, so an empty one is enough.
                return same_text(property(f, "regione", {}), place.region);
            });
        if (!region_found)
            fail(what + QStringLiteral(": no region feature \"%1\"")
                            .arg(QString::fromStdString(place.region)));
        // Several features can share one code: all the castelli of San Marino carry RSM, so a
        // place inside any of them is inside its province.
        std::vector<Polygon> province;
        for (const Feature& f : set.provinces)
            if (same_text(property(f, "sigla", {}), place.province))
                province.insert(province.end(), f.polygons.begin(), f.polygons.end());
        if (province.empty())
            fail(what + QStringLiteral(": no province feature \"%1\"")
                            .arg(QString::fromStdString(place.province)));
        const Position point{place.longitude, place.latitude};
        if (contains(province, point))
            continue;
        // Every place outside is counted, but only the distant ones are named: 3.2 km adds to the
        // count alone, 7.4 km also gets a line. Neither stops the build.
        ++outside;
        const double km = distance_to_boundary_km(province, point);
        if (km > OUTSIDE_REPORT_KM)
            far_outside.push_back(place.name + " (" + place.province + ") " +
                                  format_fixed(km, 1, false) + " km");
    }
    std::printf("places outside their province's outline: %d, of which more than %.0f km: %zu\n",
                outside, OUTSIDE_REPORT_KM, far_outside.size());
    for (const std::string& line : far_outside)
        std::printf("  %s\n", line.c_str());
}

void copy_flag(const QDir& sources, const QDir& data, const QString& from, const QString& to) {
    const QByteArray bytes = read_file(sources.filePath(QStringLiteral("flags/") + from));
    // Decoding is only a check; the bytes written are those read, so the image is never encoded
    // again.
    if (QImage::fromData(bytes, "PNG").isNull())
        fail(from + QStringLiteral(" is not a PNG image"));
    write_file(data.filePath(to), bytes);
}

// The logo is drawn in assets/logo.svg and rendered by librsvg at 960 px, so that keeping every
// 15th pixel gives the 64 px header logo. Without rsvg-convert the committed logo stays.
void render_logo(const QDir& data) {
    // The assets folder is a sibling of the data folder, whatever the current directory is.
    const QString svg = QDir(data.filePath(QStringLiteral(".."))).filePath("assets/logo.svg");
    const QString program = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (program.isEmpty()) {
        std::printf("rsvg-convert not found: logo.png kept as it is\n");
        return;
    }
    if (!QFileInfo::exists(svg))
        fail(svg + QStringLiteral(" is missing"));
    QProcess process;
    // The arguments go to the program as a list, without a shell, so spaces in the path need no
    // quoting.
    process.start(program, {QStringLiteral("--width=960"), QStringLiteral("--height=960"),
                            QStringLiteral("--format=png"), svg});
    // Waits up to 60 seconds. A program that fails to start also makes the wait return false, and
    // the exit code is read only after a normal exit, where it has a meaning.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        fail(QStringLiteral("rsvg-convert failed: ") +
             QString::fromLocal8Bit(process.readAllStandardError()));
    const QByteArray png = process.readAllStandardOutput();
    const QImage image = QImage::fromData(png, "PNG");
    // Output that cannot be decoded gives a null image of width 0, so this test rejects it as well
    // before logo.png is replaced.
    if (image.width() != 960 || image.height() != 960 || !image.hasAlphaChannel())
        fail(QStringLiteral("the rendered logo is not a 960 px image with transparency"));
    write_file(data.filePath(QStringLiteral("logo.png")), png);
}

void print_model_summary(const std::vector<Place>& places) {
    struct Range {
        int count = 0;
        // Starts at 1073741824 so that the first place of a region sets the minimum.
        int min = 1 << 30;
        int max = 0;
        double sum = 0;
    };
    std::map<std::string, Range> by_region;
    for (const Place& p : places) {
        Range& r = by_region[p.region];
        ++r.count;
        r.min = std::min(r.min, p.kwh_1kw);
        r.max = std::max(r.max, p.kwh_1kw);
        r.sum += p.kwh_1kw;
    }
    std::printf("modelled kWh of 1 kW by region (places, min, mean, max):\n");
    // An entry exists only once a place has been added to it, so count is at least 1 and the mean
    // never divides by zero. The map lists the regions in name order.
    for (const auto& [region, r] : by_region)
        std::printf("  %-22s %5d %6d %6.0f %6d\n", region.c_str(), r.count, r.min, r.sum / r.count,
                    r.max);
}

} // namespace

// Works in one pass: the table of places, then all the country maps in memory, then the check of
// one against the other, and only then the map files, the flags and the logo. The table is written
// before the check, so a failed check leaves a new table beside the old maps. A wrong argument
// count returns 2.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: soffiora_build_data <data folder>\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const QDir sources(data.filePath(QStringLiteral("sources")));
    if (!sources.exists())
        fail(sources.path() + QStringLiteral(" does not exist"));
    auto source = [&](const char* name) { return sources.filePath(QString::fromUtf8(name)); };

    const std::vector<Place> places = read_places(source("comuni_geo.csv"));
    write_file(data.filePath(QStringLiteral("comuni_italia.csv")), bytes_of(locations_csv(places)));

    using Properties = Feature::Properties;
    // Returns a copy of the property's text, which the new property lists then own. The path names
    // the source in the error when the key is missing.
    auto text = [](const Feature& f, const char* key, const char* path) {
        return property(f, key, QString::fromUtf8(path));
    };
    std::map<std::string, MapSet> maps;
    // relabel has to run inside simplified, because rounding is what gives neighbours identical
    // vertices on a shared border. Regions and provinces are simplified in separate calls, so
    // borders are matched within a layer, not between the two.
    maps["IT"].regions = simplified(
        relabel(read_features(source("italy_regions.geojson")),
                [&](auto& f) {
                    return Properties{{"regione", text(f, "name", "italy_regions.geojson")}};
                }),
        SIMPLIFY_DEGREES);
    maps["IT"].provinces = simplified(
        relabel(read_features(source("italy_provinces.geojson")),
                [&](auto& f) {
                    return Properties{{"provincia", text(f, "name", "italy_provinces.geojson")},
                                      {"sigla", text(f, "sigla", "italy_provinces.geojson")}};
                }),
        SIMPLIFY_DEGREES);
    // San Marino and the Vatican are rounded but not simplified: 0.005 degrees is over 500 m of
    // latitude, coarse for outlines this small.
    maps["SM"].regions = relabel(read_features(source("san_marino.geojson")), [](auto&) {
        return Properties{{"regione", "San Marino"}};
    });
    // Each castello keeps its own name, while the shared code RSM is what the places are matched
    // by.
    maps["SM"].provinces =
        relabel(read_features(source("san_marino_castelli.geojson")), [&](auto& f) {
            return Properties{{"provincia", text(f, "castello", "san_marino_castelli.geojson")},
                              {"sigla", "RSM"}};
        });
    maps["VA"].regions = relabel(read_features(source("vatican.geojson")), [](auto&) {
        return Properties{{"regione", "Vaticano"}};
    });
    // The same outline is read again to serve as the Vatican's only province, under the code SCV.
    maps["VA"].provinces = relabel(read_features(source("vatican.geojson")), [](auto&) {
        return Properties{{"provincia", "Città del Vaticano"}, {"sigla", "SCV"}};
    });
    // Has to come before the writes below, so that a place without its region or province stops
    // the build while the old map files are still in place.
    check_places_against_maps(places, maps);

    write_features(data, QStringLiteral("regioni.json"), maps["IT"].regions);
    write_features(data, QStringLiteral("province.json"), maps["IT"].provinces);
    write_features(data, QStringLiteral("san_marino_regioni.json"), maps["SM"].regions);
    write_features(data, QStringLiteral("san_marino_province.json"), maps["SM"].provinces);
    write_features(data, QStringLiteral("vatican_regioni.json"), maps["VA"].regions);
    write_features(data, QStringLiteral("vatican_province.json"), maps["VA"].provinces);

    // Only NAME is kept from the source, and the outlines are rounded without being simplified.
    const std::vector<Feature> world =
        relabel(read_features(source("world_countries_110m.geojson")), [&](auto& f) {
            return Properties{{"NAME", text(f, "NAME", "world_countries_110m.geojson")}};
        });
    write_features(data, QStringLiteral("world_countries.json"), world);

    copy_flag(sources, data, QStringLiteral("it.png"), QStringLiteral("flag_it.png"));
    copy_flag(sources, data, QStringLiteral("sm.png"), QStringLiteral("flag_sm.png"));
    // The code changes on the way: va.png is written as flag_vc.png.
    copy_flag(sources, data, QStringLiteral("va.png"), QStringLiteral("flag_vc.png"));
    render_logo(data);

    std::printf("%zu places, %zu regions, %zu provinces, %zu countries\n", places.size(),
                maps["IT"].regions.size(), maps["IT"].provinces.size(), world.size());
    print_model_summary(places);
    return 0;
}
