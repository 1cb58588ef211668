#pragma once
// The charts on the window's canvases: the same pictures the PDF report paints, put on a canvas
// as tagged items that the enlarged view, the tests and the PNG export read back.

#include "canvas/canvas.h"
#include "estimate/chart_kinds.h"
#include "estimate/chart_picture.h"

namespace soffiora {

// Puts the picture on the canvas, in order, all in one stacking band.
void draw_picture(Canvas* canvas, const ChartPicture& picture);

// Clears the canvas and draws the chart of this kind at w × h from the data, in the theme's
// colours. A chart that paints its own background gives the canvas the theme's; the others keep
// the canvas's. Nothing for a null canvas or the table.
void draw_chart(Canvas* canvas, ChartKind kind, int w, int h, const ChartData& data, Theme theme);

} // namespace soffiora
