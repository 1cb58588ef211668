// The chart pictures painted on a plain QPainter (as the PDF report paints them) look exactly as
// the window's canvases show them: the same pixels as the canvas scene rendered into the same
// box, for each of the three charts, scaled as the report scales them.
#include "canvas/canvas.h"
#include "charts/chart_geometry.h"
#include "common/case_names.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace soffiora {
namespace {

// Gives each month the counts 3, 5, 7, 6, m % 4, 2 and 1, so the fifth runs 0, 1, 2, 3 and starts
// again: month 0 totals 24, month 3 totals 27. Neighbouring months differ, and a zero count is
// among the values drawn.
WindDistribution sample_distribution() {
    WindDistribution d{};
    for (size_t m = 0; m < 12; ++m)
        d[m] = RangeCounts{3, 5, 7, 6, int(m % 4), 2, 1};
    return d;
}

// The third count grows with the direction, 0 for d = 0 up to 75 for d = 15, over a constant 57 in
// the others. Totals run from 57 to 132, so a rose turned or mirrored by one painter would not
// match the other.
WindRoseData sample_rose() {
    WindRoseData r{};
    for (size_t d = 0; d < 16; ++d)
        r[d] = RangeCounts{10, 20, int(5 * d), 15, 8, 3, 1};
    return r;
}

// Sunny days rise from 8 to 19 while overcast falls from 13 to 7.5, with halves at odd m, so
// fractional values are drawn too.
SolarData sample_solar() {
    SolarData s{};
    for (size_t m = 0; m < 12; ++m) {
        s.sunny[m] = 8 + double(m);
        s.partly_cloudy[m] = 10;
        s.overcast[m] = 31 - 18 - double(m) / 2;
        s.precip[m] = 4 + double(m % 5);
    }
    return s;
}

struct PainterCase {
    const char* name;
    QSizeF drawn;
    // Where the picture lands on the image, in pixels; a size other than drawn makes the painter
    // scale.
    QRectF box;
    // Takes the width and height to lay out for; the data and the dark flag are fixed inside each
    // lambda.
    std::function<ChartPicture(double, double)> picture;
};

class ChartPainter : public ::testing::TestWithParam<PainterCase> {};

// Reaches 10 pixels past the box on the right and below, so paint that spills over there is
// compared as well.
QImage blank(const QRectF& box) {
    QImage image(int(box.right()) + 10, int(box.bottom()) + 10,
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without the fill, two images could differ where
    // nothing was painted.
    image.fill(Qt::white);
    return image;
}

TEST_P(ChartPainter, PaintsTheSamePixelsAsTheCanvas) {
    const PainterCase& c = GetParam();
    const ChartPicture picture = c.picture(c.drawn.width(), c.drawn.height());

    QImage from_canvas = blank(c.box);
    {
        // The block ends the painter before the image is compared, and destroys it before the
        // canvas it reads from.
        Canvas canvas;
        draw_picture(&canvas, picture);
        QPainter p(&from_canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The source is the drawn size from the origin, not the bounds of the items, so empty
        // margins keep their place. For the rose, 250/330 is smaller than 144/190, so the width
        // sets the scale, about 0.758.
        canvas.scene()->render(&p, c.box, QRectF(QPointF(0, 0), c.drawn), Qt::KeepAspectRatio);
    }
    QImage painted = blank(c.box);
    {
        QPainter p(&painted);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint_picture(p, picture, c.drawn, c.box);
    }
    // Something was drawn, and it is the same.
    EXPECT_NE(painted, blank(c.box));
    // Exact equality, with no tolerance: a different rounding, pen or render hint on one side is
    // enough to fail.
    EXPECT_EQ(painted, from_canvas);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, ChartPainter,
    ::testing::Values(PainterCase{"wind_chart",
                                  {330, 190},
                                  {10, 20, 250, 144},
                                  [](double w, double h) {
                                      return wind_chart_picture(w, h, sample_distribution());
                                  }},
                      PainterCase{"wind_rose",
                                  {330, 190},
                                  {4, 4, 250, 144},
                                  [](double w, double h) {
                                      return wind_rose_picture(w, h, sample_rose());
                                  }},
                      PainterCase{"solar_chart",
                                  {690, 165},
                                  {6, 8, 520, 125},
                                  [](double w, double h) {
                                      return solar_chart_picture(w, h, sample_solar(), false);
                                  }},
                      PainterCase{"solar_chart_dark",
                                  {420, 180},
                                  {0, 0, 420, 180},
                                  [](double w, double h) {
                                      return solar_chart_picture(w, h, sample_solar(), true);
                                  }}),
    testing::CaseName());

} // namespace
} // namespace soffiora
