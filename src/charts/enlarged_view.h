#pragma once
// Pieces of the enlarged view that need no window.

#include "model/wind_climate.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace soffiora {

// The title over the enlarged component of the given kind ("table", "chart", "rose", "solar").
QString fullscreen_title(const QString& comp_type);

// The monthly table's seven rows: the range label, then the day counts from January.
std::vector<QStringList> wind_table_rows(const WindDistribution& distribution);

} // namespace soffiora
