// The flat maps' costs on the real window: one full province-map drawing of the shipped
// province.json (read, parse, fit, 107 provinces and the first paint of the view), and one
// wind-animation frame with 120 particles.

#include "bench_support.h"
#include "canvas/canvas.h"
#include "panels/place_controller.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using soffiora::WindProductionTool;

// One started window on "Italia", shared by the benchmarks.
WindProductionTool* window() {
    std::unique_ptr<WindProductionTool>& tool = soffiora::bench::shared_window();
    if (!tool) {
        tool = soffiora::bench::started_window();
        tool->places().choose_country(soffiora::Country::italy);
        // A tab's page is laid out only once shown: show each map once, particles off.
        tool->map_area().wind_animation().animate_wind_var().set(false);
        for (int tab : {2, 1, 0}) {
            tool->map_area().notebook()->setCurrentIndex(tab);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        }
        tool->map_area().wind_animation().animate_wind_var().set(true);
    }
    return tool.get();
}

void BM_ProvinceMapDrawing(benchmark::State& state) {
    WindProductionTool* tool = window();
    soffiora::Canvas* canvas = tool->map_area().province_canvas();
    if (!tool->startup_complete() || !canvas) {
        state.SkipWithError("the window did not start");
        return;
    }
    QImage image(canvas->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        tool->map_area().draw_map(soffiora::MapTab::provinces);
        QPainter painter(&image);
        canvas->render(&painter);
        painter.end();
        state.PauseTiming();
        QCoreApplication::processEvents(); // as the event loop does after a drawing
        state.ResumeTiming();
    }
    state.counters["polygons"] =
        static_cast<double>(canvas->find_withtag(QStringLiteral("province")).size());
    state.counters["width"] = canvas->canvas_width();
    state.counters["height"] = canvas->canvas_height();
}
BENCHMARK(BM_ProvinceMapDrawing)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WindFrame(benchmark::State& state) {
    WindProductionTool* tool = window();
    if (!tool->startup_complete() || !tool->map_area().notebook()) {
        state.SkipWithError("the window did not start");
        return;
    }
    tool->map_area().wind_animation().animation_type_var().set(QStringLiteral("Scie (Flusso)"));
    tool->map_area().notebook()->setCurrentIndex(2); // draws the wind map and starts the animation
    for (int i = 0; i < 60; ++i)                     // past the first lives: a steady flow
        tool->map_area().wind_animation()._animate_wind();
    for (auto _ : state) {
        tool->map_area().wind_animation()._animate_wind();
        // What the event loop does between two frames (polishing the new items, repainting),
        // left out of this figure: BM_WindFrameAndRepaint counts it.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["particles"] =
        static_cast<double>(tool->map_area().wind_animation().particles().size());
}
BENCHMARK(BM_WindFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// One frame and the event-loop pass that follows it, the repaint of the wind map included.
void BM_WindFrameAndRepaint(benchmark::State& state) {
    WindProductionTool* tool = window();
    if (!tool->startup_complete() || !tool->map_area().notebook()) {
        state.SkipWithError("the window did not start");
        return;
    }
    tool->map_area().notebook()->setCurrentIndex(2);
    for (int i = 0; i < 60; ++i)
        tool->map_area().wind_animation()._animate_wind();
    for (auto _ : state) {
        tool->map_area().wind_animation()._animate_wind();
        QCoreApplication::processEvents();
    }
    state.counters["particles"] =
        static_cast<double>(tool->map_area().wind_animation().particles().size());
}
BENCHMARK(BM_WindFrameAndRepaint)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    return soffiora::bench::run_offscreen(argc, argv);
}
