/*
 * Checks the pure rules behind the window: where it opens and how large, which places are listed,
 * and how images and columns are scaled. No test here creates a window; plain values go in and
 * results are compared. For places, location_names_for turns a table and a country into a list of
 * labels, and filter_location_names narrows that list, with the table supplying region and
 * province. Several place tests build their own copy of the same sample table, so no state passes
 * between them.
 */
#include "app/shell_rules.h"
#include "panels/grid_weights.h"
#include "panels/place_choice.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cmath>

namespace soffiora {
namespace {

TEST(AppRules, SplashIsCentredByFloorDivision) {
    EXPECT_EQ(centred_origin(1920, 1080, 450, 310), QPoint(735, 385));
    EXPECT_EQ(centred_origin(1366, 768, 450, 310), QPoint(458, 229));
    // Odd leftovers drop the half pixel: 1921 - 450 = 1471 gives 735, and 1081 - 310 = 771 gives
    // 385.
    EXPECT_EQ(centred_origin(1921, 1081, 450, 310), QPoint(735, 385));
    // A screen smaller than the splash: rounded towards minus infinity, not towards zero.
    EXPECT_EQ(centred_origin(449, 309, 450, 310), QPoint(-1, -1));
}

// The rows fit one rule, applied to width and height separately: raise the wanted size to at least
// 1220x860, then cap it at the available area. The cap comes last, so 1000x700 on 1280x690 becomes
// 1220x860 and then 1220x690.
TEST(AppRules, WindowOpensLargerOnlyWhereTheScreenHasRoom) {
    struct Case {
        QSize wanted, available, expected;
    } cases[] = {
        {{1400, 820}, {1920, 1040}, {1400, 860}},   // room: the whole table and both charts
        {{1400, 900}, {1366, 728}, {1366, 728}},    // a laptop: the whole available area
        {{1000, 700}, {1280, 690}, {1220, 690}},    // room for the width, not for the height
        {{1400, 900}, {800, 600}, {800, 600}},      // a small screen: all of it, no more
        {{1000, 700}, {1920, 1040}, {1220, 860}},   // widgets content with less
        {{2600, 1500}, {2560, 1400}, {2560, 1400}}, // capped by the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(initial_window_size(c.wanted, c.available), c.expected)
            << c.wanted.width() << "x" << c.wanted.height();
}

// Builds a record with just the fields these tests need; the yield is the same for every place, so
// it cannot tell two of them apart.
LocationRecord place(const char* province, const char* region) {
    LocationRecord r;
    r.province = province;
    r.region = region;
    r.kwh_1kw = 3000;
    return r;
}

// Covers the edge cases of the country split: a label contained in a longer one, an empty region,
// and "San Marino" beside "san marino". Bra is given before Bologna so that the sorted order of
// the listing shows.
LocationTable sample_table() {
    return {{"Alba (CN)", place("CN", "Piemonte")},
            {"Alba (CN) - Alba Est", place("CN", "Piemonte")},
            {"Bra (CN)", place("CN", "Piemonte")},
            {"Bologna (BO)", place("BO", "Emilia-Romagna")},
            {"Nessuna regione (XX)", place("XX", "")},
            {"Acquaviva (RSM)", place("RSM", "San Marino")},
            {"Piccola (RSM)", place("RSM", "san marino")},
            {"Vaticano (VC)", place("VC", "Vaticano")}};
}

TEST(AppRules, NamesOfEachCountryChoice) {
    const LocationTable table = sample_table();
    // The country match is case-sensitive: Piccola, with region "san marino", counts as Italian,
    // and so does the place with no region.
    const QStringList italy = {"Alba (CN)", "Alba (CN) - Alba Est", "Bologna (BO)",
                               "Bra (CN)",  "Nessuna regione (XX)", "Piccola (RSM)"};
    EXPECT_EQ(location_names_for(table, Country::italy), italy);
    // The online choice starts from Italy's names, although its peak predicate accepts no place.
    EXPECT_EQ(location_names_for(table, Country::online), italy);
    EXPECT_EQ(location_names_for(table, Country::san_marino),
              QStringList{QStringLiteral("Acquaviva (RSM)")});
    EXPECT_EQ(location_names_for(table, Country::vatican),
              QStringList{QStringLiteral("Vaticano (VC)")});
}

// The predicate is chosen by country first and then applied to single records, so the same Alba
// record is refused online and accepted for Italy.
TEST(AppRules, PeaksCountNoPlaceInTheOnlineMode) {
    const LocationTable table = sample_table();
    const auto online = peak_predicate(Country::online);
    const auto italy = peak_predicate(Country::italy);
    const auto& alba = table.at("Alba (CN)");
    EXPECT_FALSE(online(alba));
    EXPECT_TRUE(italy(alba));
    EXPECT_FALSE(italy(table.at("Acquaviva (RSM)")));
    EXPECT_TRUE(peak_predicate(Country::san_marino)(table.at("Acquaviva (RSM)")));
}

TEST(AppRules, FilterByQueryAndGeography) {
    const LocationTable table = sample_table();
    const QStringList all = location_names_for(table, Country::italy);
    // An absent filter, as distinct from a filter holding an empty string; the rows below show
    // that either one as the region lets the province decide.
    const std::optional<QString> none;
    const struct {
        const char* query;
        std::optional<QString> region;
        std::optional<QString> province;
        QStringList expected;
    } cases[] = {
        {"", none, none, all},
        // Trimmed and lower-cased; matches anywhere in the label, station included.
        {"  ALBA ", none, none, {"Alba (CN)", "Alba (CN) - Alba Est"}},
        {"est", none, none, {"Alba (CN) - Alba Est"}},
        {"(bo)", none, none, {"Bologna (BO)"}},
        {"zzz", none, none, {}},
        // Region first, compared without case; the province is then not looked at.
        {"",
         QStringLiteral("piemonte"),
         QStringLiteral("BO"),
         {"Alba (CN)", "Alba (CN) - Alba Est", "Bra (CN)"}},
        {"br", QStringLiteral("Piemonte"), none, {"Bra (CN)"}},
        // The province acts only when the region is empty.
        {"", QStringLiteral(""), QStringLiteral("bo"), {"Bologna (BO)"}},
        {"", none, QStringLiteral("XX"), {"Nessuna regione (XX)"}},
    };
    // The query is part of the failure message because several rows differ in little else.
    for (const auto& c : cases)
        EXPECT_EQ(
            filter_location_names(all, table, QString::fromUtf8(c.query), c.region, c.province),
            c.expected)
            << c.query;
}

TEST(AppRules, FilterKeepsCandidateOrderAndAccents) {
    LocationTable table;
    table.insert_or_assign("Àrco (TN)", place("TN", "Trentino"));
    table.insert_or_assign("Zola (BO)", place("BO", "Emilia-Romagna"));
    // The reverse of the insertion order above, so a result rebuilt in that order would fail. Both
    // labels contain "o", so the whole list must come back unchanged.
    const QStringList candidates = {"Zola (BO)", "Àrco (TN)"};
    EXPECT_EQ(filter_location_names(candidates, table, QStringLiteral("o"), {}, {}), candidates);
    EXPECT_EQ(filter_location_names(candidates, table, QStringLiteral("àr"), {}, {}),
              QStringList{QStringLiteral("Àrco (TN)")});
    // Folded as people type names: accents, apostrophes and blanks do not count.
    EXPECT_EQ(filter_location_names(candidates, table, QStringLiteral("arco"), {}, {}),
              QStringList{QStringLiteral("Àrco (TN)")});
    EXPECT_EQ(filter_location_names(candidates, table, QStringLiteral("z'ola"), {}, {}),
              QStringList{QStringLiteral("Zola (BO)")});
    EXPECT_EQ(filter_location_names(candidates, table, QStringLiteral("ZO LA"), {}, {}),
              QStringList{QStringLiteral("Zola (BO)")});
    // The folded candidates given beforehand give the same list.
    const QStringList folded = folded_names(candidates);
    EXPECT_EQ(filter_location_names(candidates, table, QStringLiteral("arco"), {}, {}, &folded),
              QStringList{QStringLiteral("Àrco (TN)")});
}

// Each pixel's colour encodes its own coordinates, so a sampled pixel tells which source position
// it came from.
TEST(AppRules, SubsamplingKeepsEveryNthPixel) {
    // One pixel past a multiple of 15 each way: columns 0, 15, 30 and rows 0, 15 are kept, giving
    // 3x2, where plain division would give 2x1.
    QImage image(31, 16, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    const QImage small = subsample_image(image, 15);
    // Must stop the test on a mismatch, since the loops below read pixels at fixed positions.
    ASSERT_EQ(small.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(small.pixel(x, y), qRgb(x * 15, y * 15, 0)) << x << "," << y;
    EXPECT_TRUE(subsample_image(QImage(), 15).isNull());
}

// The gap between the available width and the requested total is split by weight and added to the
// requests. With 1410 for 400 + 900 the gap is 110, so weights 6 and 5 add 60 and 50; with 1190
// the same amounts are taken away. A zero weight keeps its request, and if both are zero the spare
// 200 stays unused. No column drops below 1, even when the total then exceeds the available width.
TEST(AppRules, WeightedColumnsShareOnlyTheDifference) {
    const struct {
        std::vector<int> requested, weights;
        int available;
        std::vector<int> expected;
    } cases[] = {
        {{400, 900}, {6, 5}, 1300, {400, 900}}, {{400, 900}, {6, 5}, 1410, {460, 950}},
        {{400, 900}, {6, 5}, 1190, {340, 850}}, {{100, 200}, {0, 1}, 500, {100, 400}},
        {{100, 200}, {0, 0}, 500, {100, 200}},  {{10, 10}, {1, 1}, 0, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(weighted_column_widths(c.requested, c.weights, c.available), c.expected)
            << c.available;
}

} // namespace
} // namespace soffiora
