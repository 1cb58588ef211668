#include "canvas/canvas.h"

#include "canvas/canvas_item.h"

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>

namespace soffiora {
namespace {

CanvasItem* as_item(QGraphicsItem* item) {
    return qgraphicsitem_cast<CanvasItem*>(item);
}
const CanvasItem* as_item(const QGraphicsItem* item) {
    return qgraphicsitem_cast<const CanvasItem*>(item);
}

} // namespace

QGraphicsScene* Canvas::make_scene() {
    // Not a child object: a scene swapped out during a show or a resize would otherwise vanish
    // from under Qt's walk over this widget's children. The canvas deletes it itself.
    auto* canvas_scene = new QGraphicsScene;
    // Maps, the globe and the particles redraw or move many items at once; a BSP index makes
    // that several times slower and buys little on scenes this size.
    canvas_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    return canvas_scene;
}

Canvas::Canvas(QWidget* parent) : QGraphicsView(parent) {
    setScene(make_scene());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setOptimizationFlags(QGraphicsView::DontSavePainterState |
                         QGraphicsView::DontAdjustForAntialiasing);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    set_background(QStringLiteral("white"));
    setSceneRect(0, 0, viewport()->width(), viewport()->height());
}

Canvas::~Canvas() {
    for (QGraphicsItem* item : graveyard_)
        delete item;
    delete scene();
}

void Canvas::set_background(const QString& color) {
    background_ = color;
    const QColor c = parse_color(color);
    setBackgroundBrush(c.isValid() ? QBrush(c) : QBrush(Qt::NoBrush));
}

QString Canvas::background() const {
    return background_;
}

int Canvas::canvas_width() const {
    return viewport()->width();
}
int Canvas::canvas_height() const {
    return viewport()->height();
}

void Canvas::set_requested_size(int width, int height) {
    requested_size_ = QSize(width, height);
    updateGeometry();
}

void Canvas::set_fit_size(const QSize& nominal) {
    fit_size_ = nominal;
    apply_fit();
}

// The uniform zoom (at most 1) that shows a picture of the nominal size whole in the viewport.
void Canvas::apply_fit() {
    const int w = viewport()->width(), h = viewport()->height();
    double s = 1.0;
    if (fit_size_.isValid() && fit_size_.width() > 0 && fit_size_.height() > 0 && w > 0 && h > 0)
        s = std::min({1.0, double(w) / fit_size_.width(), double(h) / fit_size_.height()});
    fit_scale_ = s;
    setTransform(QTransform::fromScale(s, s));
    setSceneRect(0, 0, w / s, h / s);
}

QPointF Canvas::scene_pos(const QPointF& viewport_pos) const {
    return viewport_pos / fit_scale_;
}

QSize Canvas::sizeHint() const {
    if (!requested_size_.isValid())
        return QGraphicsView::sizeHint();
    const int f = 2 * (frameWidth() + border_width_);
    return requested_size_ + QSize(f, f);
}

void Canvas::set_highlight_border(const QString& color, int width) {
    // Drawn by hand in the margin around the viewport rather than as a styled frame, so that
    // no style or theme can change its colour or width.
    border_width_ = std::max(width, 0);
    border_color_ = parse_color(color);
    setViewportMargins(border_width_, border_width_, border_width_, border_width_);
    updateGeometry();
    update();
}

bool Canvas::event(QEvent* event) {
    const bool handled = QGraphicsView::event(event);
    if (event->type() == QEvent::Paint && border_width_ > 0 && border_color_.isValid()) {
        QPainter painter(this);
        const int b = border_width_;
        const QRect r = rect();
        painter.fillRect(QRect(0, 0, r.width(), b), border_color_);
        painter.fillRect(QRect(0, r.height() - b, r.width(), b), border_color_);
        painter.fillRect(QRect(0, b, b, r.height() - 2 * b), border_color_);
        painter.fillRect(QRect(r.width() - b, b, b, r.height() - 2 * b), border_color_);
    }
    return handled;
}

void Canvas::set_antialiasing(bool on) {
    setRenderHint(QPainter::Antialiasing, on);
}

QGraphicsItem* Canvas::add(CanvasItem* item, const QStringList& tags, double z) {
    // The tags live in the item itself (not in QGraphicsItem::data, whose variants cost two
    // allocations per item on every redraw).
    item->tags = tags;
    item->finish_setup();
    item->setZValue(z);
    scene()->addItem(item);
    items_.push_back(item);
    return item;
}

QGraphicsItem* Canvas::create_polygon(const QVector<QPointF>& points, const QString& fill,
                                      const QString& outline, double width, const QStringList& tags,
                                      double z) {
    auto* item = new CanvasItem(this, CanvasItem::Kind::polygon);
    item->set_fill(fill);
    item->set_outline(outline, width);
    item->set_points(points);
    return add(item, tags, z);
}

QGraphicsItem* Canvas::create_line(const QVector<QPointF>& points, const Stroke& stroke,
                                   const QStringList& tags, double z) {
    auto* item = new CanvasItem(this, CanvasItem::Kind::line);
    item->set_stroke(stroke);
    item->set_points(points);
    return add(item, tags, z);
}

QGraphicsItem* Canvas::create_oval(const QRectF& box, const QString& fill, const QString& outline,
                                   double width, const QStringList& tags, double z) {
    auto* item = new CanvasItem(this, CanvasItem::Kind::oval);
    item->set_fill(fill);
    item->set_outline(outline, width);
    item->set_points({box.topLeft(), box.bottomRight()});
    return add(item, tags, z);
}

QGraphicsItem* Canvas::create_rectangle(const QRectF& box, const QString& fill,
                                        const QString& outline, double width,
                                        const QStringList& tags, double z) {
    auto* item = new CanvasItem(this, CanvasItem::Kind::rectangle);
    item->set_fill(fill);
    item->set_outline(outline, width);
    item->set_points({box.topLeft(), box.bottomRight()});
    return add(item, tags, z);
}

QGraphicsItem* Canvas::create_arc(const QRectF& box, double start_deg, double extent_deg,
                                  const QString& fill, const QString& outline, double width,
                                  const QStringList& tags, double z) {
    auto* item = new CanvasItem(this, CanvasItem::Kind::arc);
    item->set_fill(fill);
    item->set_outline(outline, width);
    item->set_arc(start_deg, extent_deg);
    item->set_points({box.topLeft(), box.bottomRight()});
    return add(item, tags, z);
}

QGraphicsItem* Canvas::create_text(const QPointF& pos, const QString& text, Anchor anchor,
                                   const QFont& font, const QString& color, const QStringList& tags,
                                   double z) {
    auto* item = new CanvasItem(this, CanvasItem::Kind::text);
    item->set_fill(color);
    item->set_points({pos});
    item->set_text(text, font, anchor);
    return add(item, tags, z);
}

QList<QGraphicsItem*> Canvas::find_withtag(const QString& tag) const {
    QList<QGraphicsItem*> found;
    const bool all = tag == QLatin1String("all");
    for (CanvasItem* item : items_) {
        if (all || item->tags.contains(tag))
            found.append(item);
    }
    return found;
}

QList<QGraphicsItem*> Canvas::all_items() const {
    QList<QGraphicsItem*> found;
    found.reserve(qsizetype(items_.size()));
    for (CanvasItem* item : items_)
        found.append(item);
    return found;
}

QStringList Canvas::tags_of(const QGraphicsItem* item) {
    if (const CanvasItem* c = as_item(item))
        return c->tags;
    return item ? item->data(0).toStringList() : QStringList();
}

void Canvas::destroy(QGraphicsItem* item) {
    if (in_handler_ > 0) {
        // A pointer handler is running, perhaps on this very item: take the item off the
        // scene now and free it once the event is over.
        scene()->removeItem(item);
        graveyard_.push_back(item);
    } else {
        delete item;
    }
}

void Canvas::end_handler() {
    if (--in_handler_ > 0 || graveyard_.empty())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (in_handler_ > 0)
                return;
            for (QGraphicsItem* item : graveyard_)
                delete item;
            graveyard_.clear();
        },
        Qt::QueuedConnection);
}

void Canvas::delete_tag(const QString& tag) {
    if (tag == QLatin1String("all")) {
        delete_all();
        return;
    }
    std::vector<CanvasItem*> doomed;
    const auto keep_end = std::stable_partition(
        items_.begin(), items_.end(), [&](CanvasItem* item) { return !item->tags.contains(tag); });
    doomed.assign(keep_end, items_.end());
    items_.erase(keep_end, items_.end());
    for (CanvasItem* item : doomed)
        destroy(item);
}

void Canvas::delete_item(QGraphicsItem* item) {
    if (!item)
        return;
    const auto it = std::find(items_.begin(), items_.end(), as_item(item));
    if (it != items_.end())
        items_.erase(it);
    destroy(item);
}

void Canvas::delete_all() {
    items_.clear();
    if (in_handler_ == 0) {
        // A shown scene cleared item by item adds every item's rectangle to the view's dirty
        // region, one region union each: most of a chart's redraw. An empty scene swapped in
        // and the old one deleted unshown costs a fraction of that.
        QGraphicsScene* old = scene();
        setScene(make_scene());
        delete old;
        return;
    }
    const QList<QGraphicsItem*> everything = scene()->items();
    for (QGraphicsItem* item : everything) {
        if (!item->parentItem())
            destroy(item);
    }
}

void Canvas::set_fill(QGraphicsItem* item, const QString& color) {
    if (CanvasItem* c = as_item(item))
        c->set_fill(color);
}

void Canvas::set_outline(QGraphicsItem* item, const QString& color, double width) {
    if (CanvasItem* c = as_item(item))
        c->set_outline(color, width);
}

QString Canvas::fill_of(const QGraphicsItem* item) {
    const CanvasItem* c = as_item(item);
    return c ? c->fill_text() : QString();
}

QString Canvas::outline_of(const QGraphicsItem* item) {
    const CanvasItem* c = as_item(item);
    return c ? c->outline_text() : QString();
}

double Canvas::outline_width_of(const QGraphicsItem* item) {
    const CanvasItem* c = as_item(item);
    return c ? c->width() : 0;
}

QString Canvas::text_of(const QGraphicsItem* item) {
    const CanvasItem* c = as_item(item);
    return c ? c->text() : QString();
}

void Canvas::set_text(QGraphicsItem* item, const QString& text) {
    CanvasItem* c = as_item(item);
    if (!c || c->kind() != CanvasItem::Kind::text)
        return;
    // Keeps font and anchor: set_text re-measures the box around the same anchor point.
    c->set_text(text, c->font(), c->anchor());
}

QVector<QPointF> Canvas::coords_of(const QGraphicsItem* item) {
    const CanvasItem* c = as_item(item);
    if (!c)
        return {};
    QVector<QPointF> points = c->points();
    const QPointF offset = c->pos();
    if (!offset.isNull()) {
        for (QPointF& p : points)
            p += offset;
    }
    return points;
}

void Canvas::set_coords(QGraphicsItem* item, const QVector<QPointF>& points) {
    CanvasItem* c = as_item(item);
    if (!c)
        return;
    c->setPos(0, 0);
    c->set_points(points);
}

void Canvas::move_tag(const QString& tag, double dx, double dy) {
    for (QGraphicsItem* item : find_withtag(tag))
        move_item(item, dx, dy);
}

void Canvas::move_item(QGraphicsItem* item, double dx, double dy) {
    if (item)
        item->moveBy(dx, dy);
}

namespace {
void scale_item(CanvasItem* item, double ox, double oy, double sx, double sy) {
    QVector<QPointF> points = Canvas::coords_of(item);
    for (QPointF& p : points)
        p = QPointF(ox + (p.x() - ox) * sx, oy + (p.y() - oy) * sy);
    item->setPos(0, 0);
    item->set_points(points);
}
} // namespace

void Canvas::scale_all(double ox, double oy, double sx, double sy) {
    for (CanvasItem* item : items_)
        scale_item(item, ox, oy, sx, sy);
}

void Canvas::scale_tag(const QString& tag, double ox, double oy, double sx, double sy) {
    for (QGraphicsItem* item : find_withtag(tag))
        scale_item(as_item(item), ox, oy, sx, sy);
}

void Canvas::bind_enter(QGraphicsItem* item, std::function<void()> handler) {
    if (CanvasItem* c = as_item(item)) {
        c->on_enter = std::move(handler);
        c->update_hover();
    }
}

void Canvas::bind_leave(QGraphicsItem* item, std::function<void()> handler) {
    if (CanvasItem* c = as_item(item)) {
        c->on_leave = std::move(handler);
        c->update_hover();
    }
}

QGraphicsItem* Canvas::item_at(const QPointF& pos) const {
    const QList<QGraphicsItem*> hits =
        scene()->items(pos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    return hits.isEmpty() ? nullptr : hits.constFirst();
}

void Canvas::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    apply_fit();
    Q_EMIT resized(viewport()->width(), viewport()->height());
}

// Scene coordinates are viewport pixels, divided by the fit zoom where one is in force.
void Canvas::mousePressEvent(QMouseEvent* event) {
    QGraphicsView::mousePressEvent(event);
    event->accept(); // a click on the canvas is the canvas's, even where no item takes it
    Q_EMIT pressed(scene_pos(event->position()), event->button());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    QGraphicsView::mouseReleaseEvent(event);
    event->accept();
    Q_EMIT released(scene_pos(event->position()), event->button());
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    QGraphicsView::mouseMoveEvent(event); // delivers hover to the items
    if (event->buttons() & Qt::LeftButton)
        Q_EMIT dragged(scene_pos(event->position()));
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
    QGraphicsView::mouseDoubleClickEvent(event);
    event->accept();
    Q_EMIT double_clicked(scene_pos(event->position()));
}

void Canvas::wheelEvent(QWheelEvent* event) {
    // Not passed on: the view would scroll, and the scene must stay at the viewport's origin.
    event->accept();
    Q_EMIT wheeled(scene_pos(event->position()), event->angleDelta().y());
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    Q_EMIT key_pressed(event->key());
    event->ignore(); // window-wide keys (the arrows, Escape) reach the window as well
}

} // namespace soffiora
