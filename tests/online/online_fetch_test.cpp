// The climate fetch's worker body against the fake server: the requests in order, the log,
// the data it hands back, and each way it fails.
#include "online/climate_cache.h"
#include "online/climate_fetch.h"
#include "online/fake_server.h"
#include "online/http_client.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace soffiora;
using soffiora::testing::FakeServer;

namespace {

// These paths are used for the routes, the expected request lists and the expected log lines
// alike, so a path changes in one place. kPage ends in the slug the worker has to pick out of the
// search answer: the log test expects roma_italy_3169070 as best match and then this path as the
// climate address.
const QByteArray kSearch = "/en/server/search/query3";
const QByteArray kPage = "/en/weather/forecast/modelclimate/roma_italy_3169070";
const QByteArray kSpeeds = "/en/server/bloo/modelclimate/wind_speeds";
const QByteArray kRose = "/en/server/bloo/modelclimate/wind_rose";
const QByteArray kClouds = "/en/server/bloo/modelclimate/cloud_coverage";
// What is searched is the part of the label before the bracket: this label gives query=Roma, while
// the log's opening entry prints it whole. The coordinates in the text are not what the worker
// compares with; those are passed apart as numbers.
const QString kRoma = QStringLiteral("Roma (Italy) [lat: 41.9, lon: 12.5]");

// GoogleTest builds a new fixture object for each test, so the server's request list and the log
// start empty. SetUp routes a download that succeeds from end to end, and a test then routes again
// the path it is about: the later answer for a path replaces the earlier one.
class ClimateFetch : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server address or a folder for its log.
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(folder.isValid());
        server.route_fixture(kSearch, QStringLiteral("online/search_roma.json"));
        server.route_fixture(kPage, QStringLiteral("online/modelclimate_roma.html"),
                             "text/html; charset=utf-8");
        // The worker takes the chart addresses from the page's data-url attributes, so these three
        // paths must agree with the addresses in the page fixture. Changed here alone, a chart
        // would be requested where no answer is routed.
        server.route_fixture(kSpeeds, QStringLiteral("online/chart_wind_speeds.json"));
        server.route_fixture(kRose, QStringLiteral("online/chart_wind_rose.json"));
        server.route_fixture(kClouds, QStringLiteral("online/chart_cloud_coverage.json"));
    }

    // The values are given by position, so their order must follow the fields of ClimateFetchArgs.
    // The 7 is the number that comes back as "[7]" in the log entries. Fields left out here keep
    // their defaults; tests that need a slug, a deadline, a date or a cache path set them by name
    // on the returned copy.
    ClimateFetchArgs args(const QString& label, std::optional<double> lat,
                          std::optional<double> lon, int timeout_ms = 3000) const {
        return {7, label, lat, lon, server.base_url(), timeout_ms, log_path()};
    }
    Outcome<ClimateFetchData, FetchFailure> fetch(const QString& label, std::optional<double> lat,
                                                  std::optional<double> lon,
                                                  int timeout_ms = 3000) {
        return fetch_online_wind_data(args(label, lat, lon, timeout_ms));
    }
    QString log_path() const { return folder.filePath(QStringLiteral("debug_log.txt")); }
    // A log that cannot be opened gives an empty list. Fetches append to the log, so a test with
    // several of them sees the entries of all its runs so far.
    QStringList log_lines() const {
        QFile file(log_path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The log ends in a line break, which split() turns into an empty last piece: "a\nb\n"
        // gives "a", "b" and "". That piece is dropped so that the size counts entries and
        // constLast() is the last one written.
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Paths in order of arrival, without their queries. Comparing the whole list also catches a
    // request too many, which a search for single paths would miss.
    QList<QByteArray> paths() const {
        QList<QByteArray> p;
        for (const auto& r : server.requests())
            p << r.path;
        return p;
    }

    FakeServer server;
    QTemporaryDir folder;
};

TEST_F(ClimateFetch, LoadsTheFiveAnswersInOrderAndHandsBackTheClimate) {
    const auto outcome = fetch(kRoma, 41.9, 12.5);
    // Fatal, because value() is read straight after it and a failed outcome holds an error
    // instead. The failure report is printed so that the step that broke can be seen.
    ASSERT_TRUE(outcome.ok()) << failure_report(outcome.error()).toStdString();
    const ClimateFetchData& data = outcome.value();

    EXPECT_EQ(paths(), (QList<QByteArray>{kSearch, kPage, kSpeeds, kRose, kClouds}));
    // The coordinates play no part in the search request: they come in later, when one of the
    // results is chosen.
    EXPECT_EQ(server.requests()[0].query, "query=Roma");
    // "&amp;" in the page became "&" in the request.
    EXPECT_EQ(server.requests()[2].query,
              "lat=41.90&lon=12.50&asl=20&tz=Europe%2FRome&lang=en&temp=CELSIUS&"
              "windspeed=KILOMETER_PER_HOUR");
    for (const auto& r : server.requests()) {
        EXPECT_EQ(r.header("User-Agent"), BROWSER_USER_AGENT) << r.path.toStdString();
        EXPECT_EQ(r.header("Referer"), (server.base_url() + QLatin1Char('/')).toUtf8());
    }

    // The speeds chart holds days already (January's last class is null).
    EXPECT_EQ(data.distribution[0], (RangeCounts{4, 8, 10, 6, 2, 1, 0}));
    // The index is the month, from 0 for January to 11 for December, and a row adds up to the
    // month's days: 3+7+9+6+2+1+0 is 28 here, and the rows of January and December both give 31.
    EXPECT_EQ(data.distribution[1], (RangeCounts{3, 7, 9, 6, 2, 1, 0}));
    EXPECT_EQ(data.distribution[11], (RangeCounts{5, 9, 9, 5, 2, 1, 0}));
    // Hours rounded to even: 12.5 -> 12, 13.5 -> 14, 41.4 -> 41, 101.6 -> 102.
    EXPECT_EQ(data.rose[0], (RangeCounts{12, 40, 95, 120, 35, 8, 2}));
    // The two ties pin the rounding rule together. Rounding halves up would make 13 of the 12.5 in
    // the row above, and rounding halves down would make 13 of the 13.5 here; rounding to even
    // alone gives 12 and 14.
    EXPECT_EQ(data.rose[8], (RangeCounts{14, 41, 102, 133, 41, 10, 3}));
    const auto& solar = data.solar;
    // solar may be absent, and reading through an empty optional is undefined, so this check has
    // to stop the test.
    ASSERT_TRUE(solar);
    // The sky figures stay fractions, unlike the wind counts, so they are compared as doubles
    // within a few units in the last place. Index 6 is July and index 10 November.
    EXPECT_DOUBLE_EQ(solar->sunny[6], 24.1);
    EXPECT_DOUBLE_EQ(solar->precip[10], 11.2);

    const QString base = server.base_url();
    const QString query = QStringLiteral("?lat=41.90&lon=12.50&asl=20&tz=Europe%2FRome&lang=en&"
                                         "temp=CELSIUS&windspeed=KILOMETER_PER_HOUR");
    const QStringList lines = log_lines();
    // The size is checked fatally before the entries are read by index up to 12. A missing or
    // additional entry then prints the whole log instead of a row of shifted mismatches.
    ASSERT_EQ(lines.size(), 13) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[0],
              QStringLiteral("[7] Thread started for %1 (lat=41.9, lon=12.5)").arg(kRoma));
    EXPECT_EQ(lines[1],
              QStringLiteral("[7] Search URL: %1/en/server/search/query3?query=Roma").arg(base));
    EXPECT_EQ(lines[2], QStringLiteral("[7] Found 4 search results"));
    EXPECT_EQ(lines[3], QStringLiteral("[7] Best match slug: roma_italy_3169070"));
    EXPECT_EQ(lines[4],
              QStringLiteral("[7] Climate URL: %1%2").arg(base, QString::fromLatin1(kPage)));
    // The length itself is left to the next test, so that an edited page fixture does not break
    // this list.
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("[7] Loaded HTML (len=")));
    // All three arguments go into one arg() call, which fills the places in a single pass. The
    // query holds "%2F", and a further arg() call on the finished text would take its "%2" for a
    // place to fill.
    EXPECT_EQ(lines[6], QStringLiteral("[7] Speeds API URL: %1%2%3")
                            .arg(base, QString::fromLatin1(kSpeeds), query));
    EXPECT_EQ(
        lines[7],
        QStringLiteral("[7] Rose API URL: %1%2%3").arg(base, QString::fromLatin1(kRose), query));
    // Both wind addresses are logged before either chart is loaded, while the cloud address is
    // logged after both have arrived. The order of the entries therefore differs from a plain
    // address-then-loaded pattern.
    EXPECT_EQ(lines[8], QStringLiteral("[7] Loaded Speeds JSON"));
    EXPECT_EQ(lines[9], QStringLiteral("[7] Loaded Rose JSON"));
    EXPECT_EQ(lines[10], QStringLiteral("[7] Clouds API URL: %1%2%3")
                             .arg(base, QString::fromLatin1(kClouds), query));
    EXPECT_EQ(lines[11], QStringLiteral("[7] Loaded Clouds JSON"));
    EXPECT_EQ(lines[12],
              QStringLiteral("[7] Data parsed successfully. Posting back to main thread."));
}

TEST_F(ClimateFetch, TheHtmlLengthCountsCharactersNotBytes) {
    fetch(kRoma, 41.9, 12.5);
    const QByteArray page = server.fixture_body(QStringLiteral("online/modelclimate_roma.html"));
    // toUcs4() gives one element per code point, so an accented letter of two UTF-8 bytes counts
    // as 1. QString::size() would count UTF-16 units instead, and a character outside the basic
    // plane would then count as 2.
    const auto characters = QString::fromUtf8(page).toUcs4().size();
    // If the page were plain ASCII both counts would be equal and the test could not tell them
    // apart.
    ASSERT_LT(characters, page.size()); // the page holds accented letters
    EXPECT_TRUE(log_lines().contains(QStringLiteral("[7] Loaded HTML (len=%1)").arg(characters)));
}

TEST_F(ClimateFetch, TheNearestResultIsTheOneFetched) {
    const QByteArray capitale = "/en/weather/forecast/modelclimate/roma-capitale_italy_3179412";
    // The search route from SetUp stays in place, because a route goes by path and not by query.
    // The same four results are thus offered as for Roma; the label and the coordinates are what
    // differ.
    server.route_fixture(capitale, QStringLiteral("online/modelclimate_no_clouds.html"),
                         "text/html");
    const auto outcome =
        fetch(QStringLiteral("Roma Capitale (Italy) [lat: 45, lon: 12.0]"), 45.0, 12.0);
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(server.requests()[0].query, "query=Roma%20Capitale");
    // This is the check that proves the choice. The Roma page is still routed, so a worker that
    // picked the wrong result would succeed just as well and outcome.ok() alone would not show it.
    EXPECT_EQ(server.requests()[1].path, capitale);
}

// Three cases in which the climate is still handed back with solar empty. This leniency covers a
// chart that is absent, fails to load or is not JSON; a chart that loads but holds impossible
// figures ends the fetch, as negative_sunny_days among the failure cases shows.
TEST_F(ClimateFetch, TheCloudChartIsOptional) {
    // No cloud chart on the page: nothing requested, nothing logged about it.
    server.route_fixture(kPage, QStringLiteral("online/modelclimate_no_clouds.html"), "text/html");
    auto outcome = fetch(kRoma, 41.9, 12.5);
    ASSERT_TRUE(outcome.ok());
    EXPECT_FALSE(outcome.value().solar);
    EXPECT_EQ(paths(), (QList<QByteArray>{kSearch, kPage, kSpeeds, kRose}));
    // This has to be read before the next fetch: the log is appended to, and the later runs do
    // write entries about the clouds.
    EXPECT_FALSE(log_lines().join(QLatin1Char('\n')).contains(QLatin1String("Clouds")));

    // A cloud chart that fails: logged, and the fetch goes on without it.
    server.route_fixture(kPage, QStringLiteral("online/modelclimate_roma.html"), "text/html");
    server.route(kClouds, {500, "text/plain", "error", FakeServer::Behaviour::answer});
    outcome = fetch(kRoma, 41.9, 12.5);
    ASSERT_TRUE(outcome.ok());
    EXPECT_FALSE(outcome.value().solar);
    const QStringList lines = log_lines();
    // The count covers the whole log so far, so it also confirms that the first run left no such
    // entry.
    EXPECT_TRUE(lines.filter(QStringLiteral("[7] Error loading clouds: HTTP status 500")).size() ==
                1);
    EXPECT_EQ(lines.constLast(),
              QStringLiteral("[7] Data parsed successfully. Posting back to main thread."));

    // A cloud chart that is not JSON: the same.
    server.route(kClouds, {200, "application/json", "<html>", FakeServer::Behaviour::answer});
    // The answer has status 200, so here the parsing gives up and not the request.
    outcome = fetch(kRoma, 41.9, 12.5);
    ASSERT_TRUE(outcome.ok());
    EXPECT_FALSE(outcome.value().solar);
}

// A chart with no series at all is read as calm, which is not the same as a chart with incomplete
// figures: a February of 20 days makes the fetch fail in speeds_month_too_short.
TEST_F(ClimateFetch, ChartsWithoutSeriesGiveCalmData) {
    server.route_fixture(kSpeeds, QStringLiteral("online/chart_no_series.json"));
    server.route_fixture(kRose, QStringLiteral("online/chart_no_series.json"));
    const auto outcome = fetch(kRoma, 41.9, 12.5);
    ASSERT_TRUE(outcome.ok());
    const auto& data = outcome.value();
    // The days that no class accounts for go into the lowest one, so January is {31, 0, 0, 0, 0,
    // 0, 0} and the month still adds up. The rose gets no such filling and stays equal to a fresh
    // WindRoseData.
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_EQ(data.distribution[m], (RangeCounts{MONTH_DAYS[m], 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.rose, WindRoseData{});
}

// One way for the fetch to fail. arrange runs after SetUp, so a case starts from a download that
// works and breaks a single step of it.
struct FailureCase {
    // Also the last part of the GoogleTest name, so it must be unique in the list and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(FakeServer&)> arrange;
    const char* message_part;       // in the log's ERROR entry
    QList<QByteArray> paths_wanted; // requests that must have been sent, in order
};

// The fixture comes from ClimateFetch and the parameter from WithParamInterface. TestWithParam
// would bring in a second ::testing::Test base and make the class ambiguous.
class ClimateFetchFailure : public ClimateFetch,
                            public ::testing::WithParamInterface<FailureCase> {};

// A complete answer with status 200, so that a failure must come from what the body says.
FakeServer::Response json(const QByteArray& body) {
    return {200, "application/json", body, FakeServer::Behaviour::answer};
}

TEST_P(ClimateFetchFailure, EndsInOneErrorEntryAndNoData) {
    GetParam().arrange(server);
    // Short only where the time-out is the point: a loaded machine may take longer to answer.
    const bool times_out = std::string(GetParam().name) == "page_time_out";
    const auto outcome = fetch(kRoma, 41.9, 12.5, times_out ? 400 : 3000);
    ASSERT_TRUE(!outcome.ok());
    // The exact list shows where the fetch stopped: nothing may be requested after the step that
    // failed.
    EXPECT_EQ(paths(), GetParam().paths_wanted);

    // The log is read as raw text instead of through log_lines(), because the error entry spans
    // several lines and would be split up.
    const QString log = QString::fromUtf8([&] {
        QFile f(log_path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    const qsizetype error_at = log.indexOf(QLatin1String("[7] ERROR: "));
    ASSERT_GE(error_at, 0) << log.toStdString();
    // Everything from the marker to the end counts as the entry, since the fetch ends with it.
    const QString report = log.mid(error_at);
    EXPECT_TRUE(report.contains(QLatin1String(GetParam().message_part))) << report.toStdString();
    EXPECT_GE(report.count(QLatin1Char('\n')), 2); // several lines, one entry
    EXPECT_FALSE(log.contains(QLatin1String("Posting back")));
}

// The cases follow the course of a fetch, and paths_wanted grows with it. A chart that cannot be
// downloaded stops the fetch at once, while wrong chart contents are found after all five answers
// are in; that is why a bad speeds or rose chart still expects the cloud request.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClimateFetchFailure,
    ::testing::Values(
        FailureCase{"no_result",
                    [](FakeServer& s) {
                        s.route_fixture(kSearch, QStringLiteral("online/search_empty.json"));
                    },
                    "City not found on Meteoblue search",
                    {kSearch}},
        FailureCase{"search_error",
                    [](FakeServer& s) {
                        s.route(kSearch, {503, "text/html", "down", FakeServer::Behaviour::answer});
                    },
                    "HTTP status 503",
                    {kSearch}},
        FailureCase{"search_not_json",
                    [](FakeServer& s) { s.route(kSearch, json("<html>busy</html>")); },
                    "not JSON",
                    {kSearch}},
        FailureCase{"no_slug",
                    [](FakeServer& s) {
                        // The result matches by name and place but has no url field, so there is
                        // nothing to build the page address from.
                        s.route(kSearch,
                                json(R"({"results":[{"name":"Roma","lat":41.9,"lon":12.5}]})"));
                    },
                    "No URL slug for matching city",
                    {kSearch}},
        FailureCase{"climbing_slug",
                    [](FakeServer& s) {
                        // In JSON "\/" stands for a plain slash, so the slug reads ../../admin, as
                        // in the message. It is refused before an address is built from it: the
                        // search remains the one request.
                        s.route(kSearch, json(R"({"results":[{"name":"Roma","lat":41.9,)"
                                              R"("lon":12.5,"url":"..\/..\/admin"}]})"));
                    },
                    "slug is not a path on the weather site: ../../admin",
                    {kSearch}},
        FailureCase{"query_slug",
                    [](FakeServer& s) {
                        // A question mark would end the path and begin a query, so the address
                        // would no longer be that of a climate page.
                        s.route(kSearch, json(R"({"results":[{"name":"Roma","lat":41.9,)"
                                              R"("lon":12.5,"url":"x?redirect=evil"}]})"));
                    },
                    "slug is not a path",
                    {kSearch}},
        FailureCase{"page_time_out",
                    [](FakeServer& s) {
                        s.route(kPage, {200, "text/html", "", FakeServer::Behaviour::hang});
                    },
                    "no answer within",
                    {kSearch, kPage}},
        FailureCase{"page_not_utf8",
                    [](FakeServer& s) {
                        // The byte e0 is "à" in Latin-1, but in UTF-8 it opens a sequence of three
                        // bytes. The "<" that follows cannot continue it, so decoding has to fail.
                        s.route(kPage, {200, "text/html", "<html>citt\xe0</html>",
                                        FakeServer::Behaviour::answer});
                    },
                    "not UTF-8",
                    {kSearch, kPage}},
        FailureCase{"no_rose_chart",
                    [](FakeServer& s) {
                        // Both wind charts are required: without the rose the fetch ends before
                        // the speeds are requested, although their address is there.
                        s.route_fixture(kPage, QStringLiteral("online/modelclimate_no_rose.html"),
                                        "text/html");
                    },
                    "Chart data endpoints not found in HTML",
                    {kSearch, kPage}},
        FailureCase{"relative_chart_address",
                    [](FakeServer& s) {
                        // Both charts are found here, so the failure is about their addresses,
                        // which have neither scheme nor host. The two elements share one id; the
                        // end of the address tells them apart.
                        s.route(kPage, {200, "text/html",
                                        R"(<div id="blooimage" data-url="/c/wind_speeds">)"
                                        R"(<div id="blooimage" data-url="/c/wind_rose">)",
                                        FakeServer::Behaviour::answer});
                    },
                    "chart data address is not a web address with a host",
                    {kSearch, kPage}},
        FailureCase{"speeds_cut_short",
                    [](FakeServer& s) {
                        // The body is a good chart that breaks off on the way, so the error is
                        // that of the transfer and not of the JSON.
                        s.route(kSpeeds,
                                {200, "application/json",
                                 s.fixture_body(QStringLiteral("online/chart_wind_speeds.json")),
                                 FakeServer::Behaviour::truncate});
                    },
                    "NetworkError",
                    {kSearch, kPage, kSpeeds}},
        FailureCase{"rose_text_value",
                    [](FakeServer& s) {
                        // The value is the text "12" and not the number 12; it is refused instead
                        // of converted.
                        s.route(kRose, json(R"({"series":[{"name":"<2 km\/h","data":["12"]}]})"));
                    },
                    "not a number",
                    {kSearch, kPage, kSpeeds, kRose, kClouds}},
        // Numbers that cannot be a place's climate: a failed download like any other.
        FailureCase{"speeds_huge_class",
                    [](FakeServer& s) {
                        // 1e308 is a finite double and passes as a JSON number, but no int can
                        // hold it. Converting it would be undefined behaviour, so it must be
                        // refused before it becomes a count.
                        s.route(kSpeeds, json(R"({"series":[{"name":"<2","data":[1e308]}]})"));
                    },
                    "unusable chart data: wind speeds: 1e+308 days in a class of month 1",
                    {kSearch, kPage, kSpeeds, kRose, kClouds}},
        FailureCase{"speeds_month_too_short",
                    [](FakeServer& s) {
                        // January's 31 days pass and February's 20 do not, so the message names
                        // month 2.
                        s.route(kSpeeds, json(R"({"series":[{"name":"<2","data":[31,20]}]})"));
                    },
                    "month 2 has 20 days in all classes",
                    {kSearch, kPage, kSpeeds, kRose, kClouds}},
        FailureCase{"rose_negative",
                    [](FakeServer& s) {
                        // The sign is judged on the figure as received: -0.4 rounded first would
                        // become 0 and go unnoticed.
                        s.route(kRose, json(R"({"series":[{"name":"<2","data":[5,-0.4]}]})"));
                    },
                    "wind rose: -0.4 hours",
                    {kSearch, kPage, kSpeeds, kRose, kClouds}},
        FailureCase{"negative_sunny_days",
                    [](FakeServer& s) {
                        s.route(kClouds, json(R"({"series":[{"name":"Sunny days","data":[-40]}]})"));
                    },
                    "cloud cover: -40 sunny days in month 1",
                    {kSearch, kPage, kSpeeds, kRose, kClouds}},
        FailureCase{"huge_sunny_days",
                    [](FakeServer& s) {
                        // The single sunny day of month 1 passes, since the error names month 2.
                        // Unlike the wind classes, the sky figures need not fill the month.
                        s.route(kClouds,
                                json(R"({"series":[{"name":"Sunny days","data":[1,1e308]}]})"));
                    },
                    "cloud cover: 1e+308 sunny days in month 2",
                    {kSearch, kPage, kSpeeds, kRose, kClouds}},
        FailureCase{"sky_longer_than_the_month",
                    [](FakeServer& s) {
                        // Either figure is possible alone; their sum of 40 is more than January's
                        // 31 days.
                        s.route(kClouds, json(R"({"series":[{"name":"Sunny days","data":[20]},)"
                                              R"({"name":"Overcast days","data":[20]}]})"));
                    },
                    "40 sunny, partly cloudy and overcast days in month 1",
                    {kSearch, kPage, kSpeeds, kRose, kClouds}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClimateFetch, AbsurdFiguresAreUnusableDataNotAnUnreachableSite) {
    server.route(kClouds, json(R"({"series":[{"name":"Sunny days","data":[-40]}]})"));
    const auto absurd = fetch(kRoma, 41.9, 12.5);
    ASSERT_FALSE(absurd.ok());
    EXPECT_TRUE(absurd.error().unusable());
    // The cloud chart with -40 days is still routed, but the fetch now ends at the page and does
    // not reach it, so the second error is about the server alone.
    server.route(kPage, {503, "text/html", "", FakeServer::Behaviour::answer});
    const auto down = fetch(kRoma, 41.9, 12.5);
    ASSERT_FALSE(down.ok());
    EXPECT_FALSE(down.error().unusable());
}

TEST_F(ClimateFetch, ATricklingAnswerEndsAtTheRequestsDeadline) {
    // A byte every 100 ms never trips the 3 s silence time-out; the deadline ends it.
    server.route(kPage, {200, "text/html", QByteArray(1000, 'x'), FakeServer::Behaviour::trickle,
                         0, 100});
    ClimateFetchArgs a = args(kRoma, 41.9, 12.5);
    // At 100 ms a byte the 1000 bytes would take 100 s, so the answer cannot be whole by this
    // time.
    a.deadline_ms = 700;
    QElapsedTimer clock;
    clock.start();
    const auto outcome = fetch_online_wind_data(a);
    // The limit lies below the 3000 ms silence time-out, so passing it means that the deadline of
    // 700 ms ended the wait.
    EXPECT_LT(clock.elapsed(), 2500);
    ASSERT_FALSE(outcome.ok());
    EXPECT_TRUE(outcome.error().message.contains(QLatin1String("no whole answer within 0.7 s")))
        << outcome.error().message.toStdString();
}

TEST_F(ClimateFetch, ASlugFromTheSearchSkipsTheSearch) {
    ClimateFetchArgs a = args(kRoma, 41.9, 12.5);
    a.slug = QStringLiteral("roma_italy_3169070");
    ASSERT_TRUE(fetch_online_wind_data(a).ok());
    EXPECT_EQ(paths(), (QList<QByteArray>{kPage, kSpeeds, kRose, kClouds}));
    EXPECT_TRUE(log_lines().contains(
        QStringLiteral("[7] Slug from the place search: roma_italy_3169070")));
    // A slug that would leave the climate pages is refused all the same.
    server.clear_requests();
    // The same check as for a slug out of the search answer applies, and before anything is sent.
    // The list had to be cleared first, as it still held the four requests of the good fetch.
    a.slug = QStringLiteral("../../admin");
    EXPECT_FALSE(fetch_online_wind_data(a).ok());
    EXPECT_TRUE(server.requests().isEmpty());
}

// The cache folder: a place downloaded before is read back with its date, without a request.
class ClimateCache : public ClimateFetch {
protected:
    // The date is passed in, so a test can let days go by without waiting. It is not part of the
    // place key, so calls for different days reach the same file; the server address, the label
    // and the coordinates are.
    ClimateFetchArgs cached_args(const QDate& today) const {
        ClimateFetchArgs a = args(kRoma, 41.9, 12.5);
        a.today = today;
        a.cache_path = climate_cache_path(
            folder.path(), climate_place_key(a.base_url, a.city_label, a.lat, a.lon));
        return a;
    }
    const QDate day{2026, 11, 30};
};

TEST_F(ClimateCache, ADownloadIsKeptWithItsDateAndReadBackWithoutARequest) {
    const auto first = fetch_or_reuse_climate(cached_args(day));
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value().downloaded, day);
    EXPECT_EQ(server.requests().size(), 5);
    ASSERT_TRUE(QFile::exists(cached_args(day).cache_path));
    EXPECT_TRUE(cached_args(day).cache_path.contains(QLatin1String("/Climate/")));

    // 29 days later: the kept climate, dated as downloaded, and nothing sent.
    server.clear_requests();
    // Together with the call for day 30 below this marks the limit: an entry 29 days old is
    // reused, one of 30 days is not.
    const auto later = fetch_or_reuse_climate(cached_args(day.addDays(29)));
    ASSERT_TRUE(later.ok());
    EXPECT_TRUE(server.requests().isEmpty());
    // Reading must not renew the date, or an entry used often enough would not expire.
    EXPECT_EQ(later.value().downloaded, day);
    EXPECT_EQ(later.value().distribution, first.value().distribution);
    EXPECT_EQ(later.value().rose, first.value().rose);
    ASSERT_TRUE(later.value().solar);
    // Compared without a tolerance, so the figures must come through the file's text with no digit
    // lost.
    EXPECT_EQ(later.value().solar->sunny, first.value().solar->sunny);
    EXPECT_EQ(later.value().solar->precip, first.value().solar->precip);
    EXPECT_TRUE(log_lines().contains(
        QStringLiteral("[7] Climate from the cache, downloaded on 2026-11-30")));

    // 30 days later: downloaded again, and the file now holds the new date.
    const auto expired = fetch_or_reuse_climate(cached_args(day.addDays(30)));
    ASSERT_TRUE(expired.ok());
    // The list was cleared before the reuse, which sent nothing, so these five belong to the
    // renewed download.
    EXPECT_EQ(server.requests().size(), 5);
    EXPECT_EQ(expired.value().downloaded, day.addDays(30));
    server.clear_requests();
    // One day after the renewal the entry is reused. Counted from the first download it would be
    // 31 days old and be fetched again.
    EXPECT_EQ(fetch_or_reuse_climate(cached_args(day.addDays(31))).value().downloaded,
              day.addDays(30));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ClimateCache, ADamagedEntryIsRemovedAndDownloadedAgain) {
    const ClimateFetchArgs a = cached_args(day);
    ASSERT_TRUE(fetch_or_reuse_climate(a).ok());
    QFile file(a.cache_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    // Four kinds of damage, each made from the good bytes. In the second January's last class
    // becomes 9, and 4+8+10+6+2+1+9 is 40 days instead of 31.
    const QByteArray damaged[] = {
        good.left(good.size() / 2),                               // cut short
        QByteArray(good).replace("[4,8,10,6,2,1,0]", "[4,8,10,6,2,1,9]"), // a month too long
        QByteArray(good).replace("\"sunny\":[10.2", "\"sunny\":[-40"),  // senseless days
        QByteArray(good).replace("2026-11-30", "30/11/2026"),             // no date
    };
    for (const QByteArray& bytes : damaged) {
        // replace() leaves the bytes alone when its pattern is not found. This check fails if the
        // file's format changes and an entry is no longer damaged at all.
        ASSERT_NE(bytes, good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        server.clear_requests();
        const auto outcome = fetch_or_reuse_climate(a);
        ASSERT_TRUE(outcome.ok());
        // Five requests mean a full download, so nothing of the damaged entry was used. That
        // download stores a good file again, which the next round overwrites.
        EXPECT_EQ(server.requests().size(), 5) << bytes.toStdString();
        EXPECT_EQ(outcome.value().distribution[0], (RangeCounts{4, 8, 10, 6, 2, 1, 0}));
    }
    EXPECT_EQ(log_lines().filter(QStringLiteral("Cached climate removed, unusable")).size(), 4);
    // The entry of another place (another key in the file) is not this place's climate.
    EXPECT_FALSE(climate_from_json(good, QStringLiteral("another place")).ok());
}

// The label's text still names a latitude and a longitude, but they are not read from it. The
// search is sent, and the fetch fails when there is nothing to compare its results with.
TEST_F(ClimateFetch, APlaceWithoutCoordinatesFailsOnceAResultHasThem) {
    const auto outcome = fetch(kRoma, std::nullopt, std::nullopt);
    ASSERT_TRUE(!outcome.ok());
    EXPECT_EQ(paths(), (QList<QByteArray>{kSearch}));
    EXPECT_TRUE(log_lines().constFirst().endsWith(QLatin1String("(lat=None, lon=None)")));
}

} // namespace
