// Reading the world outlines file: rings in file order, names, and what a broken file keeps.
#include "globe/globe_geometry.h"
#include "online/world_data.h"

#include "common/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace soffiora {
namespace {

// Checks how world outlines get from GeoJSON text to the tables the globe draws from. The first
// two helpers paste raw fragments into a document without checking them, so a case can put a wrong
// type wherever it likes. The text then goes straight to the parser, or into temporary folders
// from which the file reader and the loader pick it up. Loader tests forbid downloading and give a
// loopback address, so they need no network. The last test follows parsed rings into the cache of
// sines and cosines.
QByteArray feature(const char* geometry, const char* properties = R"({"NAME":"X"})") {
    return QByteArray(R"({"type":"Feature","geometry":)") + geometry + R"(,"properties":)" +
           properties + "}";
}
// Joins the fragments with commas as they come, so a bare 42 can stand among the features and the
// document still is valid JSON.
QByteArray collection(std::initializer_list<QByteArray> features) {
    QByteArray out = R"({"type":"FeatureCollection","features":[)";
    bool first = true;
    for (const QByteArray& f : features) {
        if (!first)
            out += ",";
        out += f;
        first = false;
    }
    return out + "]}";
}

// One closed ring with three distinct corners. The repeated first position is kept by the reader,
// which is why this shape counts as 4 in the expected sizes.
const char* const SQUARE = R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]})";

// Sizes and names run in parallel, one entry per ring and not per country: a country of three
// polygons has its name three times.
struct Case {
    const char* what;
    QByteArray json;
    std::vector<std::size_t> ring_sizes; // in file order
    QStringList names;
};

// Two kinds of flaw are told apart. Something missing, or a geometry of another type, adds nothing
// and reading goes on; a missing name only leaves the name empty. A value of the wrong type ends
// the reading, and the features before it are kept.
TEST(GlobeWorldData, ReaderCases) {
    // A feature goes in whole or not at all. In the case of the position that is not a pair, the
    // feature's first ring is well formed, yet the expected sizes are {4} and not {4, 4}, because
    // its second ring is broken. The name \"Mai\" in the feature after it must not appear either.
    const Case cases[] = {
        {"multipolygon of three polygons",
         collection({feature(R"({"type":"MultiPolygon","coordinates":[
             [[[0,0],[1,0],[1,1],[0,0]]],
             [[[5,5],[6,5],[6,6],[5,6],[5,5]]],
             [[[9,9],[8,9],[9,8],[9,9]]]]})",
                             R"({"NAME":"Tripla"})")}),
         {4, 5, 4},
         {"Tripla", "Tripla", "Tripla"}},
        {"hole after its outer ring",
         collection({feature(R"({"type":"Polygon","coordinates":[
             [[0,0],[10,0],[10,10],[0,10],[0,0]],[[4,4],[6,4],[6,6],[4,4]]]})",
                             R"({"NAME":"Anello"})")}),
         {5, 4},
         {"Anello", "Anello"}},
        {"a Point adds nothing, later features still read",
         collection({feature(R"({"type":"Point","coordinates":[3,4]})"),
                     feature(SQUARE, R"({"NAME":"Dopo"})")}),
         {4},
         {"Dopo"}},
        {"missing NAME, missing properties",
         collection({feature(SQUARE, R"({"ISO":"XX"})"),
                     R"({"type":"Feature","geometry":)" + QByteArray(SQUARE) + "}"}),
         {4, 4},
         {"", ""}},
        {"missing geometry or coordinates add nothing",
         collection({R"({"type":"Feature","properties":{"NAME":"Vuoto"}})",
                     feature(R"({"type":"Polygon"})"), feature(SQUARE, R"({"NAME":"Y"})")}),
         {4},
         {"Y"}},
        {"a position that is not a pair stops at that feature",
         collection({feature(SQUARE, R"({"NAME":"Prima"})"),
                     feature(R"({"type":"Polygon","coordinates":[
                         [[0,0],[1,0],[1,1],[0,0]],[[0,0],["a",1],[1,1]]]})"),
                     feature(SQUARE, R"({"NAME":"Mai"})")}),
         {4},
         {"Prima"}},
        {"three numbers are not a pair",
         collection({feature(SQUARE, R"({"NAME":"Prima"})"),
                     feature(R"({"type":"Polygon","coordinates":[[[0,0,5],[1,0,5],[1,1,5]]]})")}),
         {4},
         {"Prima"}},
        {"coordinates not nested as they should be",
         collection({feature(SQUARE, R"({"NAME":"Prima"})"),
                     feature(R"({"type":"MultiPolygon","coordinates":[[[0,0],[1,0],[1,1]]]})"),
                     feature(SQUARE)}),
         {4},
         {"Prima"}},
        {"geometry that is not an object",
         collection({feature(SQUARE, R"({"NAME":"Prima"})"), feature("[1,2]"), feature(SQUARE)}),
         {4},
         {"Prima"}},
        {"properties that are not an object",
         collection({feature(SQUARE, R"({"NAME":"Prima"})"), feature(SQUARE, "\"Italia\""),
                     feature(SQUARE)}),
         {4},
         {"Prima"}},
        {"a feature that is not an object",
         collection({feature(SQUARE, R"({"NAME":"Prima"})"), "42", feature(SQUARE)}),
         {4},
         {"Prima"}},
        {"no features", R"({"type":"FeatureCollection"})", {}, {}},
        {"features not an array", R"({"features":{"a":1}})", {}, {}},
        {"root not an object", "[1,2,3]", {}, {}},
        {"not JSON", "<html>Service unavailable</html>", {}, {}},
        {"empty file", "", {}, {}},
    };
    for (const Case& c : cases) {
        const WorldData data = parse_world_data(c.json);
        std::vector<std::size_t> sizes;
        QStringList names;
        // Sizes come from one table and names from the other, so a ring entered in only one of
        // them shows up as a difference.
        for (const WorldRingPtr& ring : data.polygons)
            sizes.push_back(ring->size());
        for (const CountryRing& entry : data.countries)
            names.append(entry.name);
        EXPECT_EQ(sizes, c.ring_sizes) << c.what;
        EXPECT_EQ(names, c.names) << c.what;
        // This must stop the test on failure, since the loop below uses one index for both tables.
        ASSERT_EQ(data.polygons.size(), data.countries.size()) << c.what;
        for (std::size_t i = 0; i < data.polygons.size(); ++i)
            EXPECT_EQ(data.polygons[i], data.countries[i].ring) << c.what; // one ring, shared
    }
}

// GeoJSON writes longitude first, so [12.5, 41.9] is 41.9 north. Swapped values would still be
// plausible coordinates, so only a check by field name finds the mistake. The ring is left open
// and stays at three points: the reader adds no closing one.
TEST(GlobeWorldData, PositionsAreLongitudeThenLatitude) {
    const WorldData data = parse_world_data(collection(
        {feature(R"({"type":"Polygon","coordinates":[[[12.5,41.9],[-3.7,40.4],[2.35,48.86]]]})")}));
    ASSERT_EQ(data.polygons.size(), 1u);
    const WorldRing& ring = *data.polygons[0];
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring[0].lon, 12.5);
    EXPECT_EQ(ring[0].lat, 41.9);
    EXPECT_EQ(ring[1].lon, -3.7);
}

// Both limits have to end in empty tables, not in a crash or a long read.
TEST(GlobeWorldData, AbsurdFilesGiveNothingQuickly) {
    // Nesting far deeper than any GeoJSON: the parser refuses it instead of recursing away.
    const QByteArray deep =
        R"({"features":)" + QByteArray(200000, '[') + QByteArray(200000, ']') + "}";
    EXPECT_TRUE(parse_world_data(deep).polygons.empty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString huge = dir.filePath(QStringLiteral("huge.json"));
    {
        // The inner block closes the file, so its content is on disk before the reader opens it.
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(collection({feature(SQUARE)}));
        // One byte over the limit is the smallest size that has to be refused.
        ASSERT_TRUE(f.resize(WORLD_FILE_MAX_BYTES + 1)); // sparse: cheap to make
    }
    EXPECT_TRUE(read_world_file(huge).polygons.empty());
    // The plain reader gives a missing file the same empty tables as an unusable one; the loader
    // in the next test reports it as a failure instead.
    EXPECT_TRUE(read_world_file(dir.filePath(QStringLiteral("missing.json"))).polygons.empty());
}

// One folder serves as both data and cache folder here, so only the presence of the file decides
// the result.
TEST(GlobeWorldData, LoadReadsTheFileInTheFolderWithoutDownloading) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Without the file and without permission to download, the tables stay empty.
    const Outcome<WorldData> none = load_world_data(
        dir.path(), dir.path(), QStringLiteral("http://127.0.0.1:1/world.json"), false);
    EXPECT_FALSE(none.ok());
    // The failed attempt must not leave a file behind, or the copy below would fail, as
    // QFile::copy does not overwrite.
    EXPECT_FALSE(QFile::exists(dir.filePath(WORLD_DATA_FILE)));

    ASSERT_TRUE(QFile::copy(testing::fixture(QStringLiteral("globe/two_countries.json")),
                            dir.filePath(WORLD_DATA_FILE)));
    // A failed load becomes empty tables here, so the size check below reports it instead of the
    // test reading a value that is not there.
    const WorldData data = load_world_data(dir.path(), dir.path(),
                                           QStringLiteral("http://127.0.0.1:1/world.json"), false)
                               .value_or({});
    // Three entries for a file of two countries, because entries count rings.
    ASSERT_EQ(data.countries.size(), 3u);
    EXPECT_EQ(data.countries[0].name, QStringLiteral("Italia"));
    EXPECT_EQ(data.countries[2].name, QStringLiteral("Francia"));
}

// The shipped file lies in the read-only data folder; a download lands in the per-user cache
// and, once there, is read instead.
TEST(GlobeWorldData, CacheCopyFirstThenTheShippedFile) {
    // Separate folders make it possible to tell which copy was read: the shipped one has three
    // rings, the cached one a single ring named \"Nuova\".
    QTemporaryDir data_dir, cache_dir;
    ASSERT_TRUE(data_dir.isValid() && cache_dir.isValid());
    const QString url = QStringLiteral("http://127.0.0.1:1/world.json");
    ASSERT_TRUE(QFile::copy(testing::fixture(QStringLiteral("globe/two_countries.json")),
                            data_dir.filePath(WORLD_DATA_FILE)));
    // The rings a copy in the cache needs here: the one of the small copy below.
    constexpr std::size_t min_rings = 1;
    // The cache folder is still empty, so the loader has to fall through to the data folder.
    const WorldData shipped =
        load_world_data(data_dir.path(), cache_dir.path(), url, false, nullptr, min_rings)
            .value_or({});
    ASSERT_EQ(shipped.countries.size(), 3u);
    EXPECT_EQ(shipped.countries[0].name, QStringLiteral("Italia"));

    // A downloaded copy in the cache takes over.
    {
        // The block closes the file before the loader runs; otherwise the text could still sit in
        // the write buffer.
        QFile cached(cache_dir.filePath(WORLD_DATA_FILE));
        ASSERT_TRUE(cached.open(QIODevice::WriteOnly));
        cached.write(
            R"({"type": "FeatureCollection", "features": [{"geometry": {"type": "Polygon", "coordinates":
            [[[0, 0], [1, 0], [1, 1], [0, 0]]]}, "properties": {"NAME": "Nuova"}}]})");
    }
    const WorldData cached =
        load_world_data(data_dir.path(), cache_dir.path(), url, false, nullptr, min_rings)
            .value_or({});
    // One entry and not four: the cached copy replaces the shipped tables and is not merged with
    // them.
    ASSERT_EQ(cached.countries.size(), 1u);
    EXPECT_EQ(cached.countries[0].name, QStringLiteral("Nuova"));

    // A broken cached copy does not hide the shipped file.
    {
        // Truncating removes the good copy first. What remains is JSON cut off in the middle,
        // which yields no rings, fewer than the one required, so the three shipped rings must come
        // back.
        QFile cached_file(cache_dir.filePath(WORLD_DATA_FILE));
        ASSERT_TRUE(cached_file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cached_file.write("{\"features\": [");
    }
    EXPECT_EQ(load_world_data(data_dir.path(), cache_dir.path(), url, false, nullptr, min_rings)
                  .value_or({})
                  .countries.size(),
              3u);
}

// Points are written longitude first, in degrees. Index 0 of an entry is the sine of the latitude,
// 2 the sine and 3 the cosine of the longitude, and code that reads the entries relies on that
// order.
TEST(GlobeWorldData, TrigonometryCacheFollowsTheRings) {
    auto a = std::make_shared<const WorldRing>(WorldRing{{0, 0}, {90, 0}, {0, 90}});
    auto b = std::make_shared<const WorldRing>(WorldRing{{180, -90}});
    GlobeOutlineCache cache;
    cache.update({a, b});
    ASSERT_EQ(cache.rings.size(), 2u);
    // Compares pointers, not points: the cache has to hold the very ring it was given.
    EXPECT_EQ(cache.rings[0].ring, a);
    ASSERT_EQ(cache.rings[0].trig.size(), 3u);
    EXPECT_NEAR(cache.rings[0].trig[1][2], 1, 1e-12); // sin 90 of the longitude
    EXPECT_NEAR(cache.rings[0].trig[2][0], 1, 1e-12); // sin 90 of the latitude
    // The cosine of longitude 180 is -1.
    EXPECT_NEAR(cache.rings[1].trig[0][3], -1, 1e-12);
    // Dropping the first ring moves the second from index 1 to 0. An entry matched by position
    // alone would keep the three values of the old ring, so both the pointer and the count of 1
    // are checked.
    cache.update({b});
    ASSERT_EQ(cache.rings.size(), 1u);
    EXPECT_EQ(cache.rings[0].ring, b);
    EXPECT_EQ(cache.rings[0].trig.size(), 1u);
}

} // namespace
} // namespace soffiora
