#pragma once
// The tagged drawing surface every map and chart draws on: a QGraphicsView whose scene
// coordinates are the widget's own pixels from its top-left corner (no scroll bars, no
// automatic centring). Items carry tags; the drawing code creates, finds, recolours, moves,
// scales and deletes them by tag, and tests read them back the same way.

#include "session/drawing.h"

#include <QColor>
#include <QFont>
#include <QGraphicsView>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <vector>

class QGraphicsItem;

namespace soffiora {

// Z bands, so that later drawing steps never hide earlier, more important ones.
namespace z {
inline constexpr double background = 0;
inline constexpr double polygons = 10;
inline constexpr double highlight = 20;
inline constexpr double lines = 30;
inline constexpr double particles = 40;
inline constexpr double marker = 50;
inline constexpr double labels = 60;
} // namespace z

enum class Arrow { none, first, last, both };

// How a line or an outline is stroked. An empty colour means "no stroke" / "no fill".
struct Stroke {
    QString color = "black";
    double width = 1.0;
    QVector<qreal> dash; // pattern in pixels, e.g. {4, 2}; empty for a solid line
    Arrow arrow = Arrow::none;
    bool smooth = false; // parabolic-spline smoothing through the segment midpoints
    // Arrowhead: tip to neck, tip to the trailing points, and how far the trailing points
    // stand out beyond the line's edge, in pixels.
    std::array<double, 3> arrow_shape{8, 10, 3};
};

// Parses a colour text ("#rrggbb" or a colour name); an empty or unknown text gives an invalid
// colour, which the canvas treats as "none".
QColor parse_color(const QString& text);

class CanvasItem;

class Canvas : public QGraphicsView {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    ~Canvas() override;

    // Background colour (a "#rrggbb" text or a colour name); background() returns it as set.
    void set_background(const QString& color);
    QString background() const;

    // Viewport size in pixels (what the drawing code calls the canvas width and height).
    int canvas_width() const;
    int canvas_height() const;

    // The size the canvas asks its layout for (its sizeHint); invalid: the view's default.
    void set_requested_size(int width, int height);
    QSize sizeHint() const override;

    // A picture drawn at a fixed nominal size (the small charts): when the canvas gets less room
    // than that, the view zooms out so the whole picture shows, never in. Scene coordinates stay
    // the picture's own pixels; pointer positions are reported in them. An invalid size: off.
    void set_fit_size(const QSize& nominal);
    double fit_scale() const { return fit_scale_; }

    // A border of the given colour and width around the drawing area (0: none). The drawing
    // area (and so the scene origin) starts inside the border.
    void set_highlight_border(const QString& color, int width);

    // Antialiasing is on by default. Surfaces that redraw many thick lines many times a second
    // (the globe) can turn it off: antialiased pens wider than 1 px cost about five times more.
    void set_antialiasing(bool on);

    // Creation. Every call returns the new item; z is the item's band.
    QGraphicsItem* create_polygon(const QVector<QPointF>& points, const QString& fill,
                                  const QString& outline, double width, const QStringList& tags,
                                  double z = z::polygons);
    QGraphicsItem* create_line(const QVector<QPointF>& points, const Stroke& stroke,
                               const QStringList& tags, double z = z::lines);
    QGraphicsItem* create_oval(const QRectF& box, const QString& fill, const QString& outline,
                               double width, const QStringList& tags, double z = z::marker);
    QGraphicsItem* create_rectangle(const QRectF& box, const QString& fill, const QString& outline,
                                    double width, const QStringList& tags, double z = z::polygons);
    // Pie slice of the ellipse in box; start and extent in degrees, counter-clockwise from +x.
    QGraphicsItem* create_arc(const QRectF& box, double start_deg, double extent_deg,
                              const QString& fill, const QString& outline, double width,
                              const QStringList& tags, double z = z::polygons);
    QGraphicsItem* create_text(const QPointF& pos, const QString& text, Anchor anchor,
                               const QFont& font, const QString& color, const QStringList& tags,
                               double z = z::labels);

    // Finding and removing.
    QList<QGraphicsItem*> find_withtag(const QString& tag) const;
    QList<QGraphicsItem*> all_items() const; // in creation order
    static QStringList tags_of(const QGraphicsItem* item);
    void delete_tag(const QString& tag);
    void delete_item(QGraphicsItem* item);
    void delete_all();

    // Changing items. For a line, fill and outline are both its stroke colour; for a text, fill
    // is the text colour and it has no outline.
    static void set_fill(QGraphicsItem* item, const QString& color);
    static void set_outline(QGraphicsItem* item, const QString& color, double width = -1);
    static QString fill_of(const QGraphicsItem* item);
    static QString outline_of(const QGraphicsItem* item);
    static double outline_width_of(const QGraphicsItem* item);
    static QString text_of(const QGraphicsItem* item);
    static void set_text(QGraphicsItem* item, const QString& text);
    // The item's defining points in scene coordinates (polygon/line vertices, the two corners
    // of an oval/rectangle/arc box, a text's anchor position).
    static QVector<QPointF> coords_of(const QGraphicsItem* item);
    static void set_coords(QGraphicsItem* item, const QVector<QPointF>& points);
    void move_tag(const QString& tag, double dx, double dy);
    static void move_item(QGraphicsItem* item, double dx, double dy);
    // Scales the geometry of every item (or of those with the tag) about (ox, oy); line widths
    // stay as they are.
    void scale_all(double ox, double oy, double sx, double sy);
    void scale_tag(const QString& tag, double ox, double oy, double sx, double sy);

    // Per-item pointer enter and leave.
    void bind_enter(QGraphicsItem* item, std::function<void()> handler);
    void bind_leave(QGraphicsItem* item, std::function<void()> handler);

    // The topmost item whose shape holds pos (for tests and hit checks); nullptr: none.
    QGraphicsItem* item_at(const QPointF& pos) const;

Q_SIGNALS:
    void resized(int width, int height);
    void pressed(QPointF pos, Qt::MouseButton button);
    void released(QPointF pos, Qt::MouseButton button);
    void dragged(QPointF pos); // left-button motion
    void double_clicked(QPointF pos);
    void wheeled(QPointF pos, int delta); // delta > 0: away from the user
    void key_pressed(int key);            // the key event then goes on to the parent widgets

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override; // paints the highlight border

private:
    friend class CanvasItem;
    QGraphicsScene* make_scene();
    QGraphicsItem* add(CanvasItem* item, const QStringList& tags, double z);
    void destroy(QGraphicsItem* item);
    // Items are deleted only once no item handler is running, so that a pointer handler may
    // delete or redraw anything, its own item included.
    void begin_handler() { ++in_handler_; }
    void end_handler();

    QString background_;
    QSize requested_size_;
    QSize fit_size_;
    double fit_scale_ = 1.0;
    void apply_fit();
    QPointF scene_pos(const QPointF& viewport_pos) const;
    QColor border_color_;
    int border_width_ = 0;
    std::vector<CanvasItem*> items_; // creation order
    std::vector<QGraphicsItem*> graveyard_;
    int in_handler_ = 0;
};

} // namespace soffiora
