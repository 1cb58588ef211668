#pragma once
// The drawing vocabulary the window's canvases and the painted charts (the PDF report) share, so
// a chart drawn on either lands on the same pixels: where a text's point sits on its box, and how
// a smoothed line runs.

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QVector>

namespace soffiora {

// Where a text's position sits on the text's box: the centre, or a side or corner by compass
// direction.
enum class Anchor { center, n, ne, e, se, s, sw, w, nw };

// Top-left corner of a box of the given size whose anchor point sits at pos.
QPointF anchored_top_left(const QPointF& pos, const QSizeF& size, Anchor anchor);

// The parabolic-spline smoothing of a line: starts at the first point, ends at the last and
// passes through the midpoint of every segment in between, each interior vertex being the
// control point of one quadratic piece. Fewer than three points give the plain polyline.
QPainterPath smoothed_path(const QVector<QPointF>& points);

} // namespace soffiora
