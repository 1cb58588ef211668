// The globe's cost on the real window: one drawing with the shipped world outlines and its paint
// (what every rotation tick does), with and without a highlighted country, and the click's
// inverse projection with its hit test.

#include "bench_support.h"
#include "canvas/canvas.h"
#include "globe/globe_geometry.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using soffiora::WindProductionTool;

// One started window in the online-places mode, its own rotation stopped.
WindProductionTool* window() {
    std::unique_ptr<WindProductionTool>& tool = soffiora::bench::shared_window();
    if (!tool) {
        tool = soffiora::bench::started_window();
        if (tool->map_area().globe().rotation_timer())
            tool->map_area().globe().rotation_timer()->stop();
        QCoreApplication::processEvents();
    }
    return tool.get();
}

void draw_and_paint(benchmark::State& state, const QString& highlight) {
    WindProductionTool* tool = window();
    soffiora::Canvas* canvas = tool->map_area().region_canvas();
    if (!tool->startup_complete() || !canvas || tool->map_area().globe().outlines().empty()) {
        state.SkipWithError("the window did not start with its world outlines");
        return;
    }
    tool->map_area().globe().set_highlighted_country(highlight);
    tool->map_area().globe().set_marker(41.9, 12.5, QStringLiteral("Roma (Italia)"));
    tool->map_area().globe().set_center(0.7, tool->map_area().globe().center_lon());
    tool->map_area().globe().set_center(tool->map_area().globe().center_lat(), 0.2);
    QImage image(canvas->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        tool->map_area().globe().set_center(tool->map_area().globe().center_lat(),
                                            tool->map_area().globe().center_lon() +
                                                soffiora::GLOBE_AUTO_STEP); // as a tick
        tool->map_area().globe()._draw_3d_globe(canvas);
        QPainter painter(&image);
        canvas->render(&painter);
    }
    state.counters["items"] = static_cast<double>(canvas->all_items().size());
    state.counters["rings"] = static_cast<double>(tool->map_area().globe().outlines().size());
    state.counters["width"] = canvas->canvas_width();
    state.counters["height"] = canvas->canvas_height();
}

void BM_GlobeDrawing(benchmark::State& state) {
    draw_and_paint(state, QString());
}
BENCHMARK(BM_GlobeDrawing)->Unit(benchmark::kMillisecond);

// One rotation tick as the running program has it: the tick's drawing, then the event loop's
// own repaint of the shown window.
void BM_GlobeTick(benchmark::State& state) {
    WindProductionTool* tool = window();
    if (!tool->startup_complete() || !tool->map_area().globe().globe_on_screen()) {
        state.SkipWithError("the globe is not on screen");
        return;
    }
    tool->map_area().globe().set_highlighted_country(std::nullopt);
    for (auto _ : state) {
        tool->map_area().globe().set_last_drag(0);
        tool->map_area().globe()._rotate_globe_loop();
        tool->map_area().globe().rotation_timer()->stop(); // the benchmark drives the ticks
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_GlobeTick)->Unit(benchmark::kMillisecond);

void BM_GlobeDrawingHighlighted(benchmark::State& state) {
    draw_and_paint(state, QStringLiteral("Italy"));
}
BENCHMARK(BM_GlobeDrawingHighlighted)->Unit(benchmark::kMillisecond);

void BM_GlobeClickHitTest(benchmark::State& state) {
    WindProductionTool* tool = window();
    const soffiora::GlobeViewport view{800, 500, 0.7, 0.2};
    for (auto _ : state) {
        const auto point = soffiora::globe_unproject(view, 431, 212);
        const soffiora::CountryRing* hit = nullptr;
        for (const auto& entry : tool->map_area().globe().countries())
            if (point && soffiora::is_point_in_polygon(point->lon, point->lat, *entry.ring)) {
                hit = &entry;
                break;
            }
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_GlobeClickHitTest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return soffiora::bench::run_offscreen(argc, argv);
}
