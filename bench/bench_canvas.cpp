// The tagged canvas and the three charts: building the items and painting them.
#include "bench_support.h"
#include "canvas/canvas.h"
#include "charts/chart_geometry.h"
#include "model/production.h"
#include "model/wind_climate.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

using namespace soffiora;

namespace {

// One place's inputs for the three charts, computed when the object is made. Both chart benchmarks
// make it before their timed loop, so the model's work stays out of their figures.
struct ChartData {
    WindDistribution dist = calculate_monthly_wind_distribution(3000, 45.07, 7.69, "Piemonte");
    WindRoseData rose = calculate_wind_rose_data("Torino (TO)", 3000, 45.07, 7.69, "Piemonte");
    SolarData solar = calculate_offline_solar_data(45.07, 7.69, "Piemonte");
};

// Qt's scene keeps a list of items to polish that only the event loop empties; the program goes
// back to its loop after every drawing, so the benchmarks do too.
void settle() {
    QCoreApplication::processEvents();
}

// Paints the canvas's scene into an image, as a repaint of the widget would.
void paint(Canvas& canvas, QImage& target) {
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source and target are the same rectangle, so the scene is painted at scale 1 from its
    // origin. Items beyond the image's size are cut off, which is why each image below has its
    // picture's size.
    canvas.scene()->render(&painter, QRectF(target.rect()), QRectF(target.rect()));
}

void BM_ThreeSmallChartsBuilt(benchmark::State& state) {
    const ChartData data;
    // The canvases outlive the passes, so each pass first clears what the last one drew. Without
    // delete_all the items would pile up and later passes would be slower than earlier ones.
    Canvas chart, rose, solar;
    for (auto _ : state) {
        chart.delete_all();
        draw_picture(&chart, wind_chart_picture(250, 180, data.dist));
        rose.delete_all();
        draw_picture(&rose, wind_rose_picture(250, 180, data.rose));
        solar.delete_all();
        draw_picture(&solar, solar_chart_picture(420, 180, data.solar, Theme::dark));
        // Inside the timed loop, so the event-loop pass counts in the figure.
        settle();
    }
    // Read after the loop: clearing happens at the start of a pass, so the last pass's items are
    // still there to count.
    state.counters["items"] =
        double(chart.all_items().size() + rose.all_items().size() + solar.all_items().size());
}
BENCHMARK(BM_ThreeSmallChartsBuilt)->Unit(benchmark::kMicrosecond);

void BM_ThreeSmallChartsBuiltAndPainted(benchmark::State& state) {
    const ChartData data;
    Canvas chart, rose, solar;
    // The wind chart and the rose have the same size and share one image; the wider solar chart
    // needs its own.
    QImage small(250, 180, QImage::Format_ARGB32_Premultiplied);
    QImage wide(420, 180, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.delete_all();
        draw_picture(&chart, wind_chart_picture(250, 180, data.dist));
        rose.delete_all();
        draw_picture(&rose, wind_rose_picture(250, 180, data.rose));
        solar.delete_all();
        draw_picture(&solar, solar_chart_picture(420, 180, data.solar, Theme::dark));
        paint(chart, small);
        paint(rose, small);
        paint(solar, wide);
        settle();
    }
}
BENCHMARK(BM_ThreeSmallChartsBuiltAndPainted)->Unit(benchmark::kMicrosecond);

// Province-map-like load: many polygons with a 1.5 px outline.
void BM_WideOutlinePolygonsBuiltAndPainted(benchmark::State& state) {
    QVector<QVector<QPointF>> shapes;
    // A grid of 11 columns and 10 rows. The last ring, i = 109, is in column 10 and row 9, centred
    // on (640, 535); with a radius of at most 29 it stays inside the 700 x 600 target, so no
    // outline escapes being painted.
    for (int i = 0; i < 110; ++i) {
        QVector<QPointF> ring;
        const QPointF c(40 + (i % 11) * 60, 40 + (i / 11) * 55);
        // Each ring has seven lobes, its radius swinging between 21 and 29. k stops at 199, so the
        // first point is not repeated at the end. All rings together give 110 * 200 = 22000
        // points, worked out before the timing starts.
        for (int k = 0; k < 200; ++k) {
            const double a = 2 * std::numbers::pi * k / 200;
            const double r = 25 + 4 * std::sin(7 * a);
            ring.append(c + QPointF(r * std::cos(a), r * std::sin(a)));
        }
        shapes.append(ring);
    }
    Canvas canvas;
    QImage target(700, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.delete_all();
        for (const auto& ring : shapes)
            canvas.create_polygon(ring, "#a3f7bf", "#333333", 1.5, {"province"});
        paint(canvas, target);
        settle();
    }
}
BENCHMARK(BM_WideOutlinePolygonsBuiltAndPainted)->Unit(benchmark::kMillisecond);

void BM_MoveManyLines(benchmark::State& state) {
    Canvas canvas;
    Stroke stroke;
    stroke.color = "white";
    stroke.width = 1.5;
    // These pointers stay usable because this benchmark never calls delete_all: the lines are
    // created once and then only moved.
    QList<QGraphicsItem*> lines;
    for (int i = 0; i < 120; ++i)
        lines.append(canvas.create_line({{i * 5.0, 10}, {i * 5.0 + 8, 14}}, stroke, {"particle"}));
    double t = 0;
    for (auto _ : state) {
        t += 1;
        for (int i = 0; i < lines.size(); ++i) {
            const double x = std::fmod(i * 5.0 + t, 600);
            Canvas::set_coords(lines[i], {{x, 10.0 + i}, {x + 8, 14.0 + i}});
        }
        // Nothing is painted into an image here; the figure covers the new coordinates and the
        // event-loop pass.
        settle();
    }
}
BENCHMARK(BM_MoveManyLines)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return soffiora::bench::run_offscreen(argc, argv);
}
