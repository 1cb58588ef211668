// The tagged canvas: items, tags, geometry read-back, smoothing, anchors, hover and events.
#include "canvas/canvas.h"

#include <QGraphicsItem>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

using namespace soffiora;

namespace {

// Exercises the tagged canvas through its public calls: items are created with tags, then found,
// moved, recoloured, scaled or deleted, and the outcome is checked through the read-back
// functions, hit tests, signals or pixels of a grabbed image. The helpers build a font and
// strokes, compare points within a tolerance and send mouse moves straight to the viewport. No
// test shares a canvas with another, so their order does not matter. The pointer and hover tests
// show the canvas and wait until it is exposed before they send events.
QFont small_font() {
    return QFont(QStringLiteral("Segoe UI"), 8);
}

// Sets only colour and width; the other fields keep their defaults, and a test that needs
// smoothing, dashes or an arrowhead changes the returned copy.
Stroke stroke_of(const QString& color, double width) {
    Stroke s;
    s.color = color;
    s.width = width;
    return s;
}

// Both coordinates are checked without stopping the test. The tolerance absorbs rounding, for
// instance from thirds in the smoothing checks. Elements of a QPainterPath can be passed too,
// since they convert to QPointF.
void expect_point(const QPointF& got, const QPointF& want, double tol = 1e-9) {
    EXPECT_NEAR(got.x(), want.x(), tol);
    EXPECT_NEAR(got.y(), want.y(), tol);
}

// Sends a plain mouse move (no button) to the canvas's drawing area.
void move_mouse(Canvas& canvas, QPointF pos, Qt::MouseButtons buttons = Qt::NoButton) {
    // The single button is none because no button causes a move; the ones held during it go into
    // the button set, which is what tells a drag from a hover.
    QMouseEvent move(QEvent::MouseMove, pos, canvas.viewport()->mapToGlobal(pos), Qt::NoButton,
                     buttons, Qt::NoModifier);
    // Delivery is synchronous, so the handlers have run when this returns and callers can check
    // the effects at once. The event stays owned by this function.
    QCoreApplication::sendEvent(canvas.viewport(), &move);
}

} // namespace

TEST(CanvasItems, TagsFindAndDeleteInCreationOrder) {
    Canvas canvas;
    auto* a = canvas.create_rectangle({0, 0, 10, 10}, "red", "", 0, {"bar", "jan"});
    auto* b = canvas.create_oval({0, 0, 10, 10}, "blue", "black", 1, {"dot"});
    // Created third but given a background depth. It still comes third in the lists below, which
    // shows that they follow creation order and not stacking order.
    auto* c =
        canvas.create_rectangle({5, 5, 10, 10}, "green", "", 0, {"bar", "feb"}, z::background);
    auto* d = canvas.create_text({4, 4}, "x", Anchor::center, small_font(), "black", {"label"});

    EXPECT_EQ(canvas.all_items(), (QList<QGraphicsItem*>{a, b, c, d}));
    EXPECT_EQ(canvas.find_withtag("bar"), (QList<QGraphicsItem*>{a, c}));
    // No item was created with the tag "all"; it matches every item on its own.
    EXPECT_EQ(canvas.find_withtag("all").size(), 4);
    EXPECT_TRUE(canvas.find_withtag("nothing").isEmpty());
    // The tags come back in the order they were given.
    EXPECT_EQ(Canvas::tags_of(c), (QStringList{"bar", "feb"}));

    canvas.delete_tag("bar");
    EXPECT_EQ(canvas.all_items(), (QList<QGraphicsItem*>{b, d}));
    // The scene is counted as well as the canvas's own list, so an item dropped from one but left
    // in the other would be noticed.
    EXPECT_EQ(canvas.scene()->items().size(), 2);
    canvas.delete_item(d);
    EXPECT_EQ(canvas.all_items(), (QList<QGraphicsItem*>{b}));
    // With this line and the oval left from above, delete_all has two items of different kinds to
    // clear.
    canvas.create_line({{0, 0}, {5, 5}}, Stroke{}, {"l"});
    canvas.delete_all();
    EXPECT_TRUE(canvas.all_items().isEmpty());
    EXPECT_TRUE(canvas.scene()->items().isEmpty());
}

TEST(CanvasItems, ColoursAndWidthsReadBackAsSet) {
    Canvas canvas;
    auto* poly = canvas.create_polygon({{0, 0}, {10, 0}, {5, 8}}, "#a3f7bf", "#333333", 2, {});
    auto* line = canvas.create_line({{0, 0}, {9, 9}}, stroke_of("#2f80ed", 2.5), {});
    auto* text = canvas.create_text({0, 0}, "N", Anchor::center, small_font(), "#666666", {});

    EXPECT_EQ(Canvas::fill_of(poly), "#a3f7bf");
    EXPECT_EQ(Canvas::outline_of(poly), "#333333");
    EXPECT_DOUBLE_EQ(Canvas::outline_width_of(poly), 2);
    // Colours read back as the string that was set, so a name stays a name and is not turned into
    // its hex form.
    Canvas::set_fill(poly, "yellow");
    Canvas::set_outline(poly, "white", 3);
    EXPECT_EQ(Canvas::fill_of(poly), "yellow");
    EXPECT_EQ(Canvas::outline_of(poly), "white");
    EXPECT_DOUBLE_EQ(Canvas::outline_width_of(poly), 3);
    Canvas::set_outline(poly, "black"); // width left as it was
    EXPECT_DOUBLE_EQ(Canvas::outline_width_of(poly), 3);

    // A line has one colour, read and written as fill or outline alike.
    EXPECT_EQ(Canvas::fill_of(line), "#2f80ed");
    EXPECT_EQ(Canvas::outline_of(line), "#2f80ed");
    EXPECT_DOUBLE_EQ(Canvas::outline_width_of(line), 2.5);
    // Written as fill, read back as outline: both names reach the same pen colour of the line.
    Canvas::set_fill(line, "red");
    EXPECT_EQ(Canvas::outline_of(line), "red");

    EXPECT_EQ(Canvas::text_of(text), "N");
    EXPECT_EQ(Canvas::fill_of(text), "#666666");
    Canvas::set_text(text, "NE");
    EXPECT_EQ(Canvas::text_of(text), "NE");
    // A text has one coordinate, its anchor position, and changing the string leaves that where it
    // was.
    expect_point(Canvas::coords_of(text).value(0), {0, 0});
}

TEST(CanvasItems, CoordsMoveAndScale) {
    Canvas canvas;
    auto* poly = canvas.create_polygon({{0, 0}, {10, 0}, {10, 10}}, "red", "black", 2, {"p"});
    auto* oval = canvas.create_oval({10, 10, 20, 20}, "blue", "black", 1.5, {"o"});
    auto* text = canvas.create_text({30, 40}, "t", Anchor::nw, small_font(), "black", {"o"});

    // Rectangles go in as x, y, width, height but come back as two corners: 10, 10, 20, 20 reads
    // as (10, 10) and (30, 30).
    EXPECT_EQ(Canvas::coords_of(oval), (QVector<QPointF>{{10, 10}, {30, 30}}));
    // The oval and the text share this tag and move together; the polygon, tagged "p", must stay,
    // as checked below.
    canvas.move_tag("o", 5, -5);
    EXPECT_EQ(Canvas::coords_of(oval), (QVector<QPointF>{{15, 5}, {35, 25}}));
    EXPECT_EQ(Canvas::coords_of(text), (QVector<QPointF>{{35, 35}}));
    EXPECT_EQ(Canvas::coords_of(poly), (QVector<QPointF>{{0, 0}, {10, 0}, {10, 10}}));

    // The polygon had three points and gets four, so new coordinates may change the number of
    // points.
    Canvas::set_coords(poly, {{1, 1}, {2, 2}, {3, 1}, {4, 4}});
    EXPECT_EQ(Canvas::coords_of(poly), (QVector<QPointF>{{1, 1}, {2, 2}, {3, 1}, {4, 4}}));

    // Scaling about (5, 5) by 2 doubles every distance from that point; widths stay.
    canvas.scale_all(5, 5, 2, 2);
    EXPECT_EQ(Canvas::coords_of(oval), (QVector<QPointF>{{25, 5}, {65, 45}}));
    // For the first point, 5 + (1 - 5) * 2 = -3 on both axes. The point (4, 4) goes to (3, 3) in
    // the same way.
    EXPECT_EQ(Canvas::coords_of(poly), (QVector<QPointF>{{-3, -3}, {-1, -1}, {1, -3}, {3, 3}}));
    EXPECT_EQ(Canvas::coords_of(text), (QVector<QPointF>{{65, 65}}));
    EXPECT_DOUBLE_EQ(Canvas::outline_width_of(oval), 1.5);
    EXPECT_DOUBLE_EQ(Canvas::outline_width_of(poly), 2);
    // The moved and scaled geometry is what is hit, not the old one.
    EXPECT_EQ(canvas.item_at({45, 25}), oval);
    // This point lay inside the oval before scaling, when it spanned x 15 to 35 and y 5 to 25. Now
    // the oval starts at x 25, so a stale shape would answer here.
    EXPECT_EQ(canvas.item_at({20, 20}), nullptr);

    // Only the tagged polygon changes: x halves about 0, so -3 becomes -1.5, while the factor 1
    // leaves y alone.
    canvas.scale_tag("p", 0, 0, 0.5, 1);
    EXPECT_EQ(Canvas::coords_of(poly),
              (QVector<QPointF>{{-1.5, -3}, {-0.5, -1}, {0.5, -3}, {1.5, 3}}));
    EXPECT_EQ(Canvas::coords_of(oval), (QVector<QPointF>{{25, 5}, {65, 45}}));
}

// Angles count counter-clockwise from +x with y pointing down, so 0..90 is the upper right.
TEST(CanvasItems, PieSliceAnglesFollowTheCompass) {
    // Angles are in degrees. The slices are cut from a circle centred on (50, 50) with radius 50;
    // one point must hit the slice and the other must hit nothing.
    struct Case {
        double start, extent;
        QPointF inside, outside;
    };
    // The 15 degree cases start 7.5 degrees before the direction they are centred on: 82.5 runs to
    // 97.5 around 90, straight up, so (50, 10) is inside. Negative starts count clockwise from +x.
    const std::vector<Case> cases = {
        {0, 90, {75, 25}, {75, 75}},      // upper right, not lower right
        {90, 90, {25, 25}, {75, 25}},     // upper left
        {180, 90, {25, 75}, {25, 25}},    // lower left
        {-90, 90, {75, 75}, {25, 75}},    // lower right
        {82.5, 15, {50, 10}, {80, 20}},   // a north sector of the rose
        {-7.5, 15, {90, 50}, {50, 90}},   // east
        {-187.5, 15, {10, 50}, {50, 10}}, // west
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " extent " << c.extent);
        // A new canvas for each case keeps the slices of earlier cases from answering the hit
        // tests.
        Canvas canvas;
        auto* arc = canvas.create_arc({0, 0, 100, 100}, c.start, c.extent, "red", "", 0, {"a"});
        EXPECT_EQ(canvas.item_at(c.inside), arc);
        EXPECT_EQ(canvas.item_at(c.outside), nullptr);
        // The coordinates are the box of the whole ellipse, whatever part of it the slice covers.
        EXPECT_EQ(Canvas::coords_of(arc), (QVector<QPointF>{{0, 0}, {100, 100}}));
    }
}

TEST(CanvasItems, AnchorPutsThatPointOfTheBoxOnThePosition) {
    const QPointF pos(100, 50);
    // Half the size is 20 by 5, so the centred box starts at (100 - 20, 50 - 5) = (80, 45). With
    // the east anchor the full width is taken off instead, giving x 60.
    const QSizeF size(40, 10);
    struct Case {
        Anchor anchor;
        QPointF top_left;
    };
    const std::vector<Case> cases = {
        {Anchor::center, {80, 45}}, {Anchor::n, {80, 50}},  {Anchor::ne, {60, 50}},
        {Anchor::e, {60, 45}},      {Anchor::se, {60, 40}}, {Anchor::s, {80, 40}},
        {Anchor::sw, {100, 40}},    {Anchor::w, {100, 45}}, {Anchor::nw, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        expect_point(anchored_top_left(pos, size, c.anchor), c.top_left);
    }

    // On the canvas: a right-anchored text ends at its x, a centred one straddles it.
    Canvas canvas;
    auto* right = canvas.create_text(pos, "30g", Anchor::e, small_font(), "black", {});
    auto* centred = canvas.create_text(pos, "Gen", Anchor::center, small_font(), "black", {});
    // A shape is in its item's own coordinates. Comparing it with canvas positions works because
    // the text items place their shape at the position and are not themselves moved.
    const QRectF rb = right->shape().boundingRect();
    const QRectF cb = centred->shape().boundingRect();
    EXPECT_NEAR(rb.right(), 100, 1e-9);
    EXPECT_NEAR(rb.center().y(), 50, 1e-9);
    // The real width depends on the fonts of the machine, so only a lower bound is checked, enough
    // to show that the box is not empty.
    EXPECT_GT(rb.width(), 5);
    expect_point(cb.center(), pos);
}

TEST(CanvasSmoothing, StartsAndEndsAtTheEndsAndPassesTheMidpoints) {
    // Five points give three quadratic pieces, one for each inner vertex. They join at the
    // midpoints of the inner segments, here (30, 40) and (50, 45).
    const QVector<QPointF> pts = {{0, 100}, {20, 0}, {40, 80}, {60, 10}, {80, 60}};
    const QPainterPath path = smoothed_path(pts);
    // Qt keeps quadratic pieces as cubics: a move, then three elements per piece.
    ASSERT_EQ(path.elementCount(), 1 + 3 * 3);
    // Elements 0, 3, 6 and 9 are the points on the curve; the two elements between each pair are
    // cubic controls.
    expect_point(path.elementAt(0), pts[0]);
    expect_point(path.elementAt(3), (pts[1] + pts[2]) / 2);
    expect_point(path.elementAt(6), (pts[2] + pts[3]) / 2);
    expect_point(path.elementAt(9), pts[4]);
    // Each piece's first cubic control lies two thirds of the way to its vertex.
    expect_point(path.elementAt(1), pts[0] + (pts[1] - pts[0]) * 2.0 / 3.0);
    // The second piece starts at (30, 40) and bends towards (40, 80), so its first control is
    // about (36.67, 66.67).
    expect_point(path.elementAt(4),
                 (pts[1] + pts[2]) / 2 + (pts[2] - (pts[1] + pts[2]) / 2) * 2.0 / 3.0);
    // The curve stays within the hull of its points: never below the lowest one.
    EXPECT_LE(path.boundingRect().bottom(), 100 + 1e-9);
    // boundingRect follows the curve itself; controlPointRect would take in the control points as
    // well and say less about what is drawn.
    EXPECT_GE(path.boundingRect().top(), 0 - 1e-9);

    // Two points have no inner vertex to bend around, so the path is a move and one straight line.
    const QPainterPath straight = smoothed_path({{0, 0}, {10, 5}});
    ASSERT_EQ(straight.elementCount(), 2);
    EXPECT_TRUE(straight.elementAt(1).isLineTo());
    const QPainterPath three = smoothed_path({{0, 0}, {10, 10}, {20, 0}});
    ASSERT_EQ(three.elementCount(), 4); // one piece from the first to the last point
    expect_point(three.elementAt(3), {20, 0});
}

TEST(CanvasSmoothing, ASmoothedLineItemIsHitAlongTheCurveNotTheCorners) {
    Canvas canvas;
    Stroke stroke = stroke_of("#2f80ed", 2);
    stroke.smooth = true;
    auto* line = canvas.create_line({{0, 100}, {50, 0}, {100, 100}}, stroke, {"precip"});
    // The curve's apex is at y 50 (halfway to the control point), not at the vertex (50, 0).
    EXPECT_EQ(canvas.item_at({50, 50}), line);
    // An unsmoothed line would pass close to this point on its way to the corner, so a hit here
    // would mean that the straight segments are still used for hit testing.
    EXPECT_EQ(canvas.item_at({50, 5}), nullptr);
    // Reading back gives the three points that were set, not the elements of the curve made from
    // them.
    EXPECT_EQ(Canvas::coords_of(line).size(), 3);
}

TEST(CanvasItems, ArrowheadsAndDashesDrawInTheLineColour) {
    Canvas canvas;
    canvas.resize(120, 60);
    canvas.set_background("white");
    // With smoothing of edges off, pixels hold the exact stroke colour or the background, which
    // the equality checks below rely on.
    canvas.set_antialiasing(false);
    Stroke arrow = stroke_of("#ff0000", 1);
    arrow.arrow = Arrow::last;
    // The half pixel centres a 1 px line on row 20, covering y 20 to 21; at a whole coordinate it
    // would straddle two rows.
    canvas.create_line({{10, 20.5}, {100, 20.5}}, arrow, {});
    Stroke dashed = stroke_of("#0000ff", 1);
    dashed.dash = {4, 4};
    canvas.create_line({{10.5, 40.5}, {100.5, 40.5}}, dashed, {});
    // Taken before the third line is added. The dash count at the end still reads this first
    // image.
    const QImage image = canvas.grab().toImage();
    // The head widens to 3.5 px either side of the line 10 px before the tip; the line is 1 px.
    EXPECT_EQ(image.pixelColor(50, 20), QColor("#ff0000"));
    EXPECT_EQ(image.pixelColor(50, 22), QColor("white"));
    // The same row was white at x 50. Here the pixel centre is 8.5 px behind the tip, where the
    // head reaches 2.975 px from the line, and row 22 is 2 px away.
    EXPECT_EQ(image.pixelColor(91, 22), QColor("#ff0000"));
    EXPECT_EQ(image.pixelColor(91, 18), QColor("#ff0000"));
    EXPECT_EQ(image.pixelColor(91, 25), QColor("white"));
    EXPECT_EQ(image.pixelColor(101, 20), QColor("white"));
    // A smaller head (5, 6, 2) reaches only 2.5 px either side of its line.
    Stroke small = stroke_of("#00aa00", 1);
    small.arrow = Arrow::first;
    small.arrow_shape = {5, 6, 2};
    canvas.create_line({{10, 52.5}, {100, 52.5}}, small, {});
    const QImage with_small = canvas.grab().toImage();
    // The head is at the start of this line, with its tip at x 10. At x 15.5 it reaches about 2.3
    // px from the line, so row 54, 2 px away, is filled and row 56 is not.
    EXPECT_EQ(with_small.pixelColor(15, 54), QColor("#00aa00"));
    EXPECT_EQ(with_small.pixelColor(15, 56), QColor("white"));
    EXPECT_EQ(with_small.pixelColor(9, 52), QColor("white"));
    int blue = 0, gaps = 0;
    // The range stays inside the line's ends at 10.5 and 100.5, so each white pixel counted is a
    // gap in the dashes.
    for (int x = 12; x < 98; ++x)
        (image.pixelColor(x, 40) == QColor("#0000ff") ? blue : gaps)++;
    // Dashes and gaps of 4 px share the 86 columns about equally, near 43 each. The bound of 30
    // leaves room for where the pattern happens to start.
    EXPECT_GT(blue, 30);
    EXPECT_GT(gaps, 30);
}

TEST(CanvasView, SceneOriginIsTheViewportsTopLeftPixel) {
    for (int border : {0, 1}) {
        SCOPED_TRACE(border);
        Canvas canvas;
        canvas.set_highlight_border("#00ff00", border);
        canvas.set_background("white");
        // The border takes its width from both sides of the widget, so the widget grows by twice
        // that width to keep a drawing area of 100 by 80.
        canvas.resize(100 + 2 * border, 80 + 2 * border);
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
        EXPECT_EQ(canvas.canvas_width(), 100);
        EXPECT_EQ(canvas.canvas_height(), 80);
        canvas.create_rectangle({0, 0, 3, 3}, "#ff0000", "", 0, {});
        // Ends at 97 + 3 = 100 and 77 + 3 = 80, so it fills the last pixel of the drawing area,
        // (99, 79), and nothing is cut off.
        canvas.create_rectangle({97, 77, 3, 3}, "#0000ff", "", 0, {});
        // The grab covers the whole widget, border included, so scene pixel (0, 0) is found at
        // (border, border) in the image.
        const QImage image = canvas.grab().toImage();
        EXPECT_EQ(image.size(), QSize(100 + 2 * border, 80 + 2 * border));
        EXPECT_EQ(image.pixelColor(border, border), QColor("#ff0000"));
        EXPECT_EQ(image.pixelColor(border + 3, border + 3), QColor("white"));
        EXPECT_EQ(image.pixelColor(border + 99, border + 79), QColor("#0000ff"));
        if (border) {
            EXPECT_EQ(image.pixelColor(0, 0), QColor("#00ff00"));
        }
        // Items far outside do not make the view scroll.
        canvas.create_oval({500, 500, 20, 20}, "black", "", 0, {});
        // A scene rectangle that grew to take in the far oval could shift the view, and the red
        // corner would leave this pixel.
        EXPECT_EQ(canvas.grab().toImage().pixelColor(border, border), QColor("#ff0000"));
    }
}

TEST(CanvasView, AFitSizeShowsTheWholeNominalPictureInASmallerCanvas) {
    Canvas canvas;
    canvas.set_background("white");
    canvas.set_fit_size({250, 180});
    canvas.resize(125, 180); // half the nominal width
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    // The smaller ratio decides: 125 / 250 is 0.5 and 180 / 180 is 1. One factor serves both axes,
    // so the picture keeps its proportions.
    EXPECT_DOUBLE_EQ(canvas.fit_scale(), 0.5);
    // The picture's bottom-right corner is on screen, halved; its top-left stays at the origin.
    canvas.create_rectangle({0, 0, 4, 4}, "#ff0000", "", 0, {});
    canvas.create_rectangle({246, 176, 4, 4}, "#0000ff", "", 0, {});
    const QImage image = canvas.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor("#ff0000"));
    // The nominal corner (250, 180) lands at (125, 90), which makes (124, 89) the last pixel of
    // the picture.
    EXPECT_EQ(image.pixelColor(124, 89), QColor("#0000ff"));
    // The halved picture is only 90 px high; the rest of the canvas shows the background.
    EXPECT_EQ(image.pixelColor(124, 100), QColor("white"));

    // Pointer positions come in the picture's pixels.
    QSignalSpy pressed(&canvas, &Canvas::pressed);
    // The click at (100, 40) in the viewport is divided by the scale 0.5, giving (200, 80).
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, {100, 40});
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toPointF(), QPointF(200, 80));

    // Room enough (or more): no zoom at all, never a zoom in.
    canvas.resize(400, 300);
    // Lets pending resize and paint events run before the scale is read.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(canvas.fit_scale(), 1.0);
    EXPECT_EQ(canvas.grab().toImage().pixelColor(247, 177), QColor("#0000ff"));
}

TEST(CanvasView, ClearingAShownCanvasRedrawsFromNothing) {
    Canvas canvas;
    canvas.set_background("white");
    canvas.resize(60, 40);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    // Two colours, so that anything left from the first round would show up in the second. The
    // first round also calls delete_all on an empty canvas.
    for (const char* colour : {"#ff0000", "#00ff00"}) {
        canvas.delete_all();
        canvas.create_rectangle({0, 0, 60, 40}, colour, "", 0, {"fill"});
        EXPECT_EQ(canvas.all_items().size(), 1);
        EXPECT_EQ(canvas.scene()->items().size(), 1);
        EXPECT_EQ(canvas.grab().toImage().pixelColor(30, 20), QColor(colour));
    }
    canvas.delete_all();
    EXPECT_TRUE(canvas.find_withtag("fill").isEmpty());
    EXPECT_EQ(canvas.grab().toImage().pixelColor(30, 20), QColor("white"));
}

TEST(CanvasView, BackgroundReadsBackAsSetAndPaints) {
    Canvas canvas;
    canvas.resize(20, 20);
    // One hex value and one colour name: both must read back as written, and both must resolve to
    // the right painted colour.
    for (const QString& colour : {QStringLiteral("#1e1e1e"), QStringLiteral("white")}) {
        canvas.set_background(colour);
        EXPECT_EQ(canvas.background(), colour);
        EXPECT_EQ(canvas.grab().toImage().pixelColor(10, 10), QColor::fromString(colour));
    }
}

TEST(CanvasView, PointerEventsBecomeSignals) {
    Canvas canvas;
    canvas.resize(200, 100);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    // The spies are attached only after the canvas is exposed, so signals sent while it was being
    // shown are not counted.
    QSignalSpy resized(&canvas, &Canvas::resized);
    QSignalSpy pressed(&canvas, &Canvas::pressed);
    QSignalSpy released(&canvas, &Canvas::released);
    QSignalSpy dragged(&canvas, &Canvas::dragged);
    QSignalSpy wheeled(&canvas, &Canvas::wheeled);
    QSignalSpy doubled(&canvas, &Canvas::double_clicked);

    canvas.resize(240, 120);
    // The resize may be signalled at once or later by the window system, so the test waits only
    // when nothing has come yet. The last signal is read because there may be several.
    ASSERT_TRUE(resized.count() >= 1 || QTest::qWaitFor([&] { return resized.count() >= 1; }));
    EXPECT_EQ(resized.last().value(0).toInt(), 240);
    EXPECT_EQ(resized.last().value(1).toInt(), 120);
    // The scene rectangle follows the new size, which keeps scene positions equal to viewport
    // pixels.
    EXPECT_EQ(canvas.sceneRect(), QRectF(0, 0, 240, 120));

    QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, {30, 40});
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toPointF(), QPointF(30, 40));
    EXPECT_EQ(pressed[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
    move_mouse(canvas, {35, 45}, Qt::LeftButton);
    ASSERT_EQ(dragged.count(), 1);
    EXPECT_EQ(dragged[0][0].toPointF(), QPointF(35, 45));
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, {35, 45});
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0][0].toPointF(), QPointF(35, 45));
    move_mouse(canvas, {50, 50}); // a move without a button is no drag
    EXPECT_EQ(dragged.count(), 1);
    QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, {}, {12, 13});
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled[0][0].toPointF(), QPointF(12, 13));

    // The pixel delta is left empty and the turn is in the angle delta, in eighths of a degree:
    // -120 is 15 degrees. The signal passes on that vertical value, sign included.
    QWheelEvent wheel(QPointF(60, 70), canvas.viewport()->mapToGlobal(QPointF(60, 70)), {},
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas.viewport(), &wheel);
    ASSERT_EQ(wheeled.count(), 1);
    EXPECT_EQ(wheeled[0][0].toPointF(), QPointF(60, 70));
    EXPECT_EQ(wheeled[0][1].toInt(), -120);
}

TEST(CanvasView, HoverCallsTheItemsEnterAndLeaveHandlers) {
    Canvas canvas;
    canvas.resize(200, 100);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    auto* left = canvas.create_rectangle({10, 10, 50, 50}, "red", "", 0, {"prov", "A"});
    auto* right = canvas.create_rectangle({100, 10, 50, 50}, "red", "", 0, {"prov", "B"});
    // One log for all handlers, so that their order is checked and not just their number.
    std::vector<QString> log;
    canvas.bind_enter(left, [&] { log.push_back("enter A"); });
    canvas.bind_leave(left, [&] { log.push_back("leave A"); });
    canvas.bind_enter(right, [&] { log.push_back("enter B"); });

    move_mouse(canvas, {5, 5});
    move_mouse(canvas, {30, 30});
    // A second move inside the same item must not call its enter handler again.
    move_mouse(canvas, {40, 40});
    move_mouse(canvas, {120, 30});
    // The leave of the old item comes before the enter of the new one.
    EXPECT_EQ(log, (std::vector<QString>{"enter A", "leave A", "enter B"}));

    // While a button is held the item under the pointer stays as it was (a drag over a map
    // does not highlight what it passes); after the release hover goes on.
    log.clear();
    QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, {120, 30});
    move_mouse(canvas, {30, 30}, Qt::LeftButton);
    EXPECT_TRUE(log.empty());
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, {30, 30});
    move_mouse(canvas, {31, 31});
    // The right rectangle was left too, but it has no leave handler, so only the enter is logged.
    EXPECT_EQ(log, (std::vector<QString>{"enter A"}));
}

// Map hover handlers redraw: deleting every item, the hovered one included, must be safe.
TEST(CanvasView, AHoverHandlerMayDeleteAndRedrawEverything) {
    Canvas canvas;
    canvas.resize(200, 100);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    int entered = 0;
    // A std::function and not a plain lambda, because the enter handler made inside has to call
    // draw again by name.
    std::function<void(double)> draw = [&](double x) {
        canvas.delete_all();
        auto* item = canvas.create_rectangle({x, 10, 50, 50}, "red", "", 0, {"prov"});
        // x is captured by value because it belongs to a call of draw that has ended when the
        // handler runs. The other captures refer to locals of the test.
        canvas.bind_enter(item, [&, x] {
            ++entered;
            // The argument is worked out before draw starts, so x is read before delete_all
            // removes the item whose handler is running.
            draw(x < 50 ? 100 : 10); // redraw with the shape on the other side
        });
    };
    draw(10);
    move_mouse(canvas, {30, 30});
    move_mouse(canvas, {120, 30});
    move_mouse(canvas, {30, 30});
    // Entering at 30 moves the shape to 100, entering at 120 moves it back to 10, and entering at
    // 30 again makes three. The pointer is outside the new shape after each redraw, so redrawing
    // alone enters nothing.
    EXPECT_EQ(entered, 3);
    EXPECT_EQ(canvas.all_items().size(), 1);

    // Placed clear of the rectangle, which now spans x 100 to 150 and y 10 to 60, so the moves
    // below concern this oval alone.
    auto* own = canvas.create_oval({150, 60, 30, 30}, "blue", "", 0, {"own"});
    // Here the item deletes itself from its leave handler, while the canvas is still dealing with
    // the move to empty ground.
    canvas.bind_leave(own, [&] { canvas.delete_item(own); });
    move_mouse(canvas, {165, 75});
    move_mouse(canvas, {195, 5});
    QCoreApplication::processEvents();
    EXPECT_TRUE(canvas.find_withtag("own").isEmpty());
    EXPECT_EQ(canvas.item_at({165, 75}), nullptr);
}
