#pragma once
// A program folder of its own for each window test: chosen fixture files copied into a
// temporary folder, every endpoint pointed at a closed local port (no test reaches the
// internet), message boxes recorded instead of shown.

#include "app/settings.h"
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "charts/enlarged_view.h"
#include "common/closed_endpoints.h"
#include "common/test_support.h"
#include "estimate/estimator.h"
#include "globe/globe.h"
#include "ui/shown_state.h"
#include "maparea/map_area.h"
#include "maps/flat_map.h"
#include "maps/wind_animation.h"
#include "model/locations.h"
#include "online/endpoints.h"
#include "online/online_services.h"
#include "panels/analysis_panel.h"
#include "panels/dialogs.h"
#include "panels/input_panel.h"
#include "panels/place_controller.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>


namespace soffiora::testing {


class AppWindowTest : public ::testing::Test {
protected:
    // files: fixture name under tests/fixtures/app -> name in the program folder.
    // Fills the program folder and points every endpoint at a closed port.
    void prepare(const std::vector<std::pair<QString, QString>>& files, bool world_file = true) {
        ASSERT_TRUE(folder_.isValid());
        for (const auto& [from, to] : files)
            ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("app/") + from), folder_.filePath(to)))
                << from.toStdString();
        // The globe reads its outlines from here rather than downloading them.
        if (world_file)
            QFile::copy(fixture(QStringLiteral("app/world_countries.json")),
                        folder_.filePath(QStringLiteral("world_countries.json")));
        set_program_folder(folder_.path().toStdString());
        set_working_folder(folder_.path());
        set_settings_folder(folder_.path());
        endpoints = testing::closed_endpoints();
        set_message_hook([this](const MessageRecord& m) { messages.push_back(m); });
    }
    void start(const std::vector<std::pair<QString, QString>>& files) {
        prepare(files);
        window = std::make_unique<WindProductionTool>(endpoints);
        ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
    }
    void start_with_table() {
        start({{QStringLiteral("comuni_small.csv"), QStringLiteral("comuni_italia.csv")}});
    }
    void choose_country(Country name) { window->places().choose_country(name); }
    void TearDown() override {
        window.reset();
        set_message_hook({});
        set_program_folder(".");
        set_settings_folder(QString());
    }

    QTemporaryDir folder_;
    Endpoints endpoints; // where the window's requests go
    std::unique_ptr<WindProductionTool> window;
    std::vector<MessageRecord> messages;
};

} // namespace soffiora::testing
