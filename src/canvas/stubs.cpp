// Placeholders until the canvas is written; each definition moves to its own file.
#include "canvas/canvas.h"

#include <QGraphicsScene>

namespace soffiora {
// setScene takes no ownership, so the scene is made a child of the canvas and is deleted with it;
// the destructor has nothing to free.
Canvas::Canvas(QWidget* parent) : QGraphicsView(parent) { setScene(new QGraphicsScene(this)); }
Canvas::~Canvas() = default;
// Keeps the colour as text for background() to return; the text is not checked and no repaint is
// asked for.
void Canvas::set_background(const QString& color) { background_ = color; }
QString Canvas::background() const { return background_; }
// Both sizes are the viewport's, so the frame and any scroll bars are left out: a view 400 pixels
// wide with a 1-pixel frame and no scroll bars gives 398.
int Canvas::canvas_width() const { return viewport()->width(); }
int Canvas::canvas_height() const { return viewport()->height(); }
// Takes no account of its arguments and returns null, as the other create calls here do, so a
// caller must test the result before using it; draw_picture discards it.
QGraphicsItem* Canvas::create_polygon(const QVector<QPointF>&, const QString&, const QString&,
                                      double, const QStringList&, double) {
    return nullptr;
}
QGraphicsItem* Canvas::create_line(const QVector<QPointF>&, const Stroke&, const QStringList&,
                                   double) {
    return nullptr;
}
QGraphicsItem* Canvas::create_oval(const QRectF&, const QString&, const QString&, double,
                                   const QStringList&, double) {
    return nullptr;
}
QGraphicsItem* Canvas::create_rectangle(const QRectF&, const QString&, const QString&, double,
                                        const QStringList&, double) {
    return nullptr;
}
QGraphicsItem* Canvas::create_arc(const QRectF&, double, double, const QString&, const QString&,
                                  double, const QStringList&, double) {
    return nullptr;
}
QGraphicsItem* Canvas::create_text(const QPointF&, const QString&, Anchor, const QFont&,
                                   const QString&, const QStringList&, double) {
    return nullptr;
}
// The result is an empty list, so a loop over it runs zero times and needs no check first.
QList<QGraphicsItem*> Canvas::find_withtag(const QString&) const { return {}; }
QList<QGraphicsItem*> Canvas::all_items() const { return {}; }
QStringList Canvas::tags_of(const QGraphicsItem*) { return {}; }
void Canvas::delete_tag(const QString&) {}
void Canvas::delete_item(QGraphicsItem*) {}
void Canvas::delete_all() {}
void Canvas::set_fill(QGraphicsItem*, const QString&) {}
void Canvas::set_outline(QGraphicsItem*, const QString&, double) {}
// Returns a null QString, for which isEmpty() is true, whatever item is passed; the pointer is not
// read, so null is accepted.
QString Canvas::fill_of(const QGraphicsItem*) { return {}; }
QString Canvas::outline_of(const QGraphicsItem*) { return {}; }
double Canvas::outline_width_of(const QGraphicsItem*) { return 0; }
QString Canvas::text_of(const QGraphicsItem*) { return {}; }
QVector<QPointF> Canvas::coords_of(const QGraphicsItem*) { return {}; }
void Canvas::set_coords(QGraphicsItem*, const QVector<QPointF>&) {}
void Canvas::move_tag(const QString&, double, double) {}
void Canvas::move_item(QGraphicsItem*, double, double) {}
void Canvas::scale_all(double, double, double, double) {}
void Canvas::scale_tag(const QString&, double, double, double, double) {}
void Canvas::bind_enter(QGraphicsItem*, std::function<void()>) {}
void Canvas::bind_leave(QGraphicsItem*, std::function<void()>) {}
// Null stands for no item under the point, and is the answer at every position.
QGraphicsItem* Canvas::item_at(const QPointF&) const { return nullptr; }
// This and the handlers below pass the event on unchanged, which keeps QGraphicsView's own scroll
// bar updates, delivery of mouse events to the scene, and wheel scrolling.
void Canvas::resizeEvent(QResizeEvent* e) { QGraphicsView::resizeEvent(e); }
void Canvas::mousePressEvent(QMouseEvent* e) { QGraphicsView::mousePressEvent(e); }
void Canvas::mouseReleaseEvent(QMouseEvent* e) { QGraphicsView::mouseReleaseEvent(e); }
void Canvas::mouseMoveEvent(QMouseEvent* e) { QGraphicsView::mouseMoveEvent(e); }
void Canvas::mouseDoubleClickEvent(QMouseEvent* e) { QGraphicsView::mouseDoubleClickEvent(e); }
void Canvas::wheelEvent(QWheelEvent* e) { QGraphicsView::wheelEvent(e); }
} // namespace soffiora
