#pragma once
// A started window whose program folder holds a small world outlines file (Italy in two rings,
// France in one), every endpoint pointed at a closed local port, message boxes recorded, and the
// rotation timer stopped so that the tests drive the ticks themselves.

#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "charts/enlarged_view.h"
#include "common/closed_endpoints.h"
#include "common/test_support.h"
#include "globe/globe.h"
#include "globe/globe_geometry.h"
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

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace soffiora::testing {

class GlobeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("globe/two_countries.json")),
                                folder_.filePath(QStringLiteral("world_countries.json"))));
        set_program_folder(folder_.path().toStdString());
        set_working_folder(folder_.path());
        set_message_hook([this](const MessageRecord& m) { messages.push_back(m); });
        window = std::make_unique<WindProductionTool>(
            testing::closed_endpoints(QStringLiteral("http://127.0.0.1:9")));
        ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
        ASSERT_NE(window->map_area().globe().rotation_timer(), nullptr);
        window->map_area().globe().rotation_timer()->stop();
        window->map_area().globe().set_clock([this] { return now; });
        // Start-up's first tick has already turned it a little: back to the initial view.
        window->map_area().globe().set_center(0.35, window->map_area().globe().center_lon());
        window->map_area().globe().set_center(window->map_area().globe().center_lat(), 0.0);
    }
    void TearDown() override {
        window.reset();
        set_message_hook({});
        set_program_folder(".");
    }

    GlobeViewport region_view() const {
        return {double(window->map_area().region_canvas()->canvas_width()),
                double(window->map_area().region_canvas()->canvas_height()),
                window->map_area().globe().center_lat(), window->map_area().globe().center_lon()};
    }
    // Where a point (degrees) lies on the region canvas in the current view.
    QPointF screen_of(double lat, double lon) const {
        const ProjectedPoint p = globe_project(region_view(), lat * DEG, lon * DEG);
        EXPECT_GT(p.z, 0) << "point on the far side";
        return {p.x, p.y};
    }
    QList<QGraphicsItem*> items(const QString& tag) const {
        return window->map_area().region_canvas()->find_withtag(tag);
    }

    QTemporaryDir folder_;
    std::unique_ptr<WindProductionTool> window;
    std::vector<MessageRecord> messages;
    qint64 now = 1'000'000; // the globe's clock, in milliseconds
};

} // namespace soffiora::testing
