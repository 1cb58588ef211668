/*
 * Gives the window tests a fixture that builds a real WindProductionTool against a local server,
 * and helpers that read its state back as plain lists. SetUp prepares the folders, server, message
 * hook and routes first and creates the window last, because the window starts working as soon as
 * it exists. Tests then trigger an action, call settle() and inspect the window, the server's
 * requests or the recorded messages. The folders and the hook are process-wide, so TearDown puts
 * them back for the next test.
 */
#pragma once
// A started window whose weather site and flag service are the fake server: a program and
// working folder of its own with a small location table, every other endpoint on a closed local
// port, message boxes recorded, the globe's rotation stopped.

#include "app/settings.h"
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "charts/enlarged_view.h"
#include "common/closed_endpoints.h"
#include "common/test_support.h"
#include "globe/globe.h"
#include "maparea/map_area.h"
#include "maps/flat_map.h"
#include "maps/wind_animation.h"
#include "model/locations.h"
#include "online/endpoints.h"
#include "online/fake_server.h"
#include "online/online_services.h"
#include "panels/analysis_panel.h"
#include "panels/dialogs.h"
#include "panels/input_panel.h"
#include "panels/place_controller.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace soffiora::testing {

inline const QByteArray SEARCH_PATH = "/en/server/search/query3";
inline const QByteArray ROMA_PAGE = "/en/weather/forecast/modelclimate/roma_italy_3169070";
inline const QByteArray SPEEDS_PATH = "/en/server/bloo/modelclimate/wind_speeds";
inline const QByteArray ROSE_PATH = "/en/server/bloo/modelclimate/wind_rose";
inline const QByteArray CLOUDS_PATH = "/en/server/bloo/modelclimate/cloud_coverage";
// Must match, character for character, the label the program builds from the search fixture, as it
// serves as a key too.
inline const QString ROMA_LABEL = QStringLiteral("Roma (Italy) [lat: 41.9, lon: 12.5]");

class OnlineWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("online/comuni_online.csv")),
                                folder.filePath(QStringLiteral("comuni_italia.csv"))));
        set_program_folder(folder.path().toStdString());
        set_working_folder(folder.path());
        set_settings_folder(folder.path());
        ASSERT_TRUE(server.start());
        Endpoints endpoints = closed_endpoints(QStringLiteral("http://127.0.0.1:9"));
        endpoints.meteoblue_base_url = endpoints.flag_images_base_url = server.base_url();
        endpoints.meteoblue_timeout_ms = 3000;
        endpoints.flag_timeout_ms = 3000;
        // The hook holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        set_message_hook([this](const MessageRecord& m) { messages.push_back(m); });
        route_roma();

        window = std::make_unique<WindProductionTool>(endpoints);
        ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 15000));
        if (window->map_area().globe().rotation_timer())
            window->map_area().globe().rotation_timer()->stop();
        // The start-up probe of the connectivity cycle runs on the same workers: let it end.
        ASSERT_TRUE(settle());
    }
    // The window goes first, while the hook, the folders and the server it may still use are in
    // place. This also runs after a failed SetUp, when the window may be null; reset() accepts
    // that.
    void TearDown() override {
        window.reset();
        set_message_hook({});
        set_program_folder(".");
        set_working_folder(QString());
        set_settings_folder(QString());
    }

    // The weather site's answers for Roma, and its flag.
    void route_roma() {
        server.route_fixture(SEARCH_PATH, QStringLiteral("online/search_roma.json"));
        server.route_fixture(ROMA_PAGE, QStringLiteral("online/modelclimate_roma.html"),
                             "text/html; charset=utf-8");
        server.route_fixture(SPEEDS_PATH, QStringLiteral("online/chart_wind_speeds.json"));
        server.route_fixture(ROSE_PATH, QStringLiteral("online/chart_wind_rose.json"));
        server.route_fixture(CLOUDS_PATH, QStringLiteral("online/chart_cloud_coverage.json"));
        server.route_fixture("/w40/it.png", QStringLiteral("online/flag_it.png"), "image/png");
    }

    // Waits until every worker has ended and its posted step has run, including the workers
    // those steps start (a search's results start a fetch and a flag download).
    bool settle(int timeout_ms = 10000) {
        // One deadline covers all rounds, so a chain of workers cannot stretch the wait beyond
        // timeout_ms.
        QDeadlineTimer deadline(timeout_ms);
        for (;;) {
            if (!wait_until([this] { return window->online().running() == 0; },
                            static_cast<int>(deadline.remainingTime())))
                return false;
            // A count of zero can come before the ended worker's posted step has run. Running it
            // may start new workers: after a search the count goes from 0 back up for the climate
            // fetch, and the loop waits again. Only a zero that survives this call means rest.
            QCoreApplication::processEvents();
            if (window->online().running() == 0)
                return true;
        }
    }

    QStringList combo_entries() const {
        QStringList entries;
        for (int i = 0; i < window->input_panel().location_combo()->count(); ++i)
            entries << window->input_panel().location_combo()->itemText(i);
        return entries;
    }
    std::vector<QStringList> table_rows() const {
        std::vector<QStringList> rows;
        for (int r = 0; r < window->analysis_panel().wind_table()->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < window->analysis_panel().wind_table()->columnCount(); ++c) {
                // Qt returns null for a cell that was never filled; an empty string keeps the
                // row's columns aligned.
                const QTableWidgetItem* item = window->analysis_panel().wind_table()->item(r, c);
                row << (item ? item->text() : QString());
            }
            rows.push_back(row);
        }
        return rows;
    }
    QStringList canvas_texts(Canvas* canvas) const {
        QStringList texts;
        for (QGraphicsItem* item : canvas->all_items()) {
            const QString t = Canvas::text_of(item);
            if (!t.isEmpty())
                texts << t;
        }
        return texts;
    }
    int requests_for(const QByteArray& path) const {
        return static_cast<int>(server.requests_for(path).size());
    }
    QStringList log_lines() const {
        QFile file(folder.filePath(QStringLiteral("debug_log.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Text ending in a newline splits into one piece too many: "a\nb\n" gives a, b and an
        // empty string, which is removed. An empty file thus gives no lines, like one that cannot
        // be opened.
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Members are destroyed in reverse order, so the server and the folder outlive the window even
    // without TearDown.
    QTemporaryDir folder;
    FakeServer server;
    std::unique_ptr<WindProductionTool> window;
    std::vector<MessageRecord> messages;
};

} // namespace soffiora::testing
