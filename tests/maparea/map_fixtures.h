#pragma once
// The small table of places the map fixtures are drawn for.

#include "common/test_support.h"
#include "model/locations.h"

#include <QFile>

#include <gtest/gtest.h>

namespace soffiora::testing {

inline LocationTable small_table() {
    QFile file(fixture(QStringLiteral("maps/comuni_maps.csv")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return parse_locations(file.readAll().toStdString());
}

} // namespace soffiora::testing
