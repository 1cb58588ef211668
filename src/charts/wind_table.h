#pragma once
// The monthly table of days per speed range in a table widget (its text rows, wind_table_rows,
// are the estimate's), the legend of the seven ranges, and the three chart drawings: the pieces
// the window and the enlarged view show alike.

#include "estimate/estimate_rules.h"
#include "model/production.h"
#include "model/wind_climate.h"
#include "session/theme_kind.h"

#include <QString>
#include <QStringList>

#include <vector>

class QTableWidget;
class QWidget;

namespace soffiora {

class Canvas;

// The rows of a table widget as shown, each cell's text ("" for an empty cell).
std::vector<QStringList> table_rows(const QTableWidget* table);

// Replaces a table widget's rows with these texts: the first cell of a row left-aligned, the
// others centred; cells beyond the table's columns are left out. A null table is left alone.
void fill_table(QTableWidget* table, const std::vector<QStringList>& rows);

// The legend of the seven speed ranges, a swatch and a label each, in a row laid out in the
// frame (a frame laid out otherwise is left alone).
void _build_chart_legend(QWidget* frame);

// Each clears the canvas and draws the chart at w × h. The wind charts keep the canvas's
// background; the solar chart paints its own for the theme in force when it is drawn.
void _draw_wind_chart(Canvas* canvas, int w, int h, const WindDistribution& dist_data);
void _draw_wind_rose(Canvas* canvas, int w, int h, const WindRoseData& rose_data);
void _draw_solar_chart(Canvas* canvas, int w, int h, const SolarData& data, Theme theme);

} // namespace soffiora
