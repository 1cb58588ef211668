// The window as a good citizen of the weather site: one download per place and run, kept in the
// cache folder with its date, nothing sent for a key that changes no text, superseded downloads
// abandoned, threads and connections bounded in a burst, a deadline for every answer, and the
// solar figures labelled when they come from the offline model.
#include "commands/output_formats.h"
#include "commands/report_export.h"
#include "estimate/estimator.h"
#include "online/climate_cache.h"
#include "ui/online/online_window_support.h"

#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace soffiora {
namespace {

using testing::FakeServer;
using testing::OnlineWindowTest;

class OnlineRequests : public OnlineWindowTest {
protected:
    void choose_online_place(const QString& label, double lat, double lon) {
        LocationRecord r;
        r.kwh_1kw = 3000;
        r.city = "Roma";
        r.province = "Italy";
        r.region = "IT";
        r.source = "Meteoblue Online";
        r.latitude = lat;
        r.longitude = lon;
        window->session().online_locations.insert_or_assign(label.toStdString(), r);
        window->session().location.set(label);
        window->calculate();
    }
    void choose_roma() { choose_online_place(testing::ROMA_LABEL, 41.9, 12.5); }
    int sent() const { return static_cast<int>(server.requests().size()); }
    QLineEdit* quantity() { return window->input_panel().quantity_entry(); }
    QString cache_path(const QString& label, double lat, double lon) const {
        return climate_cache_path(folder.path(), key(label, lat, lon));
    }
    QString key(const QString& label, double lat, double lon) const {
        return climate_place_key(server.base_url(), label, lat, lon);
    }
    static ClimateFetchData windy_climate(const QDate& downloaded) {
        ClimateFetchData data;
        for (std::size_t m = 0; m < 12; ++m)
            data.distribution[m] = RangeCounts{0, 0, 0, 0, 1, 1, MONTH_DAYS[m] - 2};
        SolarData solar;
        solar.sunny.fill(20);
        solar.partly_cloudy.fill(5);
        solar.overcast.fill(3);
        solar.precip.fill(2);
        data.solar = solar;
        data.downloaded = downloaded;
        return data;
    }
};

// Requests sent by each action, after the first download of the place: none.
TEST_F(OnlineRequests, EachActionAfterTheFirstDownloadSendsNothing) {
    choose_roma();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(messages.empty());
    EXPECT_EQ(sent(), 6); // search, page, three charts, the flag
    struct Action {
        const char* name;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"choose the place again", [&] { choose_roma(); }},
        {"change kW",
         [&] {
             window->input_panel().set_turbine_kw(3);
             window->calculate(); // as the radio button does
         }},
        {"type a quantity", [&] { QTest::keyClicks(quantity(), QStringLiteral("123")); }},
        {"press arrows",
         [&] {
             for (int i = 0; i < 20; ++i)
                 QTest::keyClick(quantity(), i % 2 ? Qt::Key_Left : Qt::Key_Right);
         }},
        {"Shift, Ctrl and Tab",
         [&] {
             for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Tab})
                 QTest::keyClick(quantity(), key);
         }},
        {"change theme", [&] { window->toggle_theme(); }},
        {"change tab",
         [&] {
             QTabWidget* tabs = window->analysis_panel().details_notebook();
             tabs->setCurrentIndex((tabs->currentIndex() + 1) % tabs->count());
         }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        const int before = sent();
        action.run();
        ASSERT_TRUE(settle());
        EXPECT_EQ(sent() - before, 0);
        ASSERT_NE(window->exportable_result(), nullptr);
        EXPECT_EQ(window->exportable_result()->source, DataSource::online_climate);
    }
    EXPECT_EQ(window->exportable_result()->quantity, 1123);
    EXPECT_EQ(window->exportable_result()->kw, 3);
    EXPECT_TRUE(messages.empty());
}

// A key that changes no text starts nothing, not even an estimate.
TEST_F(OnlineRequests, AKeyThatChangesNoTextStartsNothing) {
    choose_roma();
    ASSERT_TRUE(settle());
    int results = 0;
    QObject::connect(&window->estimator(), &Estimator::result_ready, window.get(),
                     [&results] { ++results; });
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Tab})
        QTest::keyClick(quantity(), key);
    EXPECT_EQ(results, 0);
    QTest::keyClick(quantity(), Qt::Key_End);
    QTest::keyClick(quantity(), Qt::Key_5);
    EXPECT_EQ(results, 1);
}

// Quick keys while the first download runs: it is the answer to all of them.
TEST_F(OnlineRequests, TypingWhileTheDownloadRunsWaitsForIt) {
    server.route(testing::ROMA_PAGE,
                 {200, "text/html",
                  server.fixture_body(QStringLiteral("online/modelclimate_roma.html")),
                  FakeServer::Behaviour::answer, 400});
    choose_roma();
    quantity()->selectAll();
    QTest::keyClicks(quantity(), QStringLiteral("123"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(), 6);
    ASSERT_NE(window->exportable_result(), nullptr);
    EXPECT_EQ(window->exportable_result()->quantity, 123);
    EXPECT_TRUE(messages.empty());
}

// A burst of 20 keys with a slow site: the threads and the open connections stay within the
// workers' bound, and every superseded download is abandoned at once.
TEST_F(OnlineRequests, ABurstWithASlowSiteStaysWithinTheWorkers) {
    server.route(testing::ROMA_PAGE, {200, "text/html", "", FakeServer::Behaviour::hang});
    const int threads_before = testing::process_threads();
    const int limit = window->online().worker_limit();
    int most_threads = 0, most_connections = 0;
    // Each key chooses another place (20 downloads, each superseding the last), then a
    // quantity key for it.
    for (int i = 0; i < 20; ++i) {
        const double lat = 40.0 + 0.1 * i;
        choose_online_place(QStringLiteral("Roma (Italy) [lat: %1, lon: 12.5]").arg(lat), lat,
                            12.5);
        QTest::keyClick(quantity(), Qt::Key_1);
        testing::wait_until([] { return false; }, 30);
        most_threads = std::max(most_threads, testing::process_threads());
        most_connections = std::max(most_connections, server.open_connections());
    }
    RecordProperty("threads_added_at_most", most_threads - threads_before);
    RecordProperty("open_connections_at_most", most_connections);
    // Each worker holds at most its own connection and Qt's network thread beside it.
    EXPECT_LE(most_threads - threads_before, 2 * limit);
    EXPECT_LE(most_connections, limit);
    // Only the last download is awaited; the others closed their connections long before
    // the 3 s time-out.
    ASSERT_TRUE(testing::wait_until([this] { return server.open_connections() <= 1; }, 1000));
    EXPECT_TRUE(testing::wait_until([this] { return window->online().running() <= 1; }, 1000));
    EXPECT_TRUE(messages.empty());
}

// An answer that trickles in ends at its deadline in the usual fall-back, the placeholders gone.
TEST_F(OnlineRequests, ATricklingSiteEndsInTheFallBackAtTheDeadline) {
    server.route(testing::ROMA_PAGE, {200, "text/html", QByteArray(5000, 'x'),
                                      FakeServer::Behaviour::trickle, 0, 100});
    Endpoints endpoints = window->online().endpoints();
    endpoints.meteoblue_deadline_ms = 800;
    window->online().set_endpoints(endpoints);
    choose_roma();
    EXPECT_EQ(window->input_panel().details_text(), fetch_loading_details());
    ASSERT_TRUE(testing::wait_until([this] { return !messages.empty(); }, 2500));
    ASSERT_TRUE(settle());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Errore Connessione"));
    EXPECT_NE(window->input_panel().details_text(), fetch_loading_details());
    EXPECT_FALSE(window->input_panel().online_mode());
    EXPECT_EQ(server.open_connections(), 0);
}

TEST_F(OnlineRequests, AClimateDownloadedBeforeIsShownAtOnceWithItsDate) {
    const QDate earlier = QDate::currentDate().addDays(-5);
    const ClimateFetchData kept = windy_climate(earlier);
    ASSERT_EQ(write_cached_climate(cache_path(testing::ROMA_LABEL, 41.9, 12.5),
                                   key(testing::ROMA_LABEL, 41.9, 12.5), kept),
              QString());
    choose_roma();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent() - requests_for("/w40/it.png"), 0);
    EXPECT_TRUE(messages.empty());
    const ReportData* shown = window->exportable_result();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->source, DataSource::online_climate);
    EXPECT_EQ(shown->download_date, earlier);
    EXPECT_EQ(shown->distribution, kept.distribution);
    const QString date = earlier.toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(window->input_panel().details_text().endsWith(
        QStringLiteral(" (Online Meteoblue) - scaricato il ") + date));
    EXPECT_TRUE(estimate_csv(*shown).contains(QStringLiteral("Data download;") + date));
    EXPECT_TRUE(report_note(*shown).contains(QStringLiteral("scaricato il ") + date));
}

TEST_F(OnlineRequests, AnExpiredOrDamagedClimateIsDownloadedAgain) {
    const QString path = cache_path(testing::ROMA_LABEL, 41.9, 12.5);
    const QString place = key(testing::ROMA_LABEL, 41.9, 12.5);
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"expired",
         [&] {
             write_cached_climate(path, place,
                                  windy_climate(QDate::currentDate().addDays(-CLIMATE_CACHE_DAYS)));
         }},
        {"damaged",
         [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("{\"place\":");
         }},
    };
    int place_number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // A fresh run: nothing kept in memory, only the file. (The run may restore the place
        // it saved and calculate it at start: that is the one download then.)
        window.reset();
        server.clear_requests();
        Endpoints endpoints = testing::closed_endpoints(QStringLiteral("http://127.0.0.1:9"));
        endpoints.meteoblue_base_url = endpoints.flag_images_base_url = server.base_url();
        endpoints.meteoblue_timeout_ms = endpoints.flag_timeout_ms = 3000;
        window = std::make_unique<WindProductionTool>(endpoints);
        ASSERT_TRUE(testing::wait_until([this] { return window->startup_complete(); }, 15000));
        ASSERT_TRUE(settle());
        choose_roma();
        ASSERT_TRUE(settle());
        EXPECT_EQ(requests_for(testing::SEARCH_PATH), 1) << ++place_number;
        EXPECT_EQ(requests_for(testing::CLOUDS_PATH), 1);
        ASSERT_NE(window->exportable_result(), nullptr);
        EXPECT_EQ(window->exportable_result()->download_date, QDate::currentDate());
        const CachedClimate now = read_cached_climate(path, place, QDate::currentDate());
        EXPECT_EQ(now.state, CachedClimate::State::fresh);
        EXPECT_EQ(now.data.downloaded, QDate::currentDate());
    }
}

// Downloaded wind, offline solar: the window's solar texts, the CSV and the PDF say so.
TEST_F(OnlineRequests, OfflineSolarFiguresAreLabelledWhereverTheyAreShown) {
    server.route_fixture(testing::ROMA_PAGE, QStringLiteral("online/modelclimate_no_clouds.html"),
                         "text/html");
    choose_roma();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(messages.empty());
    const ReportData* shown = window->exportable_result();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->source, DataSource::online_climate);
    EXPECT_TRUE(shown->solar_offline);
    EXPECT_TRUE(window->analysis_panel().pv_details_text().endsWith(
        QStringLiteral("\nSolare: stima offline")));
    EXPECT_TRUE(estimate_csv(*shown).contains(
        QStringLiteral("Sorgente dati;Online (Meteoblue)\r\n")));
    EXPECT_TRUE(estimate_csv(*shown).contains(
        QStringLiteral("Sorgente dati solari;Solare: stima offline\r\n")));
    const QString note = report_note(*shown);
    EXPECT_TRUE(note.contains(QStringLiteral("Solare: stima offline")));
    EXPECT_FALSE(note.contains(QStringLiteral("nuvolosità), scaricato")));

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(write_estimate_file(*shown, OutputFormat::pdf, pdf), QString());
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils is needed (scripts/setup.sh)";
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    EXPECT_GE(text.count(QStringLiteral("Solare: stima offline")), 2) << text.toStdString();

    // With the cloud chart the solar figures are the downloaded ones, and no label says
    // otherwise.
    route_roma();
    choose_online_place(QStringLiteral("Roma (Italy) [lat: 41.8, lon: 12.4]"), 41.8, 12.4);
    ASSERT_TRUE(settle());
    ASSERT_NE(window->exportable_result(), nullptr);
    EXPECT_FALSE(window->exportable_result()->solar_offline);
    EXPECT_FALSE(window->analysis_panel().pv_details_text().contains(
        QStringLiteral("Solare: stima offline")));
    EXPECT_TRUE(estimate_csv(*window->exportable_result())
                    .contains(QStringLiteral("Sorgente dati solari;Online (Meteoblue)\r\n")));
}

// A flag download in flight is shared by whoever asks for the same flag.
TEST_F(OnlineRequests, AFlagDownloadInFlightIsShared) {
    server.route("/w40/fr.png",
                 {200, "image/png", server.fixture_body(QStringLiteral("online/flag_it.png")),
                  FakeServer::Behaviour::answer, 300});
    int shown = 0;
    QObject::connect(&window->online(), &OnlineServices::flag_loaded, window.get(),
                     [&shown] { ++shown; });
    for (int i = 0; i < 4; ++i)
        window->online().load_country_flag_async(QStringLiteral("fr"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests_for("/w40/fr.png"), 1);
    EXPECT_EQ(shown, 1);
    // Once cached, a later ask reads the file: no request either.
    window->online().load_country_flag_async(QStringLiteral("FR"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests_for("/w40/fr.png"), 1);
    EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace soffiora
