// --offline: with every endpoint pointed at a local server that counts the connections it
// gets, the started window and each of its online features reach no server at all. The same
// drive without --offline does connect, so the count can tell.
#include "app/offline_choices.h"
#include "app/wind_production_tool.h"
#include "common/test_support.h"
#include "estimate/estimator.h"
#include "globe/globe.h"
#include "maparea/map_area.h"
#include "model/locations.h"
#include "online/climate_cache.h"
#include "online/endpoints.h"
#include "online/online_services.h"
#include "panels/analysis_panel.h"
#include "panels/dialogs.h"
#include "panels/input_panel.h"
#include "panels/place_controller.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace soffiora {
namespace {

using testing::fixture;
using testing::wait_until;

// Accepts, counts and at once closes every connection, so a request that gets through fails
// quickly instead of waiting for its time-out.
class ConnectionCounter {
public:
    bool start() {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { take(); });
        return server_.listen(QHostAddress::LocalHost);
    }
    QString base_url() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }
    int connections() {
        take();
        return connections_;
    }

private:
    void take() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++connections_;
            socket->abort();
            socket->deleteLater();
        }
    }
    QTcpServer server_;
    int connections_ = 0;
};

class OfflineWindow : public ::testing::Test {
protected:
    void start(bool offline) {
        ASSERT_TRUE(folder.isValid());
        // No world outlines anywhere: without --offline start-up would download them.
        ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("online/comuni_online.csv")),
                                folder.filePath(QStringLiteral("comuni_italia.csv"))));
        set_program_folder(folder.path().toStdString());
        set_working_folder(folder.path());
        ASSERT_TRUE(counter.start());
        const QString base = counter.base_url();
        Endpoints endpoints;
        endpoints.meteoblue_base_url = endpoints.nominatim_base_url =
            endpoints.flag_images_base_url = base;
        endpoints.world_data_url = base + QStringLiteral("/world.json");
        endpoints.connectivity_probe_url = base + QStringLiteral("/probe");
        endpoints.meteoblue_timeout_ms = endpoints.flag_timeout_ms = 2000;
        set_message_hook([this](const MessageRecord& m) { messages.push_back(m); });
        set_offline_only(offline);
        window = std::make_unique<WindProductionTool>(endpoints);
        ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 15000));
    }
    void TearDown() override {
        window.reset();
        set_offline_only(false);
        set_message_hook({});
        set_program_folder(".");
        set_working_folder(QString());
    }

    // Every online feature once: the probe, a typed search, a globe click's lookup, a flag,
    // the climate fetch of an online place and of a table place with online data chosen.
    void drive_every_online_feature() {
        window->places().choose_country(Country::online);
        window->online().check_internet_loop();
        window->input_panel().set_search_text(QStringLiteral("Roma"));
        window->_perform_online_location_search();
        window->online()._reverse_geocode_thread(41.9, 12.5, QStringLiteral("Italia"));
        window->online().load_country_flag_async(QStringLiteral("it"));
        LocationRecord roma;
        roma.latitude = 41.9;
        roma.longitude = 12.5;
        window->estimator()._start_online_wind_fetch(
            {QStringLiteral("Roma (Italy) [lat: 41.9, lon: 12.5]"), roma, true});
        settle();
        // The globe click's search comes back as a step of its own: in the online-places mode.
        window->places().choose_country(Country::italy);
        window->session().location.set(QStringLiteral("Roma (RM)"));
        window->input_panel().set_online_mode(true);
        window->calculate();
        settle();
    }
    // Until every worker and every step it posts is done, and a moment more for a connection
    // on its way.
    void settle() {
        ASSERT_TRUE(wait_until([this] { return window->online().running() == 0; }, 20000));
        wait_until([] { return false; }, 500);
        ASSERT_TRUE(wait_until([this] { return window->online().running() == 0; }, 20000));
    }

    QRadioButton* radio(const QString& text) const {
        for (QRadioButton* button : window->findChildren<QRadioButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }

    QTemporaryDir folder;
    ConnectionCounter counter;
    std::unique_ptr<WindProductionTool> window;
    std::vector<MessageRecord> messages;
};

TEST_F(OfflineWindow, ReachesNoServerAndSaysWhy) {
    start(true);
    drive_every_online_feature();
    EXPECT_EQ(counter.connections(), 0);

    EXPECT_EQ(window->input_panel().conn_status_label()->text(), QStringLiteral("● Offline"));
    EXPECT_EQ(window->input_panel().conn_status_label()->toolTip(), OFFLINE_REASON);
    QRadioButton* online = radio(QStringLiteral("Online (Meteoblue)"));
    ASSERT_NE(online, nullptr);
    EXPECT_FALSE(online->isEnabled());
    EXPECT_EQ(online->toolTip(), OFFLINE_REASON);
    EXPECT_TRUE(radio(QStringLiteral("Offline (Stime)"))->isEnabled());
    EXPECT_EQ(window->input_panel().search_entry()->placeholderText(), OFFLINE_SEARCH_PLACEHOLDER);
    EXPECT_EQ(window->input_panel().country_combo()->toolTip(), OFFLINE_COUNTRY_TIP);
    // The typed search and the globe click's search both say why nothing is searched.
    int search_refusals = 0;
    for (const MessageRecord& m : messages)
        if (m.title == QLatin1String("Ricerca") && m.text == OFFLINE_SEARCH_TEXT)
            ++search_refusals;
    EXPECT_EQ(search_refusals, 2);
    // Nothing was downloaded into the per-user folder.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("world_countries.json"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Flags/it.png"))));
}

// A climate kept in the cache folder from an earlier run changes nothing under --offline: no
// online figure stands in for the offline ones, and the file stays as it was.
TEST_F(OfflineWindow, AKeptClimateIsNotUsed) {
    const QString label = QStringLiteral("Roma (Italy) [lat: 41.9, lon: 12.5]");
    ClimateFetchData kept;
    for (std::size_t m = 0; m < 12; ++m)
        kept.distribution[m] = RangeCounts{0, 0, 0, 0, 0, 0, MONTH_DAYS[m]};
    kept.downloaded = QDate::currentDate().addDays(-2);
    start(true);
    const QString key = climate_place_key(window->online().endpoints().meteoblue_base_url, label,
                                          41.9, 12.5);
    const QString path = climate_cache_path(folder.path(), key);
    ASSERT_EQ(write_cached_climate(path, key, kept), QString());
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    window->session().online_locations.insert_or_assign(label.toStdString(), LocationRecord{});
    LocationRecord roma;
    roma.latitude = 41.9;
    roma.longitude = 12.5;
    window->estimator()._start_online_wind_fetch({label, roma, true});
    settle();
    EXPECT_EQ(counter.connections(), 0);
    ASSERT_TRUE(window->estimator().current_result());
    EXPECT_EQ(window->estimator().current_result()->source, DataSource::offline_model);
    EXPECT_NE(window->estimator().current_result()->distribution, kept.distribution);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(OfflineWindow, StartsInItaliaWithAPlaceAndItsResult) {
    start(true);
    EXPECT_EQ(window->session().selected_country.get(), Country::italy);
    EXPECT_EQ(window->input_panel().country_combo()->currentText(), QStringLiteral("Italia"));
    EXPECT_FALSE(window->session().online_places());
    // As after choosing Italia by hand: its first place, calculated, its maps and its flag.
    const QString first = window->places().country_places().value(0);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(window->session().location.get(), first);
    EXPECT_EQ(window->input_panel().location_combo()->currentText(), first);
    ASSERT_NE(window->exportable_result(), nullptr);
    EXPECT_EQ(window->exportable_result()->label, first);
    EXPECT_TRUE(
        window->input_panel().result_text().startsWith(QStringLiteral("Produzione da tabella")));
    EXPECT_GE(window->map_area().notebook()->indexOf(window->map_area().province_tab()), 0);
    EXPECT_GE(window->map_area().notebook()->indexOf(window->map_area().wind_tab()), 0);
    EXPECT_FALSE(window->places().shown_flag().isNull());
    // The online parts still say why they are off.
    EXPECT_EQ(window->input_panel().search_entry()->placeholderText(), OFFLINE_SEARCH_PLACEHOLDER);
    EXPECT_EQ(window->input_panel().country_combo()->toolTip(), OFFLINE_COUNTRY_TIP);
    EXPECT_EQ(counter.connections(), 0);
}

// The online places' entry of "Nazione": offline, it stays in its place but cannot be chosen,
// with the reason as its tooltip; the keyboard passes over it.
QModelIndex online_entry(QComboBox* combo) {
    return combo->model()->index(combo->findText(country_row(Country::online).name), 0);
}

TEST_F(OfflineWindow, TheOnlinePlacesCannotBeChosen) {
    start(true);
    QComboBox* combo = window->input_panel().country_combo();
    const QModelIndex entry = online_entry(combo);
    ASSERT_TRUE(entry.isValid());
    EXPECT_FALSE(entry.flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(entry.data(Qt::ToolTipRole).toString(), OFFLINE_REASON);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_NE(combo->currentText(), country_row(Country::online).name);
    EXPECT_FALSE(window->session().online_places());
    EXPECT_EQ(counter.connections(), 0);
}

TEST_F(OfflineWindow, WithoutTheOptionItStartsInTheOnlinePlaces) {
    start(false);
    EXPECT_TRUE(window->session().online_places());
    EXPECT_EQ(window->session().selected_country.get(), Country::online);
    const QModelIndex entry = online_entry(window->input_panel().country_combo());
    ASSERT_TRUE(entry.isValid());
    EXPECT_TRUE(entry.flags() & Qt::ItemIsEnabled);
}

// Wherever a text naming the option wraps, "--offline" stays on one line: laid out at every
// width from the option's own up, its first and last characters share a line.
TEST(OfflineTexts, TheOptionNeverBreaksAcrossLines) {
    for (const QString text : {OFFLINE_REASON, OFFLINE_SEARCH_TEXT, OFFLINE_COUNTRY_TIP}) {
        SCOPED_TRACE(text.toStdString());
        const qsizetype at = text.indexOf(OFFLINE_OPTION_SHOWN);
        ASSERT_GE(at, 0);
        // It reads as the option: the joiners are invisible.
        QString read = text;
        read.remove(QChar(0x2060));
        EXPECT_TRUE(read.contains(QStringLiteral(" --offline ")) ||
                    read.contains(QStringLiteral("(--offline)")));
        QTextDocument document;
        document.setDefaultFont(QApplication::font());
        document.setPlainText(text);
        const QFontMetricsF metrics(QApplication::font());
        const int least =
            int(std::ceil(metrics.horizontalAdvance(QStringLiteral("--offline")))) + 12;
        int lines_seen = 0;
        for (int width = least; width < 700; ++width) {
            document.setTextWidth(width);
            document.documentLayout()->documentSize(); // laid out now
            const QTextLayout* layout = document.firstBlock().layout();
            ASSERT_NE(layout, nullptr);
            const int first = layout->lineForTextPosition(int(at)).lineNumber();
            const int last =
                layout->lineForTextPosition(int(at + OFFLINE_OPTION_SHOWN.size() - 1)).lineNumber();
            EXPECT_EQ(first, last) << "width " << width;
            lines_seen = std::max(lines_seen, layout->lineCount());
        }
        EXPECT_GT(lines_seen, 2); // the text did wrap
    }
}

TEST_F(OfflineWindow, TheSameDriveConnectsWhenOnline) {
    start(false);
    drive_every_online_feature();
    EXPECT_GE(counter.connections(), 5); // world file, probe, search, lookup, flag, fetches
    QRadioButton* online = radio(QStringLiteral("Online (Meteoblue)"));
    ASSERT_NE(online, nullptr);
    EXPECT_TRUE(online->isEnabled());
    EXPECT_TRUE(window->input_panel().conn_status_label()->toolTip().isEmpty());
}

} // namespace
} // namespace soffiora
