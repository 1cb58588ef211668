// The place search's pure parts: the query encoding, the answer reader, labels, records and
// the order by distance.
#include "common/case_names.h"
#include "common/test_support.h"
#include "online/search_results.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace soffiora;

namespace {

// Feeds fixed input to the functions behind the online place search and compares what comes back,
// down to the exact text. Query encoding, real numbers and unusable answers are checked from
// tables of cases. Other tests take a JSON answer through parse_search_results and on to labels
// and records, while ordering and table building start from SearchPlace values made by hand, so
// they do not depend on the parser. The tests share no state. A fixture that cannot be opened is
// recorded as a failure here, and the test goes on with empty bytes.
QByteArray fixture_bytes(const QString& name) {
    QFile file(soffiora::testing::fixture(QStringLiteral("online/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// text is decoded as UTF-8; encoded is compared byte for byte, so the hex digits must be in upper
// case.
struct EncodeCase {
    const char* text;
    const char* encoded;
};

class PercentEncoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(PercentEncoding, EncodesUtf8BytesKeepingUnreservedAndSlash) {
    EXPECT_EQ(percent_encode_query(QString::fromUtf8(GetParam().text)),
              QByteArray(GetParam().encoded));
}

// The à of Città is the two bytes C3 A0 in UTF-8 and gives %C3%A0; 東 and 京 take three bytes each.
// The percent sign has to be encoded too, as %25, or it would read as the start of an escape.
INSTANTIATE_TEST_SUITE_P(
    Queries, PercentEncoding,
    ::testing::Values(EncodeCase{"Roma", "Roma"}, EncodeCase{"San Marino", "San%20Marino"},
                      EncodeCase{"Città", "Citt%C3%A0"}, EncodeCase{"a/b", "a/b"},
                      EncodeCase{"A-z_0.9~", "A-z_0.9~"},
                      EncodeCase{"x&y=z?#+%", "x%26y%3Dz%3F%23%2B%25"},
                      EncodeCase{"Zürich 東京", "Z%C3%BCrich%20%E6%9D%B1%E4%BA%AC"}),
    ::soffiora::testing::CaseName());

TEST(SearchUrl, KeepsTheEncodedQueryAsIs) {
    const QUrl url =
        search_url(QStringLiteral("https://weather.example"), QStringLiteral("Città di Castello"));
    // toEncoded shows the bytes QUrl would send. Had the ready-made escapes been encoded a second
    // time, %20 would appear here as %2520.
    EXPECT_EQ(url.toEncoded(), QByteArray("https://weather.example/en/server/search/query3?query="
                                          "Citt%C3%A0%20di%20Castello"));
}

struct RealCase {
    double value;
    const char* text;
};

class ShortestReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(ShortestReal, WritesTheShortestFormWithAPointOrExponent) {
    EXPECT_EQ(shortest_real_text(GetParam().value), QString::fromLatin1(GetParam().text));
}

// Each text has just enough digits to read back as the same double, so 0.1 + 0.2 needs 17 of them.
// A whole number gets ".0" to stay recognisable as a real. The cases also hold the change to an
// exponent: 0.0001 is written out but 0.00001 is not, and 1e16 is past the upper limit.
INSTANTIATE_TEST_SUITE_P(Values, ShortestReal,
                         ::testing::Values(RealCase{45.0, "45.0"}, RealCase{41.9, "41.9"},
                                           RealCase{-85.16467, "-85.16467"},
                                           RealCase{0.1 + 0.2, "0.30000000000000004"},
                                           RealCase{0.0001, "0.0001"}, RealCase{0.00001, "1e-05"},
                                           RealCase{1e16, "1e+16"},
                                           RealCase{123456789.0, "123456789.0"},
                                           RealCase{-0.5, "-0.5"}),
                         ::soffiora::testing::CaseName());

TEST(SearchAnswer, ReadsPlacesWithTheirNumbersAsWritten) {
    const auto places = parse_search_results(fixture_bytes(QStringLiteral("search_roma.json")));
    ASSERT_EQ(places.size(), 4u);

    EXPECT_EQ(online_label(places[0]), QStringLiteral("Roma (Italy) [lat: 41.9, lon: 12.5]"));
    EXPECT_EQ(online_label(places[1]),
              QStringLiteral("Rome (United States) [lat: 34.257, lon: -85.16467]"));
    // An integer stays an integer and a real keeps its point.
    EXPECT_EQ(online_label(places[2]),
              QStringLiteral("Roma Capitale (Italy) [lat: 45, lon: 12.0]"));
    // No coordinates and no code: the label shows what is missing.
    EXPECT_EQ(online_label(places[3]), QStringLiteral("Romainville (France) [lat: ?, lon: ?]"));

    const LocationData roma = online_record(places[0]);
    EXPECT_EQ(roma.city, "Roma");
    EXPECT_EQ(roma.province, "Italy");
    EXPECT_EQ(roma.region, "IT");
    EXPECT_EQ(roma.source, "Meteoblue Online");
    EXPECT_EQ(roma.station, "");
    // The slug comes from the place's url, which is how the table test at the end tells two
    // records apart.
    EXPECT_EQ(roma.slug, "roma_italy_3169070");
    // Just the 1 kW yield gets a figure; the other sizes stay without a value, which is not the
    // same as zero.
    EXPECT_EQ(roma.kwh_1kw, 3000.0);
    EXPECT_FALSE(roma.kwh_2kw.has_value());
    EXPECT_FALSE(roma.kwh_3kw.has_value());
    EXPECT_EQ(roma.latitude, 41.9);
    EXPECT_EQ(roma.longitude, 12.5);

    const LocationData romainville = online_record(places[3]);
    // A missing code becomes an empty string, but a missing coordinate stays without a value,
    // since 0.0 would be a real position.
    EXPECT_EQ(romainville.region, "");
    EXPECT_FALSE(romainville.latitude.has_value());
}

TEST(SearchAnswer, LiteralTextsFollowTheirOwnPlaceEvenWithEscapesAndNesting) {
    // Keys in escaped form, nested values before the coordinates, a repeated "results" key
    // (the last one counts, as for the reader) and reals written with an exponent.
    const QByteArray body = R"({"results":[{"lat":1}],
        "res\u0075lts" : [ {"name":"A","extra":{"lat":9.5,"list":[1,{"lon":2}]},"l\u0061t":1e1,
                            "lon":-0},
                           {"name":"B \"quoted\" ]}","lat":-3.50,"lon":7} ] })";
    const auto places = parse_search_results(body);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(online_label(places[0]), QStringLiteral("A () [lat: 10.0, lon: 0]"));
    // The name holds escaped quotes and "]}", which must not end the string or the place early.
    // The brackets are empty because no country is given.
    EXPECT_EQ(online_label(places[1]), QStringLiteral("B \"quoted\" ]} () [lat: -3.5, lon: 7]"));
}

TEST(SearchAnswer, ByteOrderMarkKeepsTheNumbersAsWritten) {
    // The reader skips a leading byte-order mark; the literal texts must come through as well.
    for (const QByteArray& lead : {QByteArray("\xEF\xBB\xBF"), QByteArray("\xEF\xBB\xBF \n")}) {
        const auto places =
            parse_search_results(lead + R"({"results":[{"name":"Roma","lat":45,"lon":12.50}]})");
        ASSERT_EQ(places.size(), 1u);
        // A double cannot tell 45 from 45.0, so a label without the point shows that the written
        // form was found behind the mark.
        EXPECT_EQ(online_label(places[0]), QStringLiteral("Roma () [lat: 45, lon: 12.5]"));
    }
}

TEST(SearchAnswer, NoResultsIsAnEmptyList) {
    EXPECT_TRUE(parse_search_results(fixture_bytes(QStringLiteral("search_empty.json"))).empty());
    // A missing or null "results" counts as nothing found; an object in its place is an error, as
    // the bad bodies below show.
    EXPECT_TRUE(parse_search_results(R"({"query":"x"})").empty());
    EXPECT_TRUE(parse_search_results(R"({"results":null})").empty());
}

class BadSearchAnswer : public ::testing::TestWithParam<const char*> {};

TEST_P(BadSearchAnswer, IsAFailure) {
    EXPECT_THROW(parse_search_results(QByteArray(GetParam())), OnlineError);
}

// A coordinate given as text, "41.9", is refused and not converted. The body with \xff\xfe, which
// is not valid UTF-8, is an ordinary literal because a raw string would keep the backslashes as
// characters. The last body lacks its closing "]}".
INSTANTIATE_TEST_SUITE_P(Bodies, BadSearchAnswer,
                         ::testing::Values("<html>Service unavailable</html>", "", "[1,2]",
                                           R"({"results":{}})", R"({"results":[1]})",
                                           R"({"results":[{"name":3}]})",
                                           R"({"results":[{"name":"A","lat":"41.9","lon":12}]})",
                                           R"({"results":[{"name":"A","url":["x"]}]})",
                                           "{\"results\":[{\"name\":\"\xff\xfe\"}]}",
                                           R"({"results":[{"name":"A"})"),
                         ::soffiora::testing::CaseName());

TEST(SearchOrder, NearestFirstAndStable) {
    auto place = [](const char* name, std::optional<double> lat, std::optional<double> lon) {
        SearchPlace p;
        p.name = QString::fromLatin1(name);
        p.lat = lat;
        p.lon = lon;
        return p;
    };
    std::vector<SearchPlace> places = {place("A", 45.5, 9.5), place("NoLat", std::nullopt, 9.0),
                                       place("B", 45.1, 9.1), place("C", 44.9, 8.9),
                                       place("NoLon", 45.0, std::nullopt)};
    // This is not the straight-line distance, which would be about 0.707 degrees; the sum of the
    // squared differences, 0.25 + 0.25, gives 0.5.
    EXPECT_DOUBLE_EQ(get_dist(places[0], 45.0, 9.0), 0.5);
    // One missing coordinate is enough to make a place infinitely far, which puts it behind those
    // that have both.
    EXPECT_TRUE(std::isinf(get_dist(places[1], 45.0, 9.0)));

    // B and C lie 0.1 degrees from the centre on both axes, on opposite sides. Their tie also
    // holds in doubles, because the rounding of 45.1 mirrors that of 44.9 around 45, and 9.1 that
    // of 8.9 around 9; other numbers may not tie exactly.
    sort_by_distance(places, 45.0, 9.0);
    QStringList order;
    for (const auto& p : places)
        order << *p.name;
    // B and C are equally near: the service's order stays, as it does for the two without
    // coordinates at the end.
    EXPECT_EQ(order, (QStringList{"B", "C", "A", "NoLat", "NoLon"}));
}

TEST(SearchTable, RepeatedLabelsKeepBothEntriesAndTheLaterRecord) {
    SearchPlace first;
    first.name = QStringLiteral("Alba");
    first.country = QStringLiteral("Italy");
    first.url = QStringLiteral("first");
    SearchPlace second = first;
    second.url = QStringLiteral("second");
    const SearchTable table = build_search_table({first, second});
    EXPECT_EQ(table.labels,
              (QStringList{"Alba (Italy) [lat: ?, lon: ?]", "Alba (Italy) [lat: ?, lon: ?]"}));
    // Both places have the same label and so share one entry, in which the second record replaces
    // the first. The check on the size also guards the use of begin() below.
    ASSERT_EQ(table.table.size(), 1u);
    EXPECT_EQ(table.table.begin()->second.slug, "second");
}

} // namespace
