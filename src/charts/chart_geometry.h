#pragma once
// The charts on the window's canvases: the same pictures the PDF report paints, put on a canvas
// as tagged items that the enlarged view, the tests and the PNG export read back.

#include "canvas/canvas.h"
#include "estimate/chart_picture.h"

namespace soffiora {

// Puts the picture on the canvas, in order, all in one stacking band.
void draw_picture(Canvas* canvas, const ChartPicture& picture);

} // namespace soffiora
