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

#include <utility>
#include <vector>

class QTableWidget;
class QWidget;

namespace soffiora {

class Canvas;

// The rows of a table widget as shown, each cell's text ("" for an empty cell).
std::vector<QStringList> table_rows(const QTableWidget* table);

// Cells of a table as a spreadsheet pastes them: tab-separated lines joined by CR LF, the
// column headings first, then one line per row, each beginning with the row's own heading (its
// first cell). Only the rows and columns that hold a chosen cell (row, column) are written, in
// the table's order; a cell inside that block that was not chosen is left empty. No cell
// chosen: the whole table.
QString table_cells_text(const QStringList& headings, const std::vector<QStringList>& rows,
                         const std::vector<std::pair<int, int>>& cells);
// The selected cells of a table widget (all of them when none is), with its headings, as
// table_cells_text writes them.
QString table_selection_text(const QTableWidget* table);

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
