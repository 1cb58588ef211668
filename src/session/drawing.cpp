#include "session/drawing.h"

namespace soffiora {

QPointF anchored_top_left(const QPointF& pos, const QSizeF& size, Anchor anchor) {
    const double w = size.width(), h = size.height();
    switch (anchor) {
    case Anchor::center:
        return pos - QPointF(w / 2, h / 2);
    case Anchor::n:
        return pos - QPointF(w / 2, 0);
    case Anchor::ne:
        return pos - QPointF(w, 0);
    case Anchor::e:
        return pos - QPointF(w, h / 2);
    case Anchor::se:
        return pos - QPointF(w, h);
    case Anchor::s:
        return pos - QPointF(w / 2, h);
    case Anchor::sw:
        return pos - QPointF(0, h);
    case Anchor::w:
        return pos - QPointF(0, h / 2);
    case Anchor::nw:
        return pos;
    }
    return pos;
}

QPainterPath smoothed_path(const QVector<QPointF>& points) {
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points[0]);
    const auto n = points.size();
    if (n < 3) {
        for (qsizetype i = 1; i < n; ++i)
            path.lineTo(points[i]);
        return path;
    }
    // One quadratic piece per interior vertex, from the previous segment's midpoint to the
    // next one's; the first piece starts at the first point and the last ends at the last.
    for (qsizetype i = 1; i < n - 1; ++i) {
        const QPointF end = i == n - 2 ? points[n - 1] : (points[i] + points[i + 1]) / 2;
        path.quadTo(points[i], end);
    }
    return path;
}

} // namespace soffiora
