// The Estimator on its own, with a Session and the fake weather site, without the window: what
// it emits for an offline estimate, a downloaded one, the fall-back after a failed download and
// a download made stale by a newer estimate.
#include "common/closed_endpoints.h"
#include "common/test_support.h"
#include "estimate/estimate_rules.h"
#include "estimate/estimator.h"
#include "online/climate_fetch.h"
#include "online/endpoints.h"
#include "online/fake_server.h"
#include "online/online_services.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace soffiora {
namespace {

using testing::FakeServer;

const QByteArray SEARCH_PATH = "/en/server/search/query3";
const QByteArray ROMA_PAGE = "/en/weather/forecast/modelclimate/roma_italy_3169070";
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
    std::vector<QString> events;
    std::vector<ReportData> results;
    std::vector<QString> failures;
    std::vector<bool> sources;
};

class EstimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        set_working_folder(folder.path());
        ASSERT_TRUE(server.start());
        Endpoints endpoints = testing::closed_endpoints(server.base_url());
        endpoints.meteoblue_timeout_ms = 3000;
        services.set_endpoints(endpoints);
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
        QObject::connect(&estimator, &Estimator::loading, &estimator,
                         [this] { heard.events.push_back(QStringLiteral("loading")); });
        QObject::connect(&estimator, &Estimator::result_ready, &estimator,
                         [this](const ReportData& r) {
                             heard.events.push_back(QStringLiteral("result"));
                             heard.results.push_back(r);
                         });
        QObject::connect(&estimator, &Estimator::failed, &estimator, [this](const QString& m) {
            heard.events.push_back(QStringLiteral("failed"));
            heard.failures.push_back(m);
        });
        QObject::connect(&estimator, &Estimator::data_source_decided, &estimator,
                         [this](bool online) { heard.sources.push_back(online); });
        QObject::connect(&estimator, &Estimator::online_fetch_failed, &estimator,
                         [this](bool unusable) {
                             heard.events.push_back(unusable ? QStringLiteral("unusable")
                                                             : QStringLiteral("fallback"));
                         });
    }
    void TearDown() override { set_working_folder(QString()); }

    void estimate(const QString& place, bool online_places, bool online_data = false,
                  const QString& quantity = QStringLiteral("1")) {
        session.selected_country.set(online_places ? Country::online : Country::italy);
        session.location.set(place);
        estimator.set_inputs({2, quantity, online_data});
        estimator.calculate();
    }
    // Waits until every worker has ended and its posted step has run.
    bool settle() {
        for (int round = 0; round < 100; ++round) {
            if (!testing::wait_until([this] { return services.running() == 0; }, 10000))
                return false;
            QCoreApplication::processEvents();
            if (services.running() == 0)
                return true;
        }
        return false;
    }

    QTemporaryDir folder;
    FakeServer server;
    Session session;
    OnlineServices services;
    Estimator estimator{session, services};
    Heard heard;
};

TEST_F(EstimatorTest, AnOfflineEstimateIsReadyAtOnceWithTheWindowsFiguresAndTexts) {
    estimate(QStringLiteral("Alba (CN)"), false, false, QStringLiteral("2"));
    ASSERT_EQ(heard.events, std::vector<QString>{QStringLiteral("result")});
    const ReportData& r = heard.results[0];
    const ReportData expected = offline_estimate("Alba (CN)", table_place(), 2, 2);
    EXPECT_EQ(r.source, ReportSource::offline_model);
    EXPECT_EQ(r.result, expected.result);
    EXPECT_EQ(r.details, expected.details);
    EXPECT_EQ(r.pv_result, expected.pv_result);
    EXPECT_EQ(r.distribution, expected.distribution);
    EXPECT_TRUE(r.details.endsWith(QStringLiteral(" - centralina: Alba Est")));
    ASSERT_TRUE(estimator.current_result());
    EXPECT_EQ(estimator.current_result()->result, r.result);
    EXPECT_EQ(session.target_name, QStringLiteral("Alba"));
    EXPECT_EQ(session.current_distribution, r.distribution);
    EXPECT_FALSE(estimator.pending_fetch());
    EXPECT_EQ(services.running(), 0); // no request at all
}

TEST_F(EstimatorTest, InputItCannotUseFailsWithTheCalculationsMessage) {
    struct Case {
        const char* name;
        QString place;
        bool online_places;
        QString quantity;
        QString message;
    };
    const Case cases[] = {
        {"zero quantity", QStringLiteral("Alba (CN)"), false, QStringLiteral("0"),
         BAD_QUANTITY_MESSAGE},
        {"huge quantity", QStringLiteral("Alba (CN)"), false,
         QStringLiteral("99999999999999999999999"), QUANTITY_TOO_LARGE_MESSAGE},
        {"unknown place", QStringLiteral("Nessuno (XX)"), false, QStringLiteral("1"),
         INVALID_PLACE_MESSAGE},
        {"no online place", QStringLiteral("Alba (CN)"), true, QStringLiteral("1"),
         NO_ONLINE_PLACE_MESSAGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard = {};
        estimate(c.place, c.online_places, false, c.quantity);
        ASSERT_EQ(heard.failures, std::vector<QString>{c.message});
        EXPECT_TRUE(heard.results.empty());
        EXPECT_FALSE(estimator.current_result());
    }
    heard = {};
    session.locations.clear();
    estimate(QStringLiteral("Alba (CN)"), false);
    EXPECT_EQ(heard.failures, std::vector<QString>{NO_DATA_MESSAGE});
}

TEST_F(EstimatorTest, AnOnlinePlaceLoadsThenShowsTheDownloadedClimate) {
    estimate(ROMA_LABEL, true);
    EXPECT_EQ(heard.events, std::vector<QString>{QStringLiteral("loading")});
    EXPECT_EQ(heard.sources, std::vector<bool>{true});
    ASSERT_TRUE(estimator.pending_fetch());
    EXPECT_EQ(*estimator.pending_fetch(), services.current_fetch());
    EXPECT_FALSE(estimator.current_result());

    ASSERT_TRUE(settle());
    ASSERT_EQ(heard.events,
              (std::vector<QString>{QStringLiteral("loading"), QStringLiteral("result")}));
    const ReportData& r = heard.results[0];
    EXPECT_EQ(r.source, ReportSource::online_climate);
    EXPECT_EQ(r.download_date, QDate::currentDate());
    EXPECT_EQ(r.city, QStringLiteral("Roma"));
    // Without a country code the country names the region.
    EXPECT_TRUE(r.details.startsWith(QStringLiteral("Italy - produzione singola turbina 2 kW: ")));
    EXPECT_TRUE(r.details.endsWith(QStringLiteral(" (Online Meteoblue)")));
    EXPECT_TRUE(r.result.startsWith(QStringLiteral("Produzione da tabella Meteoblue: ")));
    EXPECT_EQ(r.single_turbine, calculate_production_from_distribution(r.distribution, 2));
}

TEST_F(EstimatorTest, AFailedDownloadFallsBackToTheOfflineModelAfterTheWarning) {
    server.route(ROMA_PAGE, {503, "text/html", "busy", FakeServer::Behaviour::answer});
    // What the window's warning sees: no result yet, the source already offline.
    bool result_before_warning = true;
    QObject::connect(&estimator, &Estimator::online_fetch_failed, &estimator,
                     [&] { result_before_warning = estimator.current_result().has_value(); });
    estimate(ROMA_LABEL, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(heard.events,
              (std::vector<QString>{QStringLiteral("loading"), QStringLiteral("fallback"),
                                    QStringLiteral("result")}));
    EXPECT_FALSE(result_before_warning);
    EXPECT_EQ(heard.sources, (std::vector<bool>{true, false}));
    ASSERT_EQ(heard.results.size(), 1u);
    const ReportData& r = heard.results[0];
    EXPECT_EQ(r.source, ReportSource::offline_model);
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
    estimate(ROMA_LABEL, true);
    const int first = services.current_fetch();
    estimate(QStringLiteral("Alba (CN)"), false);
    ASSERT_TRUE(settle());
    // The late download changed nothing: the offline result stands.
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].source, ReportSource::offline_model);
    EXPECT_EQ(estimator.current_result()->label, QStringLiteral("Alba (CN)"));

    // A result or a failure handed in for an older number is ignored too.
    estimator._apply_online_wind_data(first, ROMA_LABEL, ClimateFetchData{});
    estimator._handle_online_fetch_failure(first, ROMA_LABEL);
    EXPECT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), QStringLiteral("fallback")), 0);
}

TEST_F(EstimatorTest, ATablePlaceWithTheOnlineSourceDownloadsAndUsesItsOwnRegion) {
    estimate(QStringLiteral("Alba (CN)"), false, true);
    EXPECT_EQ(heard.events, std::vector<QString>{QStringLiteral("loading")});
    EXPECT_TRUE(heard.sources.empty()); // the user's own choice, not the Estimator's
    ASSERT_TRUE(settle());
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_TRUE(heard.results[0].details.startsWith(
        QStringLiteral("Piemonte - produzione singola turbina 2 kW: ")));
    EXPECT_EQ(server.requests()[0].query, "query=Alba");
}

TEST_F(EstimatorTest, APlacesClimateIsDownloadedOnceWhateverTheTurbineOrQuantity) {
    estimate(ROMA_LABEL, true);
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.requests().size(), 5);
    const ReportData first = heard.results.at(0);

    // Another size, another quantity, the same place again: shown at once, nothing sent.
    heard = {};
    session.location.set(ROMA_LABEL);
    estimator.set_inputs({3, QStringLiteral("4"), false});
    estimator.calculate();
    ASSERT_EQ(heard.events, std::vector<QString>{QStringLiteral("result")});
    EXPECT_EQ(services.running(), 0);
    EXPECT_EQ(server.requests().size(), 5);
    const ReportData& again = heard.results[0];
    EXPECT_EQ(again.source, ReportSource::online_climate);
    EXPECT_EQ(again.distribution, first.distribution);
    EXPECT_EQ(again.download_date, QDate::currentDate());
    EXPECT_EQ(again.single_turbine, calculate_production_from_distribution(first.distribution, 3));
    EXPECT_EQ(again.quantity, 4);
}

TEST_F(EstimatorTest, EstimatesAskedWhileTheDownloadRunsWaitForItInsteadOfStartingAnother) {
    server.route(ROMA_PAGE, {200, "text/html",
                             server.fixture_body(QStringLiteral("online/modelclimate_roma.html")),
                             FakeServer::Behaviour::answer, 300});
    for (const char* quantity : {"1", "12", "123"})
        estimate(ROMA_LABEL, true, false, QString::fromLatin1(quantity));
    EXPECT_EQ(services.current_fetch(), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests().size(), 5);
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].quantity, 123); // the inputs of the latest estimate
}

TEST_F(EstimatorTest, ADownloadNobodyAwaitsIsCancelledAndItsConnectionClosed) {
    server.route(ROMA_PAGE, {200, "text/html", "", FakeServer::Behaviour::hang});
    estimate(ROMA_LABEL, true);
    ASSERT_TRUE(testing::wait_until([this] { return server.requests_for(ROMA_PAGE).size() == 1; }));
    EXPECT_EQ(server.open_connections(), 1);
    estimate(QStringLiteral("Alba (CN)"), false);
    // Long before the 3 s time-out of the hanging page.
    ASSERT_TRUE(testing::wait_until([this] { return services.running() == 0; }, 1000));
    ASSERT_TRUE(testing::wait_until([this] { return server.open_connections() == 0; }, 1000));
    ASSERT_TRUE(settle());
    EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), QStringLiteral("fallback")), 0);
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].label, QStringLiteral("Alba (CN)"));
}

TEST_F(EstimatorTest, APlaceOfTheSearchTakesItsClimatePageFromTheSearchsAnswer) {
    LocationRecord place = online_place();
    place.slug = "roma_italy_3169070";
    session.online_locations.insert_or_assign(ROMA_LABEL.toStdString(), place);
    estimate(ROMA_LABEL, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests_for(SEARCH_PATH).size(), 0);
    EXPECT_EQ(server.requests().size(), 4);
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].source, ReportSource::online_climate);
}

TEST_F(EstimatorTest, ClimateFiguresThatMakeNoSenseAreAFailedDownloadOfUnusableData) {
    server.route("/en/server/bloo/modelclimate/wind_speeds",
                 {200, "application/json", R"({"series":[{"name":"<2 km/h","data":[1e308]}]})",
                  FakeServer::Behaviour::answer});
    estimate(ROMA_LABEL, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(heard.events,
              (std::vector<QString>{QStringLiteral("loading"), QStringLiteral("unusable"),
                                    QStringLiteral("result")}));
    EXPECT_EQ(heard.results.at(0).source, ReportSource::offline_model);
}

TEST_F(EstimatorTest, WithoutTheCloudChartTheSolarFiguresAreTheOfflineModelsAndSaySo) {
    server.route("/en/server/bloo/modelclimate/cloud_coverage",
                 {500, "text/plain", "", FakeServer::Behaviour::answer});
    estimate(ROMA_LABEL, true);
    ASSERT_TRUE(settle());
    ASSERT_EQ(heard.results.size(), 1u);
    const ReportData& r = heard.results[0];
    EXPECT_EQ(r.source, ReportSource::online_climate);
    EXPECT_TRUE(r.solar_offline);
    EXPECT_TRUE(r.pv_details.endsWith(QStringLiteral("\nSolare: stima offline")));
    EXPECT_EQ(r.solar.sunny, calculate_offline_solar_data(41.9, 12.5, ROMA_LABEL.toStdString()).sunny);
}

} // namespace
} // namespace soffiora
