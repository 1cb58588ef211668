#pragma once
// The one item class behind every canvas item. It keeps its own bounding box, worked out from
// the geometry and the pen width when either changes, instead of letting Qt stroke the whole
// outline each time it asks (which the stock path and polygon items do).

#include "canvas/canvas.h"

#include <QBrush>
#include <QGraphicsItem>
#include <QPen>
#include <QPolygonF>

namespace soffiora {

class CanvasItem final : public QGraphicsItem {
public:
    enum class Kind { polygon, line, oval, rectangle, arc, text };
    enum { Type = UserType + 0x50f };

    CanvasItem(Canvas* owner, Kind kind);

    int type() const override { return Type; }
    QRectF boundingRect() const override { return bounds_; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Geometry, in the item's own coordinates (the item's pos() carries any later move).
    void set_points(const QVector<QPointF>& points);
    const QVector<QPointF>& points() const { return points_; }
    void set_fill(const QString& color);
    void set_outline(const QString& color, double width);
    void set_stroke(const Stroke& stroke); // lines: colour, width, dash, arrow, smoothing
    void set_arc(double start_deg, double extent_deg);
    void set_text(const QString& text, const QFont& font, Anchor anchor);
    // A new item is set up with several of the calls above: its geometry is worked out once,
    // here, when it is complete, and from then on after every change.
    void finish_setup();

    Kind kind() const { return kind_; }
    const QString& fill_text() const { return fill_text_; }
    const QString& outline_text() const { return outline_text_; }
    double width() const { return width_; }
    const QString& text() const { return text_; }
    const QFont& font() const { return font_; }
    Anchor anchor() const { return anchor_; }

    QStringList tags;
    std::function<void()> on_enter, on_leave;
    Canvas* owner;
    void update_hover(); // hover events only for items with a handler

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void rebuild();  // after a change of geometry or width
    void make_pen(); // after a change of outline colour, width or dash

    Kind kind_;
    bool set_up_ = false;
    QVector<QPointF> points_;
    QString fill_text_, outline_text_;
    double width_ = 1.0;
    QVector<qreal> dash_;
    Arrow arrow_ = Arrow::none;
    std::array<double, 3> arrow_shape_{8, 10, 3};
    bool smooth_ = false;
    double start_deg_ = 0, extent_deg_ = 0;
    QString text_;
    QFont font_;
    Anchor anchor_ = Anchor::center;

    QPen pen_;
    QBrush brush_;
    QPainterPath path_;        // polygon, smoothed line, arc
    QPolygonF polyline_;       // a plain line
    QVector<QPolygonF> heads_; // arrowheads
    QRectF box_;               // oval, rectangle, text box
    double ascent_ = 0, line_spacing_ = 0;
    QRectF bounds_;
    mutable QPainterPath shape_;
    mutable bool shape_valid_ = false;
};

} // namespace soffiora
