// The climate fetch's pure parts: best match, slug and address checks, the chart patterns,
// speed classes, sky types, month normalisation, rose rounding and the cloud series.
#include "common/test_support.h"
#include "common/case_names.h"
#include "online/climate_data.h"
#include "online/climate_fetch.h"
#include "online/debug_log.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace soffiora;

namespace {

// Follows the data through the fetch without a network: a search result is chosen, its slug
// becomes a page address, the page yields chart addresses, and chart JSON becomes wind months, a
// rose or cloud days. Pages come from fixture files and charts from inline JSON through chart().
// Two kinds of failure are kept apart: an empty optional for an address that is refused or not
// found, and an OnlineError for data that cannot be used. Most rules sit in tables of parameters,
// where a new case is one more row. A fixture that cannot be opened fails the test but does not
// stop it.
QString fixture_text(const QString& name) {
    QFile file(soffiora::testing::fixture(QStringLiteral("online/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST(SearchName, IsTheLabelBeforeItsFirstParenthesis) {
    EXPECT_EQ(search_name_from_label(QStringLiteral("Roma (Italy) [lat: 41.9, lon: 12.5]")),
              QStringLiteral("Roma"));
    EXPECT_EQ(search_name_from_label(QStringLiteral("Alba (CN) - Alba Est")),
              QStringLiteral("Alba"));
    EXPECT_EQ(search_name_from_label(QStringLiteral("  Plain name  ")),
              QStringLiteral("Plain name"));
}

// Both coordinates are optional so that a case can leave out either one.
SearchPlace at(std::optional<double> lat, std::optional<double> lon) {
    SearchPlace p;
    p.lat = lat;
    p.lon = lon;
    return p;
}

TEST(BestMatch, NearestWinsTiesKeepTheFirstAndPlacesWithoutCoordinatesArePassedOver) {
    // Two places at the same distance: the later one must be strictly nearer to win, so index 0
    // stays.
    EXPECT_EQ(best_match_index({at(41.9, 12.5), at(41.9, 12.5)}, 41.9, 12.5), 0u);
    // The first place lacks a latitude and is skipped. The third is 0.1 degrees off on each axis,
    // the second 1.9 and 2.5, so index 2 wins.
    EXPECT_EQ(
        best_match_index({at(std::nullopt, 12.5), at(40.0, 10.0), at(41.8, 12.4)}, 41.9, 12.5), 2u);
    // Nothing to compare: the first result stays.
    EXPECT_EQ(best_match_index({at(std::nullopt, std::nullopt), at(1.0, std::nullopt)}, 41.9, 12.5),
              0u);
    // A missing reference position is no error as long as no result has coordinates to compare
    // with it.
    EXPECT_EQ(best_match_index({at(std::nullopt, std::nullopt)}, std::nullopt, std::nullopt), 0u);
    // A place without coordinates cannot be compared with a result that has them.
    EXPECT_THROW(best_match_index({at(41.9, 12.5)}, std::nullopt, 12.5), OnlineError);
}

TEST(ClimatePage, SafeSlugsExtendThePagePath) {
    const QString base = QStringLiteral("https://weather.example");
    const auto url = climate_page_url(base, QStringLiteral("roma_italy_3169070"));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toEncoded(),
              QByteArray("https://weather.example/en/weather/forecast/modelclimate/"
                         "roma_italy_3169070"));
    // Letters outside ASCII are accepted, and the host must stay that of the base address.
    const auto accented = climate_page_url(base, QStringLiteral("são-paulo_brazil_3448439"));
    ASSERT_TRUE(accented);
    EXPECT_EQ(accented->host(), QStringLiteral("weather.example"));
    // A slash between non-empty segments is allowed, and so is a dot inside a longer segment. Only
    // segments that are "." or ".." are refused, as the table below shows.
    EXPECT_TRUE(climate_page_url(base, QStringLiteral("rome_italy_3169070/extra.v2")));
    // Percent escapes are accepted when they stand for a letter, here the two UTF-8 bytes of "ü".
    EXPECT_TRUE(climate_page_url(base, QStringLiteral("z%C3%BCrich_switzerland_2657896")));
}

class UnsafeSlug : public ::testing::TestWithParam<const char*> {};

// The page builder is tested beside the predicate, so that it refuses a bad slug even when its
// caller has not asked is_safe_slug first.
TEST_P(UnsafeSlug, IsRefused) {
    const QString slug = QString::fromUtf8(GetParam());
    EXPECT_FALSE(is_safe_slug(slug));
    EXPECT_FALSE(climate_page_url(QStringLiteral("https://weather.example"), slug));
}

// The rows cover dot segments, empty segments, a leading slash, characters that would begin a
// query, fragment, port or scheme, backslashes, white space and control characters. The escaped
// rows repeat these, since "%2e%2e" decodes to "..". "a%252e%252e" needs two decodings to get
// there and is refused too, as are the broken escapes "a%2" and "a%zz". The last row holds a
// character that reverses the text direction.
INSTANTIATE_TEST_SUITE_P(Slugs, UnsafeSlug,
                         ::testing::Values("", "../../admin", "a/../../b", "..", "a/./b", "/evil",
                                           "a//b", "//evil.example/x", "x?admin=1", "x#frag",
                                           "x\\..\\y", "https://evil.example/", "x:y", "x\ny",
                                           "x\ry", "x\ty", "x y", "%2e%2e/admin", "%2E%2E%2Fadmin",
                                           "a%2fb", "a%5cb", "a%3fb", "a%23b", "a%3Ab",
                                           "a%252e%252e", "a%0d%0ab", "a%2", "a%zz", "a\u202eb"),
    ::soffiora::testing::CaseName());

TEST(ChartAddress, ThePatternsFindTheirChartInARealisticPage) {
    const QString html = fixture_text(QStringLiteral("modelclimate_roma.html"));
    const auto speeds = find_chart_address(html, ClimateChart::wind_speeds);
    const auto rose = find_chart_address(html, ClimateChart::wind_rose);
    const auto clouds = find_chart_address(html, ClimateChart::cloud_coverage);
    // Stops the test here if a chart is missing, as the lines below dereference all three.
    ASSERT_TRUE(speeds && rose && clouds);
    // The address comes back as raw attribute text: "&amp;" is still escaped, and chart_data_url()
    // turns it into "&" later.
    EXPECT_TRUE(speeds->startsWith(
        QStringLiteral("//{{SERVER}}/en/server/bloo/modelclimate/wind_speeds?lat=41.90&amp;")));
    // The rose element uses single quotes.
    EXPECT_TRUE(rose->contains(QStringLiteral("/modelclimate/wind_rose?")));
    EXPECT_TRUE(clouds->contains(QStringLiteral("/modelclimate/cloud_coverage?")));

    // A missing chart gives an empty optional for that chart, not an exception.
    EXPECT_FALSE(find_chart_address(fixture_text(QStringLiteral("modelclimate_no_rose.html")),
                                    ClimateChart::wind_rose));
    EXPECT_FALSE(find_chart_address(fixture_text(QStringLiteral("modelclimate_no_clouds.html")),
                                    ClimateChart::cloud_coverage));
}

struct PatternCase {
    const char* html;
    const char* captured; // nullptr: no match
};

class ChartPattern : public ::testing::TestWithParam<PatternCase> {};

// The wind speed chart stands for all three here; the page test above covers the patterns of the
// others.
TEST_P(ChartPattern, MatchesExactlyTheGivenForm) {
    const auto found =
        find_chart_address(QString::fromUtf8(GetParam().html), ClimateChart::wind_speeds);
    if (!GetParam().captured) {
        EXPECT_FALSE(found);
    } else {
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, QString::fromUtf8(GetParam().captured));
    }
}

// Text is allowed before and after the chart name inside the address, as in "x_wind_speeds" and
// "wind_speeds?a=1". The id must match exactly, so "bloo-image" fails. The last row has the right
// element but the address of a different chart, which must not be returned.
INSTANTIATE_TEST_SUITE_P(
    Pages, ChartPattern,
    ::testing::Values(
        PatternCase{R"(<div id="blooimage" data-url="//h/wind_speeds?a=1">)",
                    "//h/wind_speeds?a=1"},
        PatternCase{R"(<div id='blooimage' data-url='//h/x_wind_speeds'>)", "//h/x_wind_speeds"},
        // Mixed quotes are fine for the pattern.
        PatternCase{R"(<div id="blooimage' data-url='//h/wind_speeds">)", "//h/wind_speeds"},
        // The first match in the page wins.
        PatternCase{
            R"(<i id="blooimage" data-url="//a/wind_speeds"><i id="blooimage" data-url="//b/wind_speeds">)",
            "//a/wind_speeds"},
        // data-url must follow the id inside the same tag, after at least one character.
        PatternCase{R"(<div data-url="//h/wind_speeds" id="blooimage">)", nullptr},
        PatternCase{R"(<div id="blooimage"><p data-url="//h/wind_speeds">)", nullptr},
        PatternCase{R"(<div id="blooimage"data-url="//h/wind_speeds">)", nullptr},
        PatternCase{R"(<div id="bloo-image" data-url="//h/wind_speeds">)", nullptr},
        PatternCase{R"(<div id="blooimage" data-url="//h/wind_rose">)", nullptr}),
    ::soffiora::testing::CaseName());

TEST(ChartDataUrl, PrefixesTheSchemeAndUnescapesAmpersands) {
    const auto url = chart_data_url(
        QStringLiteral("//charts.example/en/wind_speeds?lat=41.90&amp;lon=12.50&amp;x=a%2Fb"),
        QStringLiteral("https://weather.example"));
    ASSERT_TRUE(url);
    // Compared in encoded form, to show that "&amp;" becomes "&" while the "%2F" inside a value
    // keeps its escape.
    EXPECT_EQ(url->toEncoded(),
              QByteArray("https://charts.example/en/wind_speeds?lat=41.90&lon=12.50&x=a%2Fb"));
    // The scheme follows the configured site, so a site reached over http gets http.
    const auto local =
        chart_data_url(QStringLiteral("//127.0.0.1:8080/c"), QStringLiteral("http://127.0.0.1:1"));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->toEncoded(), QByteArray("http://127.0.0.1:8080/c"));
}

class BadChartAddress : public ::testing::TestWithParam<const char*> {};

TEST_P(BadChartAddress, IsRefused) {
    EXPECT_FALSE(
        chart_data_url(QString::fromUtf8(GetParam()), QStringLiteral("https://weather.example")));
}

// Only an address that starts with "//" and names a host is accepted. A path has no host, "//"
// alone has an empty one, and a full address is refused even when its scheme equals that of the
// site.
INSTANTIATE_TEST_SUITE_P(Addresses, BadChartAddress,
                         ::testing::Values("/en/server/wind_speeds", "wind_speeds",
                                           "http://evil.example/wind_speeds",
                                           "https://evil.example/wind_speeds", "", "//"),
    ::soffiora::testing::CaseName());

struct RangeCase {
    const char* name;
    int index;
};

class SpeedClass : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SpeedClass, FollowsTheFirstTestThatHolds) {
    EXPECT_EQ(get_range_idx(QString::fromUtf8(GetParam().name)), GetParam().index);
}

// The order of the tests decides: "< 20 km/h" contains 20 but gives class 0 because the "<" is
// seen first. Case is ignored and spaces around the dash do not matter. Class 6 also takes every
// name that no test recognises, such as "1-2 km/h" or the empty name.
INSTANTIATE_TEST_SUITE_P(Names, SpeedClass,
                         ::testing::Values(RangeCase{"<2 km/h", 0}, RangeCase{"2 - 5 km/h", 1},
                                           RangeCase{"5-10 km/h", 2}, RangeCase{"10-20 KM/H", 3},
                                           RangeCase{"20-30 km/h", 4}, RangeCase{"30-40 km/h", 5},
                                           RangeCase{"40-50 km/h", 6}, RangeCase{">50 km/h", 6},
                                           RangeCase{"< 20 km/h", 0}, RangeCase{"", 6},
                                           RangeCase{"1-2 km/h", 6}),
    ::soffiora::testing::CaseName());

struct SkyCase {
    const char* name;
    SkyType type;
};

class SkyTypeOfSeries : public ::testing::TestWithParam<SkyCase> {};

TEST_P(SkyTypeOfSeries, FollowsTheFirstTestThatHolds) {
    EXPECT_EQ(sky_type(QString::fromUtf8(GetParam().name)), GetParam().type);
}

// Precipitation has to be tested before sunny, or "Precipitation sunny days" would count as sun.
// English and Italian names are both recognised, in upper or lower case. An unknown name gives
// none, unlike the speed classes, which have a catch-all.
INSTANTIATE_TEST_SUITE_P(Names, SkyTypeOfSeries,
                         ::testing::Values(SkyCase{"Sunny days", SkyType::sunny},
                                           SkyCase{"Giorni soleggiati", SkyType::sunny},
                                           SkyCase{"Precipitation sunny days", SkyType::precip},
                                           SkyCase{"Partly cloudy", SkyType::partly_cloudy},
                                           SkyCase{"Parzialmente nuvoloso", SkyType::partly_cloudy},
                                           SkyCase{"OVERCAST days", SkyType::overcast},
                                           SkyCase{"Cielo coperto", SkyType::overcast},
                                           SkyCase{"Fog", SkyType::none},
                                           SkyCase{"", SkyType::none}),
    ::soffiora::testing::CaseName());

// The values are weights in any unit; expected adds up to days.
struct MonthCase {
    std::array<double, 7> values;
    int days;
    RangeCounts expected;
};

class MonthNormalisation : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthNormalisation, GivesWholeDaysAddingUpToTheMonth) {
    EXPECT_EQ(normalise_month(GetParam().values, GetParam().days), GetParam().expected);
}

// Each class gets value * days / total, rounded, and the largest class takes up the difference.
// Three equal weights in 31 days give 10.33 each, rounded to 10; the missing day makes the first
// 11. Seven equal weights give 4.43, so 28 days are placed and the first class gets the other 3.
// With no weight at all there is nothing to divide by, and the whole month goes to the first
// class.
INSTANTIATE_TEST_SUITE_P(
    Months, MonthNormalisation,
    ::testing::Values(MonthCase{{1, 1, 1, 0, 0, 0, 0}, 31, {11, 10, 10, 0, 0, 0, 0}},
                      // 7.5 and 22.5 round to even.
                      MonthCase{{1, 3, 0, 0, 0, 0, 0}, 30, {8, 22, 0, 0, 0, 0, 0}},
                      // 16 + 16 is one too many: the first largest class gives it back.
                      MonthCase{{1, 1, 0, 0, 0, 0, 0}, 31, {15, 16, 0, 0, 0, 0, 0}},
                      MonthCase{{1, 1, 1, 1, 1, 1, 1}, 31, {7, 4, 4, 4, 4, 4, 4}},
                      MonthCase{{0, 0, 0, 0, 0, 0, 0}, 28, {28, 0, 0, 0, 0, 0, 0}},
                      // Any unit: percentages give the same days as days do.
                      MonthCase{{12.9, 25.8, 32.3, 19.4, 6.5, 3.2, 0}, 31, {4, 8, 10, 6, 2, 1, 0}},
                      // The largest class absorbs the difference even when it is not first.
                      MonthCase{{1, 1, 2, 0, 0, 0, 0}, 31, {8, 8, 15, 0, 0, 0, 0}}),
    ::soffiora::testing::CaseName());

// A malformed body throws from here, so the tests for failures call it inside EXPECT_THROW.
ClimateChartData chart(const char* json) {
    return parse_chart_json(QByteArray(json));
}

TEST(Distribution, SeriesFillTheirClassAndLaterOnesReplaceEarlierMonths) {
    // Two spellings name the same class. The second has one value, so it replaces January's 1 and
    // leaves February's 3 from the first, which gives 28 * 1/4 = 7 and 28 * 3/4 = 21 days. The
    // thirteenth value, 99, belongs to no month and is dropped. The last series has no data and
    // adds nothing.
    const ClimateChartData speeds = chart(R"({"series":[
        {"name":"<2 km/h","data":[1,1,null,1,1,1,1,1,1,1,1,1,99]},
        {"name":"2-5 km/h","data":[1,3,0,0,0,0]},
        {"name":"2 - 5 km/h","data":[1]},
        {"name":"ignored extra key","color":"#fff"}]})");
    const WindDistribution d = build_distribution(speeds);
    EXPECT_EQ(d[0], (RangeCounts{15, 16, 0, 0, 0, 0, 0})); // 15.5 and 15.5 both make 16
    EXPECT_EQ(d[1], (RangeCounts{7, 21, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d[2], (RangeCounts{31, 0, 0, 0, 0, 0, 0})); // null and 0: no data
    EXPECT_EQ(d[6], (RangeCounts{31, 0, 0, 0, 0, 0, 0})); // July: only the first class
    // Whatever the input, every month must add up to its length, including the months with no
    // data.
    for (std::size_t m = 0; m < 12; ++m) {
        int sum = 0;
        for (int c : d[m])
            sum += c;
        EXPECT_EQ(sum, MONTH_DAYS[m]) << m;
    }
}

TEST(Distribution, ChartsWithoutSeriesGiveCalmMonthsAndAnEmptyRose) {
    // A chart without the "series" key is valid and merely empty. A "series" of the wrong type is
    // an error, see BadChart.
    const ClimateChartData none = chart(R"({"chart":{"type":"column"}})");
    EXPECT_FALSE(none.has_series);
    const WindDistribution d = build_distribution(none);
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_EQ(d[m], (RangeCounts{MONTH_DAYS[m], 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(build_rose(none), WindRoseData{});
}

TEST(Rose, HoursRoundToEvenPerDirectionAndClass) {
    // The first index is the direction, the second the speed class. 12.5 becomes 12 and 13.5
    // becomes 14, as halves go to the even number. Null and directions past the end of a short
    // series count as 0. There are sixteen directions, so the seventeenth value is ignored.
    const WindRoseData rose = build_rose(chart(R"({"series":[
        {"name":"<2 km/h","data":[12.5,13.5,null,0.4]},
        {"name":">40 km/h","data":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]}]})"));
    EXPECT_EQ(rose[0][0], 12);
    EXPECT_EQ(rose[1][0], 14);
    EXPECT_EQ(rose[2][0], 0);
    EXPECT_EQ(rose[3][0], 0);
    EXPECT_EQ(rose[4][0], 0);
    EXPECT_EQ(rose[15][6], 16);
    EXPECT_EQ(rose[0][6], 1);
}

class BadChart : public ::testing::TestWithParam<const char*> {};

// Parsing and both builders share one block, because a case passes whichever step rejects the
// body.
TEST_P(BadChart, FailsTheFetch) {
    EXPECT_THROW(
        {
            const ClimateChartData c = parse_chart_json(QByteArray(GetParam()));
            build_distribution(c);
            build_rose(c);
        },
        OnlineError);
}

// Wrong types are refused, not converted: the text "4", a nested list and true all fail. In the
// row with two series the January weights add up to about 1e-12, so scaling the first to 31 days
// would give some 3.1e13, far past an int. 1e300 is out of range by itself.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BadChart,
    ::testing::Values(
        "not json", "[]", R"({"series":{}})", R"({"series":[3]})",
        R"({"series":[{"name":7,"data":[]}]})", R"({"series":[{"data":{}}]})",
        R"({"series":[{"name":"<2","data":["4"]}]})", R"({"series":[{"name":"<2","data":[[1]]}]})",
        R"({"series":[{"name":"<2","data":[true]}]})",
        // Counts far outside any month or year.
        R"({"series":[{"name":"<2","data":[1]},{"name":"2-5","data":[-0.999999999999]}]})",
        R"({"series":[{"name":"<2","data":[1e300]}]})"),
    ::soffiora::testing::CaseName());

// Days and hours cannot be negative: such a chart fails the fetch like any malformed one.
TEST(NegativeCounts, FailTheFetch) {
    // Each month's total is 5 - 1 = 4, which looks usable, so a check of the total alone would
    // miss the negative class. Its share would be -7.75 days in January.
    EXPECT_THROW(build_distribution(chart(R"({"series":[
        {"name":"<2 km/h","data":[5,5,5,5,5,5,5,5,5,5,5,5]},
        {"name":"2-5 km/h","data":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1]}]})")),
                 OnlineError);
    // One negative month is enough.
    EXPECT_THROW(build_distribution(chart(R"({"series":[{"name":"<2","data":[1,1,1,-2]}]})")),
                 OnlineError);
    // The rose does not scale its values, so it needs its own check for negative hours.
    EXPECT_THROW(build_rose(chart(R"({"series":[{"name":"<2 km/h","data":[3,-1]}]})")),
                 OnlineError);
    // Shares that cancel out: each count alone would fit an int, their sum would not.
    const double cancel = -1.875e7 + 0.25;
    // The seven weights add up to exactly 1. Each of the first three then scales to 2.5e7 * 31 =
    // 7.75e8 days, which fits an int, but together they make 2.325e9, which does not.
    EXPECT_THROW(normalise_month({2.5e7, 2.5e7, 2.5e7, cancel, cancel, cancel, cancel}, 31),
                 OnlineError);
    // Hours that round to zero are no negative count.
    EXPECT_EQ(build_rose(chart(R"({"series":[{"name":"<2 km/h","data":[-0.4]}]})"))[0][0], 0);
}

// Counts each below the limit but adding up past the int range still make whole months.
TEST(LargeCounts, MakeWholeMonthsAndAWholeRose) {
    // Three weights of 9e8 add up to 2.7e9, past the int range, so the total must be formed in a
    // wider type. February then gets 9.33 days per class, rounded to 9, and the first class takes
    // the missing day. April divides evenly into 10, 10, 10.
    const WindDistribution d = build_distribution(chart(R"({"series":[
        {"name":"<2 km/h","data":[9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8]},
        {"name":"2-5 km/h","data":[9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8]},
        {"name":"5-10 km/h","data":[9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8,9e8]}]})"));
    EXPECT_EQ(d[0], (RangeCounts{11, 10, 10, 0, 0, 0, 0}));
    EXPECT_EQ(d[1], (RangeCounts{10, 9, 9, 0, 0, 0, 0}));
    EXPECT_EQ(d[3], (RangeCounts{10, 10, 10, 0, 0, 0, 0}));
    const WindRoseData rose = build_rose(chart(R"({"series":[
        {"name":"<2 km/h","data":[999999999]},{"name":"2-5 km/h","data":[999999999]},
        {"name":"5-10 km/h","data":[999999999]}]})"));
    // Hours are kept as they are and not scaled to a total, so each class holds its own large
    // count.
    EXPECT_EQ(rose[0], (RangeCounts{999999999, 999999999, 999999999, 0, 0, 0, 0}));
}

TEST(Clouds, SeriesFillTheirDayTypeOverAllTwelveMonths) {
    // The name picks the day type. "Fog days" matches none and is left out, and "Precipitation
    // sunny days" goes to precipitation. Unlike the wind charts, text among the values is read as
    // 0 here and does not throw.
    const auto solar = solar_from_clouds(chart(R"({"series":[
        {"name":"Sunny days","data":[1,2,3,4,5,6,7,8,9,10,11,12]},
        {"name":"Giorni soleggiati","data":[20,"x",null]},
        {"name":"Partly cloudy days","data":[5.5]},
        {"name":"Precipitation sunny days","data":[3,3,3,3,3,3,3,3,3,3,3,3]},
        {"name":"Fog days","data":[9,9,9,9,9,9,9,9,9,9,9,9]}]})"));
    ASSERT_TRUE(solar);
    // The later sunny series replaces all twelve months; what it lacks is 0.
    EXPECT_EQ(solar->sunny, (std::array<double, 12>{20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Day counts keep their fraction, 5.5 here, and the eleven months without a value are 0.
    EXPECT_EQ(solar->partly_cloudy, (std::array<double, 12>{5.5}));
    EXPECT_EQ(solar->precip, (std::array<double, 12>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(solar->overcast, (std::array<double, 12>{}));
}

TEST(Clouds, NoUsableChartMeansTheOfflineModel) {
    // No chart at all, an empty object and an object without "series" give the same empty result,
    // so a caller has one condition to test.
    EXPECT_FALSE(solar_from_clouds(std::nullopt));
    EXPECT_FALSE(solar_from_clouds(chart("{}")));
    EXPECT_FALSE(solar_from_clouds(chart(R"({"title":"no series"})")));
    // A chart with an empty series list still counts: every day type is 0.
    const auto empty = solar_from_clouds(chart(R"({"series":[]})"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->sunny, (std::array<double, 12>{}));
}

TEST(DebugLog, EntriesArePrefixedWithTheFetchNumber) {
    EXPECT_EQ(log_line(3, QStringLiteral("Found 5 search results")),
              QStringLiteral("[3] Found 5 search results\n"));
    // The kind of error and its message share the first line, and the step that failed follows,
    // indented by four spaces. No line break ends the report, whereas log_line() adds one.
    EXPECT_EQ(failure_report({QStringLiteral("LookupError"),
                              QStringLiteral("Chart data endpoints not found in HTML"),
                              QStringLiteral("chart addresses")}),
              QStringLiteral("LookupError: Chart data endpoints not found in HTML\n"
                             "    during: chart addresses"));
}

} // namespace
