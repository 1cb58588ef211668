/*
 * Turns the settings of one canvas item into drawable geometry and paints it. Setters store their
 * input and call rebuild(), which derives the paths, boxes, arrowheads and bounds from the stored
 * points; paint() then only reads those results. shape() builds the hit area on demand and keeps
 * it until a setter marks it stale. Setters may be called in any order during creation, but
 * geometry appears only once finish_setup() has run. Hover events run the item's handlers between
 * two calls to the owning canvas, which holds back item deletion meanwhile.
 */
#include "canvas/canvas_item.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace soffiora {
namespace {

// A zero-length vector yields (1, 0), so an arrow whose two end points coincide points right
// instead of dividing by zero.
QPointF unit(const QPointF& v) {
    const double len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : QPointF(1, 0);
}

// The head at tip, pointing away from `from`, with shape {a, b, c}: a from the tip to the
// neck, b from the tip to the trailing points, which stand c beyond the line's edge. Returns
// the point where the line itself should stop, just inside the neck.
QPointF arrow_head(const QPointF& tip, const QPointF& from, double width,
                   const std::array<double, 3>& shape, QPolygonF& head) {
    const auto [a, b, c] = shape;
    const QPointF u = unit(tip - from);
    const QPointF n(-u.y(), u.x());
    // With shape {8, 10, 3}, width 2, tip (100, 0) and a line coming from (0, 0), spread is 3 + 1
    // = 4. The head is (100, 0), (90, 4), (92, 0), (90, -4), and the line stops at (92.5, 0),
    // overlapping the head by half a pixel so that no gap shows.
    const double spread = c + width / 2;
    head = QPolygonF({tip, tip - u * b + n * spread, tip - u * a, tip - u * b - n * spread});
    return tip - u * std::max(a - 0.5, 0.0);
}

// A text's measures: its widest line and the font's vertical metrics.
struct TextMeasure {
    double width = 0;
    double ascent = 0;
    double line_spacing = 0;
    double height = 0;
};

struct TextKey {
    QFont font;
    QString text;
    bool operator==(const TextKey& other) const { return text == other.text && font == other.font; }
};

// Must cover the same fields as operator==, since equal keys have to hash alike for the lookup to
// find them.
size_t qHash(const TextKey& key, size_t seed = 0) noexcept {
    return qHashMulti(seed, key.font, key.text);
}

// Measuring a text is most of a text item's cost, and the charts and maps measure the same few
// labels at every drawing, so the measures are kept per font and text. Items live on the GUI
// thread only; the store starts afresh once it holds more than a few thousand texts.
TextMeasure measure_text(const QFont& font, const QString& text) {
    static QHash<TextKey, TextMeasure> measured;
    TextKey key{font, text};
    if (const auto found = measured.constFind(key); found != measured.constEnd())
        return *found;
    const QFontMetricsF fm(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    TextMeasure m;
    for (const QString& line : lines)
        m.width = std::max(m.width, fm.horizontalAdvance(line));
    m.ascent = fm.ascent();
    m.line_spacing = fm.lineSpacing();
    // The first line takes the font's full height and each further one a line spacing: height 15
    // and spacing 17 give 15 + 2 * 17 = 49 for three lines. An empty text splits into one empty
    // line, so it still has a height.
    m.height = fm.height() + (lines.size() - 1) * m.line_spacing;
    if (measured.size() >= 4096)
        measured.clear();
    measured.insert(std::move(key), m);
    return m;
}

} // namespace

CanvasItem::CanvasItem(Canvas* owner_canvas, Kind kind) : owner(owner_canvas), kind_(kind) {
    brush_ = Qt::NoBrush;
    pen_ = Qt::NoPen;
}

// The points are kept as given; rebuild() shortens a copy for arrowheads, so repeated rebuilds
// don't eat into the line.
void CanvasItem::set_points(const QVector<QPointF>& points) {
    points_ = points;
    rebuild();
}

void CanvasItem::set_fill(const QString& color) {
    if (kind_ == Kind::line) { // a line's colour is its stroke
        set_outline(color, width_);
        return;
    }
    fill_text_ = color;
    const QColor c = parse_color(color);
    brush_ = c.isValid() ? QBrush(c) : QBrush(Qt::NoBrush);
    if (kind_ == Kind::text)
        pen_ = c.isValid() ? QPen(c) : QPen(Qt::NoPen);
    shape_valid_ = false;
    update();
}

// A negative width keeps the current one, which allows a change of colour alone. Zero is a real
// value and removes the stroke.
void CanvasItem::set_outline(const QString& color, double width) {
    if (kind_ == Kind::text)
        return; // a text has no outline
    outline_text_ = color;
    if (kind_ == Kind::line)
        fill_text_ = color;
    const bool width_changed = width >= 0 && width != width_;
    if (width >= 0)
        width_ = width;
    // Comes before rebuild(), which reads the pen's style when it chooses the margin.
    make_pen();
    if (width_changed)
        rebuild();
    else
        update();
}

void CanvasItem::set_stroke(const Stroke& stroke) {
    dash_ = stroke.dash;
    arrow_ = stroke.arrow;
    smooth_ = stroke.smooth;
    arrow_shape_ = stroke.arrow_shape;
    outline_text_ = fill_text_ = stroke.color;
    width_ = stroke.width;
    make_pen();
    rebuild();
}

void CanvasItem::set_arc(double start_deg, double extent_deg) {
    start_deg_ = start_deg;
    extent_deg_ = extent_deg;
    rebuild();
}

void CanvasItem::set_text(const QString& text, const QFont& font, Anchor anchor) {
    text_ = text;
    font_ = font;
    anchor_ = anchor;
    rebuild();
}

// Until this call rebuild() returns at once, so the setters used during creation don't each
// compute geometry or measure text.
void CanvasItem::finish_setup() {
    set_up_ = true;
    rebuild();
}

void CanvasItem::make_pen() {
    const QColor c = parse_color(outline_text_);
    // Qt draws a pen of width 0 as a one-pixel hairline, so zero width has to become "no pen"
    // explicitly. This also keeps the dash division below from dividing by zero.
    if (!c.isValid() || width_ <= 0) {
        pen_ = Qt::NoPen;
        return;
    }
    pen_ = QPen(c, width_);
    if (kind_ == Kind::line) {
        // Flat caps end the stroke exactly at its last point, so a shortened line doesn't poke
        // further into its arrowhead.
        pen_.setCapStyle(Qt::FlatCap);
        pen_.setJoinStyle(Qt::RoundJoin);
    } else {
        pen_.setJoinStyle(Qt::MiterJoin);
    }
    if (!dash_.isEmpty()) {
        // Qt measures dashes in pen widths; the caller gives pixels.
        QVector<qreal> pattern;
        pattern.reserve(dash_.size() + 1);
        // With width 2, {4, 2} becomes {2, 1}. A zero entry is raised to 0.01 pixels before the
        // division.
        for (qreal d : dash_)
            pattern.append(std::max<qreal>(d, 0.01) / width_);
        if (pattern.size() % 2 == 1) // an odd pattern repeats once to pair dashes and gaps
            pattern += pattern;
        pen_.setDashPattern(pattern);
    }
}

void CanvasItem::rebuild() {
    if (!set_up_)
        return;
    // Qt needs this call before an item's bounding rectangle changes, or the scene's index keeps
    // the old one.
    prepareGeometryChange();
    shape_valid_ = false;
    path_ = QPainterPath();
    polyline_.clear();
    heads_.clear();
    QRectF geometry;
    double margin = width_ > 0 && pen_.style() != Qt::NoPen ? width_ : 0; // miter reach
    switch (kind_) {
    case Kind::polygon: {
        QPolygonF poly(points_);
        path_.addPolygon(poly);
        path_.closeSubpath();
        geometry = poly.boundingRect();
        break;
    }
    case Kind::line: {
        QVector<QPointF> pts = points_;
        if (pts.size() >= 2 && arrow_ != Arrow::none) {
            QPolygonF head;
            if (arrow_ == Arrow::first || arrow_ == Arrow::both) {
                // Directions are taken from points_, not from the shortened pts, so on a two-point
                // line with both heads the first head doesn't affect the second.
                pts.front() = arrow_head(points_[0], points_[1], width_, arrow_shape_, head);
                heads_.append(head);
            }
            if (arrow_ == Arrow::last || arrow_ == Arrow::both) {
                const auto n = points_.size();
                pts.back() = arrow_head(points_[n - 1], points_[n - 2], width_, arrow_shape_, head);
                heads_.append(head);
            }
        }
        // Smoothing needs at least three points. Only one of path_ and polyline_ is filled here;
        // shape() and paint() tell the cases apart by whether polyline_ is empty.
        if (smooth_ && pts.size() > 2) {
            path_ = smoothed_path(pts);
            // A Bézier curve stays within its control points, so this rectangle is sure to hold it
            // without solving for the curve's extremes.
            geometry = path_.controlPointRect();
        } else {
            polyline_ = QPolygonF(pts);
            geometry = polyline_.boundingRect();
        }
        for (const QPolygonF& h : heads_)
            geometry = geometry.united(h.boundingRect());
        // Also leaves room for the widened hit area in shape(): a 1 px line gets 0.5 + 1, plus 0.5
        // below, so 2 px a side against the 1.5 px that area reaches.
        margin = width_ / 2 + 1;
        break;
    }
    case Kind::oval:
    case Kind::rectangle:
        // The two points may be any opposite corners. With fewer than two the box is empty.
        box_ = points_.size() >= 2 ? QRectF(points_[0], points_[1]).normalized() : QRectF();
        geometry = box_;
        break;
    case Kind::arc: {
        box_ = points_.size() >= 2 ? QRectF(points_[0], points_[1]).normalized() : QRectF();
        // Starting at the centre makes arcTo() add the first straight edge of the slice, and
        // closing the path adds the second.
        path_.moveTo(box_.center());
        path_.arcTo(box_, start_deg_, extent_deg_);
        path_.closeSubpath();
        geometry = path_.controlPointRect().united(QRectF(box_.center(), QSizeF(0, 0)));
        break;
    }
    case Kind::text: {
        const TextMeasure m = measure_text(font_, text_);
        const double w = m.width, h = m.height;
        ascent_ = m.ascent;
        line_spacing_ = m.line_spacing;
        const QPointF at = points_.isEmpty() ? QPointF() : points_[0];
        box_ = QRectF(anchored_top_left(at, QSizeF(w, h), anchor_), QSizeF(w, h));
        geometry = box_;
        margin = 1;
        break;
    }
    }
    bounds_ = geometry.adjusted(-margin - 0.5, -margin - 0.5, margin + 0.5, margin + 0.5);
    update();
}

// The hit area ignores pen and brush, so an unfilled polygon or oval still responds across its
// whole interior.
QPainterPath CanvasItem::shape() const {
    if (shape_valid_)
        return shape_;
    QPainterPath p;
    switch (kind_) {
    case Kind::polygon:
    case Kind::arc:
        p = path_;
        break;
    case Kind::oval:
        p.addEllipse(box_);
        break;
    case Kind::rectangle:
    case Kind::text:
        p.addRect(box_);
        break;
    case Kind::line: {
        QPainterPath centre = path_;
        if (!polyline_.isEmpty())
            centre.addPolygon(polyline_);
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(width_, 3.0)); // thin lines stay easy to point at
        p = stroker.createStroke(centre);
        for (const QPolygonF& h : heads_)
            p.addPolygon(h);
        break;
    }
    }
    shape_ = p;
    shape_valid_ = true;
    return shape_;
}

void CanvasItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    switch (kind_) {
    case Kind::polygon:
    case Kind::arc:
        painter->setPen(pen_);
        painter->setBrush(brush_);
        painter->drawPath(path_);
        break;
    case Kind::oval:
        painter->setPen(pen_);
        painter->setBrush(brush_);
        painter->drawEllipse(box_);
        break;
    case Kind::rectangle:
        painter->setPen(pen_);
        painter->setBrush(brush_);
        painter->drawRect(box_);
        break;
    case Kind::line:
        painter->setPen(pen_);
        painter->setBrush(Qt::NoBrush);
        if (!polyline_.isEmpty())
            painter->drawPolyline(polyline_);
        else
            painter->drawPath(path_);
        // Heads are filled with the line's colour but not stroked; a stroke would enlarge them and
        // carry the dash pattern onto their edges.
        if (!heads_.isEmpty() && pen_.style() != Qt::NoPen) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(pen_.color());
            for (const QPolygonF& h : heads_)
                painter->drawPolygon(h);
        }
        break;
    case Kind::text: {
        if (pen_.style() == Qt::NoPen)
            break;
        painter->setPen(pen_);
        painter->setFont(font_);
        const QStringList lines = text_.split(QLatin1Char('\n'));
        // drawText() takes the baseline, hence the ascent: box top 20, ascent 12 and spacing 16
        // put the lines at 32 and 48. Every line starts at the box's left edge, whatever the
        // anchor.
        for (int i = 0; i < lines.size(); ++i)
            painter->drawText(QPointF(box_.left(), box_.top() + ascent_ + i * line_spacing_),
                              lines[i]);
        break;
    }
    }
}

// Has to run after either handler is set or cleared, because Qt sends hover events only to items
// that accept them.
void CanvasItem::update_hover() {
    setAcceptHoverEvents(bool(on_enter) || bool(on_leave));
}

void CanvasItem::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    if (!on_enter)
        return;
    // Held in a local so that the closing end_handler() call doesn't read a member of this item
    // after the handler has run.
    Canvas* canvas = owner;
    const auto handler = on_enter; // the handler may replace or delete this item
    canvas->begin_handler();
    handler();
    canvas->end_handler();
}

void CanvasItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    if (!on_leave)
        return;
    Canvas* canvas = owner;
    // Copied for the same reason as in hoverEnterEvent(): replacing on_leave from inside the
    // handler would otherwise destroy the function while it runs.
    const auto handler = on_leave;
    canvas->begin_handler();
    handler();
    canvas->end_handler();
}

} // namespace soffiora
