// The list of compared places on its own, without a window: adding (a seventh refused, the same
// place replaced in its column), removing and moving places, a turbine size for all, and figures
// that are each place's own estimate, a downloaded place's from its kept climate with nothing
// sent again.
#include "commands/shipped_table.h"
#include "common/closed_endpoints.h"
#include "common/test_support.h"
#include "estimate/comparison_list.h"
#include "estimate/estimate.h"
#include "estimate/estimator.h"
#include "online/climate_source.h"
#include "online/endpoints.h"
#include "online/fake_server.h"
#include "online/online_services.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace soffiora {
namespace {

using testing::FakeServer;

// Drives a ComparisonList directly and checks what it holds against estimates worked out
// separately. Most tests build places from the shipped table with table_place, pass a null climate
// pointer and follow the list's signals through Heard. The ComparisonListOnline fixture first
// produces a downloaded result through the Estimator, hands it to the list and then counts the
// fake server's requests, so a recomputation that went back online would show. The last test
// checks that climate_of undoes estimate, without a server. The array holds one label more than
// the list takes: indexes 0 to 5 fill it and index 6 is the one refused.
const char* const SEVEN[] = {"Desulo (NU)", "Cagliari (CA)", "Forlì (FC)", "Roma (RM)",
                             "Alba (CN)",   "Trieste (TS)",  "Bari (BA)"};

// The label serves twice, as the shown name and as the key of the table's record. The final false
// marks the place as not found online, which is part of its identity: index_of with the same label
// and true does not find it.
EstimatePlace table_place(const char* label) {
    return {QString::fromUtf8(label), testing::shipped_table().at(label), false};
}

// Returns the labels in column order, so comparing with first(n) checks both which places are held
// and where they stand.
QStringList labels_of(const ComparisonList& list) {
    QStringList labels;
    for (const ComparedPlace& p : list.places())
        labels << p.label;
    return labels;
}

// What a list says: how often it changed, and its messages.
struct Heard {
    int changed = 0;
    QStringList said;
    // Both lambdas keep this object's address, so a Heard must not be copied or moved and must
    // still exist whenever the list emits. The list is also the context object, in the same
    // thread, so the slots run directly and the counts are up to date as soon as a list call
    // returns. Changes made before construction are not counted.
    explicit Heard(ComparisonList& list) {
        QObject::connect(&list, &ComparisonList::changed, &list, [this] { ++changed; });
        QObject::connect(&list, &ComparisonList::message, &list,
                         [this](const QString& text) { said << text; });
    }
};

// The first n labels of SEVEN in order, as the expected columns; n must not exceed the array's
// length of 7.
QStringList first(int n) {
    QStringList labels;
    for (int i = 0; i < n; ++i)
        labels << QString::fromUtf8(SEVEN[i]);
    return labels;
}

// One list goes through three stages in turn: six adds, a refused one, then a replacement. Each
// stage relies on the state left by the one before, so the order of the steps matters.
TEST(ComparisonList, AddsUpToSixReplacesTheSamePlaceAndRefusesASeventh) {
    ComparisonList list;
    Heard heard(list);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.add(table_place(SEVEN[i]), {2, 1}, nullptr), AddOutcome::added);
    EXPECT_EQ(labels_of(list), first(6));
    EXPECT_TRUE(list.full());
    // One changed signal for each accepted place.
    EXPECT_EQ(heard.changed, 6);
    EXPECT_EQ(heard.said.last(), QStringLiteral("«Trieste (TS)» aggiunta al confronto (6 di 6)."));

    // The list is full and this label is new to it, so nothing may move: the labels stay and
    // changed stays at 6. The refusal is still told through message.
    EXPECT_EQ(list.add(table_place(SEVEN[6]), {2, 1}, nullptr), AddOutcome::refused);
    EXPECT_EQ(labels_of(list), first(6));
    EXPECT_EQ(heard.changed, 6);
    EXPECT_EQ(heard.said.last(),
              QStringLiteral("Il confronto contiene già 6 località, il massimo: rimuovine una per "
                             "aggiungere «Bari (BA)»."));

    // The same place again, with other inputs: its column keeps its place and takes them.
    EXPECT_EQ(list.add(table_place(SEVEN[2]), {3, 7}, nullptr), AddOutcome::replaced);
    EXPECT_EQ(labels_of(list), first(6));
    // Index 2 is the Forlì column. The quantity and size are the new ones, 7 turbines of 3 kW, and
    // not the 1 turbine of 2 kW it was added with.
    EXPECT_EQ(list.places()[2].inputs, (EstimateInputs{3, 7}));
    // Storing the new inputs is not enough: the figures must be recomputed too, and equal a fresh
    // offline estimate for 3 kW and 7 turbines.
    EXPECT_EQ(list.places()[2].shown.wind_expected,
              offline_estimate(SEVEN[2], testing::shipped_table().at(SEVEN[2]), 3, 7)
                  .wind_expected);
    EXPECT_TRUE(heard.said.last().startsWith(QStringLiteral("«Forlì (FC)» era già")));
    // The same label from an online search is another place.
    EXPECT_EQ(list.index_of(QString::fromUtf8(SEVEN[2]), true), -1);
}

// Each case starts from a new list of three places and makes one call. Moves past an end and
// indexes with no column must be ignored, not clamped or wrapped round.
TEST(ComparisonList, RemovesAndMovesPlacesWithinItsEnds) {
    struct Case {
        const char* name;
        int index, step; // step 0: remove
        QStringList after;
    };
    const QStringList abc = first(3);
    // Moving column 0 by 1 turns a, b, c into b, a, c, and moving column 2 by -1 gives a, c, b.
    // Where nothing may happen, the expected order is abc itself, which the check on changed below
    // relies on.
    const Case cases[] = {
        {"first to the right", 0, 1, {abc[1], abc[0], abc[2]}},
        {"last to the left", 2, -1, {abc[0], abc[2], abc[1]}},
        {"first past the left end", 0, -1, abc},
        {"last past the right end", 2, 1, abc},
        {"no such column", 5, -1, abc},
        {"remove the middle", 1, 0, {abc[0], abc[2]}},
        {"remove no such column", 3, 0, abc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComparisonList list;
        for (int i = 0; i < 3; ++i)
            list.add(table_place(SEVEN[i]), {2, 1}, nullptr);
        // Attached after the three adds, so changed starts at 0 and counts just the call under
        // test.
        Heard heard(list);
        if (c.step == 0)
            list.remove(c.index);
        else
            list.move(c.index, c.step);
        EXPECT_EQ(labels_of(list), c.after);
        // A call that leaves the order alone must not emit changed, and one that alters it emits
        // it once.
        EXPECT_EQ(heard.changed, c.after == abc ? 0 : 1);
    }
}

// The three places start with different inputs, so giving them all 3 kW and 5 turbines has to
// recompute each column. The whole comparison is then checked against one built from fresh offline
// estimates.
TEST(ComparisonList, ASizeForAllGivesEachPlaceItsOwnEstimateForIt) {
    ComparisonList list;
    list.add(table_place(SEVEN[0]), {1, 3}, nullptr);
    list.add(table_place(SEVEN[1]), {2, 1}, nullptr);
    list.add(table_place(SEVEN[3]), {3, 2}, nullptr);
    // No place has these inputs yet; all_for turns true once apply_to_all has set them.
    EXPECT_FALSE(list.all_for(3, 5));
    list.apply_to_all(3, 5);
    EXPECT_TRUE(list.all_for(3, 5));

    std::vector<ReportData> own;
    // The same indexes in the same order as the adds above, since the cells are compared column by
    // column.
    for (int i : {0, 1, 3})
        own.push_back(offline_estimate(SEVEN[i], testing::shipped_table().at(SEVEN[i]), 3, 5));
    const Comparison expected = compare_places(own);
    const Comparison got = list.comparison();
    // Fatal on purpose: the loop uses one index for both row lists, and a difference in length
    // would read past the end of the shorter.
    ASSERT_EQ(got.rows.size(), expected.rows.size());
    for (std::size_t r = 0; r < got.rows.size(); ++r) {
        SCOPED_TRACE(expected.rows[r].heading.toStdString());
        EXPECT_EQ(got.rows[r].cells, expected.rows[r].cells);
        EXPECT_EQ(got.rows[r].best, expected.rows[r].best);
    }
    EXPECT_EQ(got.monthly_expected, expected.monthly_expected);

    // Inputs the estimate cannot use change nothing.
    list.apply_to_all(4, 5);
    // This call fails on its quantity, which must be above zero, and the one before it on its
    // size, as turbines come in 1, 2 and 3 kW. After both, each place still has 3 kW and 5
    // turbines.
    list.apply_to_all(3, 0);
    EXPECT_TRUE(list.all_for(3, 5));
}

// A downloaded place, through the window's own path: the Estimator over the weather site's
// climates, served by a fake site on 127.0.0.1.
class ComparisonListOnline : public ::testing::Test {
protected:
    // The server is started before its address goes into the endpoints, and the routes are in
    // place before a test asks for anything. If an ASSERT fails here, the test body is skipped,
    // but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        set_working_folder(folder.path());
        ASSERT_TRUE(server.start());
        services.set_endpoints(testing::closed_endpoints(server.base_url()));
        server.route_fixture("/en/server/search/query3",
                             QStringLiteral("online/search_roma.json"));
        server.route_fixture("/en/weather/forecast/modelclimate/roma_italy_3169070",
                             QStringLiteral("online/modelclimate_roma.html"),
                             "text/html; charset=utf-8");
        server.route_fixture("/en/server/bloo/modelclimate/wind_speeds",
                             QStringLiteral("online/chart_wind_speeds.json"));
        server.route_fixture("/en/server/bloo/modelclimate/wind_rose",
                             QStringLiteral("online/chart_wind_rose.json"));
        server.route_fixture("/en/server/bloo/modelclimate/cloud_coverage",
                             QStringLiteral("online/chart_cloud_coverage.json"));
        roma.city = "Roma";
        roma.province = "Italy";
        roma.kwh_1kw = 3000;
        roma.latitude = 41.9;
        roma.longitude = 12.5;
        // Stored under the same LABEL that estimate_roma selects as the location.
        session.online_locations.insert_or_assign(LABEL.toStdString(), roma);
        // Each finished estimate appends a copy, so the size of results tells how many estimates
        // have arrived.
        QObject::connect(&estimator, &Estimator::result_ready, &estimator,
                         [this](const ReportData& r) { results.push_back(r); });
    }
    // The working folder is set for the whole process, so it is moved off the temporary folder
    // before the fixture's QTemporaryDir deletes that folder. Otherwise later tests would be left
    // pointing at a directory that is gone.
    void TearDown() override { set_working_folder(QString()); }

    // Takes the quantity as text because it goes through check_inputs. The place and the inputs
    // are set before calculate, then the helper waits up to 10 seconds for the services to fall
    // idle and processes events still pending. A failed ASSERT leaves just this helper, so callers
    // check the size of results themselves.
    void estimate_roma(int kw, const char* quantity) {
        session.selected_country.set(Country::online);
        session.location.set(LABEL);
        estimator.set_inputs(check_inputs(kw, QString::fromLatin1(quantity),
                                          DataSource::online_climate));
        estimator.calculate();
        ASSERT_TRUE(testing::wait_until([this] { return services.running() == 0; }, 10000));
        QCoreApplication::processEvents();
    }

    // The coordinates in the text are those SetUp gives to roma, 41.9 and 12.5.
    const QString LABEL = QStringLiteral("Roma (Italy) [lat: 41.9, lon: 12.5]");
    QTemporaryDir folder;
    FakeServer server;
    Session session;
    LocationData roma;
    OnlineServices services;
    // Built on services, while estimator is built on session and site. Members are constructed in
    // the order they are declared and destroyed in reverse, so these must stay below what they
    // refer to.
    WeatherSiteClimate site{services};
    Estimator estimator{session, site};
    std::vector<ReportData> results;
};

TEST_F(ComparisonListOnline, ADownloadedPlaceIsRecomputedFromItsKeptClimateWithoutARequest) {
    estimate_roma(2, "1");
    ASSERT_EQ(results.size(), 1u);
    // The number of requests that the first download needed. The later checks expect exactly this
    // number, and the next line makes sure that it is not trivially zero.
    const int sent = server.requests().size();
    ASSERT_GT(sent, 0);
    // A copy, not a reference: the second estimate appends to results and may move its elements.
    const ReportData shown = results[0];
    ASSERT_EQ(shown.source, DataSource::online_climate);

    ComparisonList list;
    // An offline place takes column 0, so the downloaded one is column 1 and the list holds both
    // kinds.
    list.add(table_place(SEVEN[0]), {2, 1}, nullptr);
    ASSERT_EQ(list.add_shown(shown, roma), AddOutcome::added);
    const ComparedPlace& kept = list.places()[1];
    ASSERT_TRUE(kept.climate);
    EXPECT_EQ(kept.climate->downloaded, shown.download_date);
    EXPECT_EQ(kept.inputs.source, DataSource::online_climate);
    // Added as it was shown: the same figures and texts.
    EXPECT_EQ(kept.shown.result, shown.result);
    EXPECT_EQ(kept.shown.pv_result, shown.pv_result);
    EXPECT_EQ(kept.shown.details, shown.details);

    list.apply_to_all(3, 4);
    // The new figures for 3 kW and 4 turbines must come from the climate kept with the place: no
    // further request is sent and no service is running.
    EXPECT_EQ(server.requests().size(), sent);
    EXPECT_EQ(services.running(), 0);

    // The window's own estimate of the place for those inputs (its climate kept in the run)
    // is what the comparison now shows.
    estimate_roma(3, "4");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(server.requests().size(), sent);
    const ReportData& own = results[1];
    // Read again from the list, as apply_to_all has recomputed the column since kept was taken.
    const ReportData& compared = list.places()[1].shown;
    EXPECT_EQ(compared.source, DataSource::online_climate);
    EXPECT_EQ(compared.wind_expected, own.wind_expected);
    EXPECT_EQ(compared.pv_expected, own.pv_expected);
    EXPECT_EQ(compared.result, own.result);
    EXPECT_EQ(compared.download_date, own.download_date);
    const Comparison c = list.comparison();
    EXPECT_EQ(c.rows[0].cells.size(), 2);
    EXPECT_EQ(c.places[1].wind_expected, own.wind_expected);
}

// Runs estimate, climate_of and estimate again with the same place and inputs, and expects the
// same texts. If climate_of lost something the estimate uses, a place added to the list could
// change its figures when recomputed.
TEST(ComparisonList, TheClimateOfAnEstimateGivesTheSameEstimateBack) {
    // A climate without the cloud chart: the solar days are the offline model's again.
    const LocationRecord& record = testing::shipped_table().at("Alba (CN)");
    const EstimatePlace place{QStringLiteral("Alba (CN)"), record, false};
    ClimateFetchData climate;
    // The offline model's own distribution and rose stand in for a downloaded climate, so the
    // round trip needs no server.
    const ReportData model = offline_estimate("Alba (CN)", record, 1, 1);
    climate.distribution = model.distribution;
    climate.rose = model.rose;
    climate.downloaded = QDate(2026, 11, 2);
    for (const bool with_solar : {true, false}) {
        SCOPED_TRACE(with_solar);
        ClimateFetchData c = climate;
        // Without this, solar stays empty and the estimate has to fall back on the offline solar
        // days.
        if (with_solar)
            c.solar = model.solar;
        const ReportData r = estimate(place, {2, 3, DataSource::online_climate}, &c);
        const std::optional<ClimateFetchData> back = climate_of(r);
        ASSERT_TRUE(back);
        // Whether solar data was downloaded must survive the round trip: filling in the offline
        // days here would pass them off as downloaded ones.
        EXPECT_EQ(back->solar.has_value(), with_solar);
        const ReportData again = estimate(place, {2, 3, DataSource::online_climate}, &*back);
        EXPECT_EQ(again.result, r.result);
        EXPECT_EQ(again.pv_result, r.pv_result);
        EXPECT_EQ(again.details, r.details);
        EXPECT_EQ(again.download_date, QDate(2026, 11, 2));
    }
    // An offline estimate has no downloaded climate to give back, so the optional is empty.
    EXPECT_FALSE(climate_of(offline_estimate("Alba (CN)", record, 2, 1)));
}

} // namespace
} // namespace soffiora
