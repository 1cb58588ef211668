/*
 * Builds the main window once, without showing it, and checks that its title matches the expected
 * Italian text exactly.
 */
#include "app/wind_production_tool.h"
#include "charts/enlarged_view.h"
#include "globe/globe.h"
#include "maparea/map_area.h"
#include "maps/flat_map.h"
#include "maps/wind_animation.h"
#include "online/online_services.h"

#include <gtest/gtest.h>

TEST(MainWindow, HasItsTitle) {
    soffiora::WindProductionTool window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tool produzione turbine eoliche"));
}
