#include "app/wind_production_tool.h"

#include <gtest/gtest.h>

TEST(MainWindow, HasItsTitle) {
    soffiora::WindProductionTool window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tool produzione turbine eoliche"));
}
