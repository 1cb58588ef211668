// The Estimator on its own, with a Session and the fake weather site, without the window: what
// it emits for an offline estimate, a downloaded one, the fall-back after a failed download and
// a download made stale by a newer estimate.
#include "common/closed_endpoints.h"
#include "common/test_support.h"
#include "estimate/estimate.h"
#include "estimate/estimate_rules.h"
#include "estimate/estimator.h"
#include "online/climate_fetch.h"
#include "online/climate_source.h"
#include "online/endpoints.h"
#include "online/fake_server.h"
#include "online/online_services.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace soffiora {
namespace {

using testing::FakeServer;

const QByteArray SEARCH_PATH = "/en/server/search/query3";
// The last part of this path is the place's slug. One test below stores the same slug in the
// record to skip the search.
const QByteArray ROMA_PAGE = "/en/weather/forecast/modelclimate/roma_italy_3169070";
// The label is also the key of the place in the session's online locations, so it must match the
// text set as location exactly.
const QString ROMA_LABEL = QStringLiteral("Roma (Italy) [lat: 41.9, lon: 12.5]");

LocationRecord table_place() {
    LocationRecord r;
    r.city = "Alba";
    r.province = "CN";
    r.region = "Piemonte";
    r.station = "Alba Est";
    r.kwh_1kw = 3000;
    r.latitude = 44.71;
    r.longitude = 8.05;
    return r;
}

// The slug stays unset, so a download for this record has to search for the place first. That
// makes five requests instead of four.
LocationRecord online_place() {
    LocationRecord r;
    r.city = "Roma";
    r.province = "Italy";
    r.region = ""; // no country code: no flag is asked for
    r.kwh_1kw = 3000;
    r.latitude = 41.9;
    r.longitude = 12.5;
    return r;
}

// Everything the Estimator says, in order.
struct Heard {
    // Holds "loading", "result", "failed", "fallback" and "unusable" in order of arrival. Decided
    // sources and located places are kept in their own lists, so they do not appear in this
    // sequence.
    std::vector<QString> events;
    std::vector<ReportData> results;
    std::vector<Problem> failures;
    // True stands for the online climate, false for the offline model.
    std::vector<bool> sources;
    std::vector<QString> located; // the names of the located places
};

// Records everything an Estimator says into `heard`.
void listen(Estimator& estimator, Heard& heard) {
    // The lambdas keep a reference to `heard`, so it must stay at the same address for as long as
    // signals can arrive. The estimator is also the context object, so the connections end with
    // it.
    QObject::connect(&estimator, &Estimator::loading, &estimator,
                     [&heard] { heard.events.push_back(QStringLiteral("loading")); });
    QObject::connect(&estimator, &Estimator::result_ready, &estimator,
                     [&heard](const ReportData& r) {
                         heard.events.push_back(QStringLiteral("result"));
                         heard.results.push_back(r);
                     });
    QObject::connect(&estimator, &Estimator::failed, &estimator, [&heard](Problem p) {
        heard.events.push_back(QStringLiteral("failed"));
        heard.failures.push_back(p);
    });
    QObject::connect(&estimator, &Estimator::data_source_decided, &estimator,
                     [&heard](DataSource source) {
                         heard.sources.push_back(source == DataSource::online_climate);
                     });
    // One signal covers both kinds of failed download. The flag becomes the event's name, so a
    // test can tell figures that could not be used from a download that did not succeed.
    QObject::connect(&estimator, &Estimator::online_fetch_failed, &estimator,
                     [&heard](bool unusable) {
                         heard.events.push_back(unusable ? QStringLiteral("unusable")
                                                         : QStringLiteral("fallback"));
                     });
    QObject::connect(&estimator, &Estimator::place_located, &estimator,
                     [&heard](const QString&, std::optional<double>, std::optional<double>,
                              const QString& name) { heard.located.push_back(name); });
}

// The quantity stays text because check_inputs() judges it. A bad quantity thus reaches the
// Estimator as checked inputs that carry a problem, and it is calculate() that reports it.
CheckedInputs inputs(int kw, const QString& quantity, bool online_data) {
    return check_inputs(kw, quantity,
                        online_data ? DataSource::online_climate : DataSource::offline_model);
}

class EstimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Each test works in a temporary folder of its own, so files written by one cannot be
        // found as a kept climate by another.
        set_working_folder(folder.path());
        ASSERT_TRUE(server.start());
        // The server must already be running here, since its base URL is read to build the
        // endpoints. They are set before a test can start a download.
        Endpoints endpoints = testing::closed_endpoints(server.base_url());
        // Short enough for a test to end if a page never answers, and well above the delays of 300
        // and 400 ms used below, so a late page is still a successful one.
        endpoints.meteoblue_timeout_ms = 3000;
        services.set_endpoints(endpoints);
        // These five routes answer one complete download: the search, the climate page and three
        // charts. A test that needs another answer replaces a single route afterwards.
        server.route_fixture(SEARCH_PATH, QStringLiteral("online/search_roma.json"));
        server.route_fixture(ROMA_PAGE, QStringLiteral("online/modelclimate_roma.html"),
                             "text/html; charset=utf-8");
        server.route_fixture("/en/server/bloo/modelclimate/wind_speeds",
                             QStringLiteral("online/chart_wind_speeds.json"));
        server.route_fixture("/en/server/bloo/modelclimate/wind_rose",
                             QStringLiteral("online/chart_wind_rose.json"));
        server.route_fixture("/en/server/bloo/modelclimate/cloud_coverage",
                             QStringLiteral("online/chart_cloud_coverage.json"));

        session.locations.insert_or_assign("Alba (CN)", table_place());
        session.online_locations.insert_or_assign(ROMA_LABEL.toStdString(), online_place());
        // Connected last, so `heard` holds only what the test itself sets off.
        listen(estimator, heard);
    }
    // Runs before the fixture's members are destroyed, so the working folder no longer points at
    // the temporary one when that is deleted.
    void TearDown() override { set_working_folder(QString()); }

    // Puts place and inputs in position first, because calculate() works on what the session and
    // the Estimator hold at that moment. Inside this fixture the name hides the free function
    // estimate(), so a test here cannot call that one unqualified.
    void estimate(const QString& place, bool online_places, bool online_data = false,
                  const QString& quantity = QStringLiteral("1")) {
        session.selected_country.set(online_places ? Country::online : Country::italy);
        session.location.set(place);
        estimator.set_inputs(inputs(2, quantity, online_data));
        estimator.calculate();
    }
    // Waits until every worker has ended and its posted step has run.
    bool settle() {
        // A worker that has ended may have posted a step that starts the next one. So a count of
        // zero is believed only if it is still zero after the events have run; otherwise another
        // round begins. The limit of 100 rounds keeps an endless chain from blocking the test.
        for (int round = 0; round < 100; ++round) {
            if (!testing::wait_until([this] { return services.running() == 0; }, 10000))
                return false;
            QCoreApplication::processEvents();
            if (services.running() == 0)
                return true;
        }
        return false;
    }

    // The order of these members matters: each one refers only to those above it, and destruction
    // runs upwards from the bottom. The estimator therefore goes before the site and the session,
    // and the site before the services it uses.
    QTemporaryDir folder;
    FakeServer server;
    Session session;
    OnlineServices services;
    WeatherSiteClimate site{services};
    Estimator estimator{session, site};
    Heard heard;
};

TEST_F(EstimatorTest, AnOfflineEstimateIsReadyAtOnceWithTheWindowsFiguresAndTexts) {
    estimate(QStringLiteral("Alba (CN)"), false, false, QStringLiteral("2"));
    // The result is already here when calculate() returns, without the event loop and without a
    // "loading" before it.
    ASSERT_EQ(heard.events, std::vector<QString>{QStringLiteral("result")});
    const ReportData& r = heard.results[0];
    const ReportData expected = offline_estimate("Alba (CN)", table_place(), 2, 2);
    EXPECT_EQ(r.source, DataSource::offline_model);
    EXPECT_EQ(r.result, expected.result);
    EXPECT_EQ(r.details, expected.details);
    EXPECT_EQ(r.pv_result, expected.pv_result);
    EXPECT_EQ(r.distribution, expected.distribution);
    EXPECT_TRUE(r.details.endsWith(QStringLiteral(" - centralina: Alba Est")));
    ASSERT_TRUE(estimator.current_result());
    EXPECT_EQ(estimator.current_result()->result, r.result);
    // The place is reported by its city, not by the label with the province.
    EXPECT_EQ(heard.located, std::vector<QString>{QStringLiteral("Alba")});
    EXPECT_FALSE(estimator.pending_fetch());
    EXPECT_EQ(services.running(), 0); // no request at all
}

TEST_F(EstimatorTest, InputItCannotUseFailsWithTheCalculationsMessage) {
    struct Case {
        const char* name;
        QString place;
        bool online_places;
        QString quantity;
        Problem problem;
    };
    // The huge quantity has 23 digits, beyond any 64-bit integer, and has its own problem apart
    // from zero. In the last case Alba is in the table, but with the online country chosen only
    // the online places count, so it is not found.
    const Case cases[] = {
        {"zero quantity", QStringLiteral("Alba (CN)"), false, QStringLiteral("0"),
         Problem::bad_quantity},
        {"huge quantity", QStringLiteral("Alba (CN)"), false,
         QStringLiteral("99999999999999999999999"), Problem::quantity_too_large},
        {"unknown place", QStringLiteral("Nessuno (XX)"), false, QStringLiteral("1"),
         Problem::invalid_place},
        {"no online place", QStringLiteral("Alba (CN)"), true, QStringLiteral("1"),
         Problem::no_online_place},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the lists but leaves the object in place, so the connections made in SetUp() go
        // on filling it.
        heard = {};
        estimate(c.place, c.online_places, false, c.quantity);
        ASSERT_EQ(heard.failures, std::vector<Problem>{c.problem});
        EXPECT_TRUE(heard.results.empty());
        EXPECT_FALSE(estimator.current_result());
    }
    heard = {};
    // The same place is valid while the table has entries. With an empty table the answer is that
    // there is no data, not that the place is wrong.
    session.locations.clear();
    estimate(QStringLiteral("Alba (CN)"), false);
    EXPECT_EQ(heard.failures, std::vector<Problem>{Problem::no_data});
}

TEST_F(EstimatorTest, AnOnlinePlaceLoadsThenShowsTheDownloadedClimate) {
    estimate(ROMA_LABEL, true);
    // No event has been processed yet, so even a fast answer from the server cannot show up here.
    EXPECT_EQ(heard.events, std::vector<QString>{QStringLiteral("loading")});
    // The inputs asked for the offline model. An online place overrides that, and the Estimator
    // announces the source it has taken.
    EXPECT_EQ(heard.sources, std::vector<bool>{true});
    ASSERT_TRUE(estimator.pending_fetch());
    // The number kept by the Estimator is the one of the running download; answers are matched by
    // it.
    EXPECT_EQ(*estimator.pending_fetch(), services.current_fetch());
    EXPECT_FALSE(estimator.current_result());

    ASSERT_TRUE(settle());
    ASSERT_EQ(heard.events,
              (std::vector<QString>{QStringLiteral("loading"), QStringLiteral("result")}));
    const ReportData& r = heard.results[0];
    EXPECT_EQ(r.source, DataSource::online_climate);
    EXPECT_EQ(r.download_date, QDate::currentDate());
    EXPECT_EQ(r.city, QStringLiteral("Roma"));
    // Without a country code the country names the region.
    EXPECT_TRUE(r.details.startsWith(QStringLiteral("Italy - produzione singola turbina 2 kW: ")));
    EXPECT_TRUE(r.details.endsWith(QStringLiteral(" (Online Meteoblue)")));
    EXPECT_TRUE(r.result.startsWith(QStringLiteral("Produzione da tabella Meteoblue: ")));
    // Recomputed from the report's own distribution, so table and production figure must belong
    // together whatever the fixture contains.
    EXPECT_EQ(r.single_turbine, calculate_production_from_distribution(r.distribution, 2));
}

TEST_F(EstimatorTest, AFailedDownloadFallsBackToTheOfflineModelAfterTheWarning) {
    // Replaces the page's route from SetUp(). The search still succeeds, so the download fails at
    // its second request.
    server.route(ROMA_PAGE, {503, "text/html", "busy", FakeServer::Behaviour::answer});
    // What the window's warning sees: no result yet, the source already offline.
    bool result_before_warning = true;
    // The flag starts as true and the lambda must set it to false, so the check below also proves
    // that the warning was sent. It looks at the Estimator during the signal, before the offline
    // result is stored.
    QObject::connect(&estimator, &Estimator::online_fetch_failed, &estimator,
                     [&] { result_before_warning = estimator.current_result().has_value(); });
    estimate(ROMA_LABEL, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(heard.events,
              (std::vector<QString>{QStringLiteral("loading"), QStringLiteral("fallback"),
                                    QStringLiteral("result")}));
    EXPECT_FALSE(result_before_warning);
    // First the online source for the place, then the offline one once the download has failed, so
    // a listener can follow the change.
    EXPECT_EQ(heard.sources, (std::vector<bool>{true, false}));
    ASSERT_EQ(heard.results.size(), 1u);
    const ReportData& r = heard.results[0];
    EXPECT_EQ(r.source, DataSource::offline_model);
    // The offline refresh of a place that is not in the table, with 3000 kWh at 1 kW.
    EXPECT_EQ(r.result, QStringLiteral("Produzione da tabella stime: 3.340 kWh/anno\n"
                                       "Coefficiente di correzione: 70%\n"
                                       "Produzione attesa: 2.338 kWh/anno"));
    // Its details name the place's country (no code: the country's name), as a download would.
    EXPECT_EQ(r.details, QStringLiteral("Italy - produzione singola turbina 2 kW: 3.340 kWh/anno"));
    EXPECT_FALSE(estimator.pending_fetch());
}

TEST_F(EstimatorTest, ANewerEstimateMakesARunningDownloadStale) {
    // The download answers late; meanwhile an offline estimate is asked for and shown.
    server.route(ROMA_PAGE, {200, "text/html",
                             server.fixture_body(QStringLiteral("online/modelclimate_roma.html")),
                             FakeServer::Behaviour::answer, 400});
    // The page is held back for 400 ms, so this download is still running when the next line asks
    // for Alba.
    estimate(ROMA_LABEL, true);
    // Kept because the number is needed again below, when the download is no longer the awaited
    // one.
    const int first = services.current_fetch();
    estimate(QStringLiteral("Alba (CN)"), false);
    ASSERT_TRUE(settle());
    // The late download changed nothing: the offline result stands.
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].source, DataSource::offline_model);
    // Checks the stored result as well as the signals: a late answer could replace it without a
    // second "result".
    EXPECT_EQ(estimator.current_result()->label, QStringLiteral("Alba (CN)"));

    // A result or a failure handed in for an older number is ignored too.
    estimator._apply_online_wind_data(first, ROMA_LABEL, ClimateFetchData{});
    // Both steps are called directly with the old number, because a cancelled download may never
    // deliver them by itself. The number must be compared before anything is stored or emitted.
    estimator._handle_online_fetch_failure(first, ROMA_LABEL);
    EXPECT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), QStringLiteral("fallback")), 0);
}

TEST_F(EstimatorTest, ATablePlaceWithTheOnlineSourceDownloadsAndUsesItsOwnRegion) {
    // A place of the table, but with the online source chosen in the inputs.
    estimate(QStringLiteral("Alba (CN)"), false, true);
    EXPECT_EQ(heard.events, std::vector<QString>{QStringLiteral("loading")});
    EXPECT_TRUE(heard.sources.empty()); // the user's own choice, not the Estimator's
    ASSERT_TRUE(settle());
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_TRUE(heard.results[0].details.startsWith(
        QStringLiteral("Piemonte - produzione singola turbina 2 kW: ")));
    // The search is asked for the city alone, without the province of the label "Alba (CN)".
    EXPECT_EQ(server.requests()[0].query, "query=Alba");
}

TEST_F(EstimatorTest, APlacesClimateIsDownloadedOnceWhateverTheTurbineOrQuantity) {
    estimate(ROMA_LABEL, true);
    ASSERT_TRUE(settle());
    // Search, climate page, wind speeds, wind rose and cloud coverage. The same count further down
    // shows that nothing more was sent.
    ASSERT_EQ(server.requests().size(), 5);
    // A copy, not a reference: the next step clears the list that holds it.
    const ReportData first = heard.results.at(0);

    // Another size, another quantity, the same place again: shown at once, nothing sent.
    heard = {};
    session.location.set(ROMA_LABEL);
    estimator.set_inputs(inputs(3, QStringLiteral("4"), false));
    estimator.calculate();
    // No "loading" comes first, because the climate already downloaded answers within calculate().
    ASSERT_EQ(heard.events, std::vector<QString>{QStringLiteral("result")});
    EXPECT_EQ(services.running(), 0);
    EXPECT_EQ(server.requests().size(), 5);
    const ReportData& again = heard.results[0];
    EXPECT_EQ(again.source, DataSource::online_climate);
    EXPECT_EQ(again.distribution, first.distribution);
    EXPECT_EQ(again.download_date, QDate::currentDate());
    // The distribution is the one from the first estimate, but production is worked out anew for 3
    // kW. What is kept is the climate, not the finished report.
    EXPECT_EQ(again.single_turbine, calculate_production_from_distribution(first.distribution, 3));
    EXPECT_EQ(again.quantity, 4);
}

TEST_F(EstimatorTest, EstimatesAskedWhileTheDownloadRunsWaitForItInsteadOfStartingAnother) {
    server.route(ROMA_PAGE, {200, "text/html",
                             server.fixture_body(QStringLiteral("online/modelclimate_roma.html")),
                             FakeServer::Behaviour::answer, 300});
    // Like a quantity typed digit by digit: three estimates for the same place, all within the 300
    // ms for which the page is held back.
    for (const char* quantity : {"1", "12", "123"})
        estimate(ROMA_LABEL, true, false, QString::fromLatin1(quantity));
    // The first download has number 1, so a second one would show as 2.
    EXPECT_EQ(services.current_fetch(), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests().size(), 5);
    // Three estimates but one result: the earlier two are replaced, not queued.
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].quantity, 123); // the inputs of the latest estimate
}

TEST_F(EstimatorTest, ADownloadNobodyAwaitsIsCancelledAndItsConnectionClosed) {
    server.route(ROMA_PAGE, {200, "text/html", "", FakeServer::Behaviour::hang});
    estimate(ROMA_LABEL, true);
    // The request for the page must have arrived before the next estimate. Otherwise the download
    // could be cancelled during the search, and the hanging connection would not be tested.
    ASSERT_TRUE(testing::wait_until([this] { return server.requests_for(ROMA_PAGE).size() == 1; }));
    EXPECT_EQ(server.open_connections(), 1);
    // An offline estimate no longer needs the running download, and that alone makes the Estimator
    // cancel it.
    estimate(QStringLiteral("Alba (CN)"), false);
    // Long before the 3 s time-out of the hanging page.
    ASSERT_TRUE(testing::wait_until([this] { return services.running() == 0; }, 1000));
    // Checked apart from the worker count: the server must see the connection close too, not just
    // the worker end.
    ASSERT_TRUE(testing::wait_until([this] { return server.open_connections() == 0; }, 1000));
    ASSERT_TRUE(settle());
    // A cancelled download is not a failed one, so no warning may appear.
    EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), QStringLiteral("fallback")), 0);
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].label, QStringLiteral("Alba (CN)"));
}

TEST_F(EstimatorTest, APlaceOfTheSearchTakesItsClimatePageFromTheSearchsAnswer) {
    LocationRecord place = online_place();
    place.slug = "roma_italy_3169070";
    // Replaces the record from SetUp() under the same label; the slug is the only difference.
    session.online_locations.insert_or_assign(ROMA_LABEL.toStdString(), place);
    estimate(ROMA_LABEL, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests_for(SEARCH_PATH).size(), 0);
    // The climate page and the three charts; the search is left out.
    EXPECT_EQ(server.requests().size(), 4);
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].source, DataSource::online_climate);
}

TEST_F(EstimatorTest, ClimateFiguresThatMakeNoSenseAreAFailedDownloadOfUnusableData) {
    // 1e308 is valid JSON and still a finite double, so neither the transfer nor the parser stops
    // it. It has to be refused as a number of days, and the warning then says "unusable" instead
    // of "fallback".
    server.route("/en/server/bloo/modelclimate/wind_speeds",
                 {200, "application/json", R"({"series":[{"name":"<2 km/h","data":[1e308]}]})",
                  FakeServer::Behaviour::answer});
    estimate(ROMA_LABEL, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(heard.events,
              (std::vector<QString>{QStringLiteral("loading"), QStringLiteral("unusable"),
                                    QStringLiteral("result")}));
    EXPECT_EQ(heard.results.at(0).source, DataSource::offline_model);
}

TEST_F(EstimatorTest, WithoutTheCloudChartTheSolarFiguresAreTheOfflineModelsAndSaySo) {
    // Only this chart fails. The wind charts are enough for an online estimate, so there is no
    // warning and the source stays online.
    server.route("/en/server/bloo/modelclimate/cloud_coverage",
                 {500, "text/plain", "", FakeServer::Behaviour::answer});
    estimate(ROMA_LABEL, true);
    ASSERT_TRUE(settle());
    ASSERT_EQ(heard.results.size(), 1u);
    const ReportData& r = heard.results[0];
    EXPECT_EQ(r.source, DataSource::online_climate);
    EXPECT_TRUE(r.solar_offline);
    EXPECT_TRUE(r.pv_details.endsWith(QStringLiteral("\nSolare: stima offline")));
    // The record's coordinates are used, with the label as third argument, as for any climate that
    // comes without solar days.
    EXPECT_EQ(r.solar.sunny,
              calculate_offline_solar_data(41.9, 12.5, ROMA_LABEL.toStdString()).sunny);
}

// A climate source of the test's own: no network at all. It counts the fetches started and
// cancelled, and answers when the test says so.
class FakeClimateSource : public ClimateSource {
public:
    // Looks up by label alone and ignores the coordinates.
    std::optional<ClimateFetchData> kept_climate(const QString& label, std::optional<double>,
                                                 std::optional<double>) const override {
        const auto it = kept.find(label);
        return it != kept.end() ? std::optional<ClimateFetchData>(it->second) : std::nullopt;
    }
    // Returns the number of fetches so far, so the first is 1 and the second 2. Nothing is
    // answered here: the test emits `fetched` or `fetch_failed` with that number when it wants to.
    int start_fetch(const QString& label, std::optional<double> lat, std::optional<double> lon,
                    const QString&) override {
        started.push_back({label, lat, lon});
        return int(started.size());
    }
    // Only notes the number. The test can still emit an answer for a cancelled fetch, as a late
    // one would arrive.
    void cancel_fetch(int fetch_id) override { cancelled.push_back(fetch_id); }

    struct Started {
        QString label;
        std::optional<double> lat, lon;
    };
    std::vector<Started> started;
    std::vector<int> cancelled;
    // Filled by the tests alone; a fetched climate is not added here.
    std::map<QString, ClimateFetchData> kept;
};

// Puts all the days of each month into one wind range: with 20 a month reads {0, 0, 0, 20, 0, 0,
// 0}. The solar days stay unset, so the estimates made from it use the offline solar model.
ClimateFetchData flat_climate(int days, QDate downloaded) {
    ClimateFetchData climate;
    for (RangeCounts& month : climate.distribution)
        month.fill(0);
    for (RangeCounts& month : climate.distribution)
        month[3] = days;
    climate.rose[0][0] = 5;
    climate.downloaded = downloaded;
    return climate;
}

class EstimatorSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.locations.insert_or_assign("Alba (CN)", table_place());
        session.online_locations.insert_or_assign(ROMA_LABEL.toStdString(), online_place());
        listen(estimator, heard);
    }
    // Size and quantity are fixed at 2 kW and 3 turbines, which is why the expected estimates
    // below are made with {2, 3}. The name leaves the free function estimate() visible to the
    // tests of this fixture.
    void ask(const QString& place, bool online_places, bool online_data = false) {
        session.selected_country.set(online_places ? Country::online : Country::italy);
        session.location.set(place);
        estimator.set_inputs(inputs(2, QStringLiteral("3"), online_data));
        estimator.calculate();
    }

    // The session and the source come before the estimator because it holds on to both: they are
    // built first and destroyed last.
    Session session;
    FakeClimateSource source;
    Estimator estimator{session, source};
    Heard heard;
};

TEST_F(EstimatorSourceTest, AFetchedClimateBecomesTheEstimateOfThePlace) {
    ask(QStringLiteral("Alba (CN)"), false, true);
    ASSERT_EQ(source.started.size(), 1u);
    EXPECT_EQ(source.started[0].label, QStringLiteral("Alba (CN)"));
    EXPECT_EQ(source.started[0].lat, 44.71);
    EXPECT_EQ(heard.events, std::vector<QString>{QStringLiteral("loading")});
    // The number returned by start_fetch() is what the Estimator waits for; the answer below has
    // to carry the same one.
    EXPECT_EQ(estimator.pending_fetch(), 1);

    const ClimateFetchData climate = flat_climate(20, QDate::currentDate());
    // Handled before the emit returns, so the result can be checked on the next line without
    // running the event loop.
    Q_EMIT source.fetched(1, QStringLiteral("Alba (CN)"), climate);
    ASSERT_EQ(heard.results.size(), 1u);
    const ReportData expected =
        estimate({QStringLiteral("Alba (CN)"), table_place(), false}, {2, 3}, &climate);
    const ReportData& r = heard.results[0];
    EXPECT_EQ(r.source, DataSource::online_climate);
    EXPECT_EQ(r.distribution, climate.distribution);
    EXPECT_EQ(r.result, expected.result);
    EXPECT_EQ(r.details, expected.details);
    EXPECT_EQ(r.quantity, 3);
    EXPECT_FALSE(estimator.pending_fetch());
    // A fetch that has delivered its climate is finished and must not be cancelled afterwards.
    EXPECT_TRUE(source.cancelled.empty());
}

TEST_F(EstimatorSourceTest, AFailedFetchWarnsThenFallsBackToTheOfflineEstimate) {
    ask(ROMA_LABEL, true);
    EXPECT_EQ(heard.located, std::vector<QString>{QStringLiteral("Roma")});
    // The number matches the awaited fetch, so this failure counts. The test below sends one that
    // does not.
    Q_EMIT source.fetch_failed(1, ROMA_LABEL, FetchFailure{QStringLiteral("NetworkError"), {}, {}});
    EXPECT_EQ(heard.events,
              (std::vector<QString>{QStringLiteral("loading"), QStringLiteral("fallback"),
                                    QStringLiteral("result")}));
    EXPECT_EQ(heard.sources, (std::vector<bool>{true, false}));
    // No climate is passed, so this is the plain offline estimate of the online place. The
    // fall-back must give the same texts, with "Italy" in place of the missing region.
    const ReportData expected = estimate({ROMA_LABEL, online_place(), true}, {2, 3});
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].source, DataSource::offline_model);
    EXPECT_EQ(heard.results[0].result, expected.result);
    EXPECT_EQ(heard.results[0].details, expected.details);
}

TEST_F(EstimatorSourceTest, AStaleAnswerIsDroppedAndAFetchNobodyAwaitsIsCancelled) {
    ask(ROMA_LABEL, true);
    ask(QStringLiteral("Alba (CN)"), false); // offline: shown at once
    // Cancelled by the second request itself, before an answer for the first has come.
    EXPECT_EQ(source.cancelled, std::vector<int>{1});
    ASSERT_EQ(heard.results.size(), 1u);
    // Success and failure are both sent for the cancelled number. Either would show up as a second
    // result or as a warning if the Estimator did not compare the number.
    Q_EMIT source.fetched(1, ROMA_LABEL, flat_climate(20, QDate::currentDate()));
    Q_EMIT source.fetch_failed(1, ROMA_LABEL, FetchFailure{});
    EXPECT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].label, QStringLiteral("Alba (CN)"));
    EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), QStringLiteral("fallback")), 0);
}

TEST_F(EstimatorSourceTest, AKeptClimateIsShownAtOnceWithItsDownloadDate) {
    // Any day before today will do: the details name the download date only when it is not the
    // current one.
    const QDate earlier = QDate::currentDate().addDays(-3);
    source.kept[ROMA_LABEL] = flat_climate(20, earlier);
    ask(ROMA_LABEL, true);
    // A kept climate is looked for before a fetch is started, so the source is not asked for a new
    // one even though this one is three days old.
    EXPECT_TRUE(source.started.empty());
    ASSERT_EQ(heard.events, std::vector<QString>{QStringLiteral("result")});
    EXPECT_EQ(heard.results[0].download_date, earlier);
    EXPECT_TRUE(heard.results[0].details.endsWith(QStringLiteral(" - scaricato il ") +
                                                  earlier.toString(QStringLiteral("dd/MM/yyyy"))));
}

} // namespace
} // namespace soffiora
