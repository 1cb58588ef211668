// Start-up to the shown window with the shipped data, and one offline calculation with its
// table and three charts; offscreen. Resident memory is reported as counters (MiB).
#include "bench_support.h"

#include "app/settings.h"
#include "panels/place_controller.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using soffiora::WindProductionTool;
using soffiora::bench::run_until_started;

// VmRSS / VmHWM of this process, in MiB.
double status_mib(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<int>(qstrlen(field)))
                       .trimmed()
                       .split(' ')
                       .value(0)
                       .toDouble() /
                   1024.0;
    return 0;
}

// A started window on "Italia" with a comune chosen, ready to calculate; null if it did not start.
std::unique_ptr<WindProductionTool> window_on_a_comune() {
    auto window = std::make_unique<WindProductionTool>(soffiora::bench::closed_endpoints());
    if (!run_until_started(*window))
        return nullptr;
    window->places().choose_country(soffiora::Country::italy);
    window->session().location.set(window->places().country_places().value(100));
    return window;
}

void BM_StartupToShownWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<WindProductionTool>(soffiora::bench::closed_endpoints());
        if (!run_until_started(*window)) {
            state.SkipWithError("start-up did not finish");
            return;
        }
        state.PauseTiming();
        // The first window of the process is what a user's start-up costs in memory.
        static const double first_rss = status_mib("VmRSS:");
        static const double first_peak = status_mib("VmHWM:");
        state.counters["first_rss_MiB"] = first_rss;
        state.counters["first_peak_MiB"] = first_peak;
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToShownWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The start of a user who closed the program on a place of the table: its country's three maps
// are drawn and the place calculated before the window is shown.
void BM_StartupRestoringAPlace(benchmark::State& state) {
    const QTemporaryDir folder;
    soffiora::set_settings_folder(folder.path());
    soffiora::remember_value(soffiora::setting::COUNTRY,
                             soffiora::country_row(soffiora::Country::italy).settings_id);
    soffiora::SavedPlace place;
    place.label = QStringLiteral("Albairate (MI)");
    soffiora::remember_place(place);
    for (auto _ : state) {
        auto window = std::make_unique<WindProductionTool>(soffiora::bench::closed_endpoints());
        if (!run_until_started(*window) || !window->exportable_result()) {
            state.SkipWithError("start-up did not restore the place");
            break;
        }
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    soffiora::set_settings_folder({});
}
BENCHMARK(BM_StartupRestoringAPlace)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OfflineCalculate(benchmark::State& state) {
    const auto window = window_on_a_comune();
    if (!window) {
        state.SkipWithError("start-up did not finish");
        return;
    }
    // A user's calculation runs from the event loop and returns to it: the scenes polish their
    // new items and the window repaints there. Every iteration does too, outside the timing (the
    // repaint is reported on its own below).
    for (auto _ : state) {
        window->calculate();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rss_MiB"] = status_mib("VmRSS:");
}
BENCHMARK(BM_OfflineCalculate)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same calculation with the window's repaint that follows it (the table's 13 columns, the three
// charts and the rest of the shown window, painted offscreen).
void BM_OfflineCalculateAndRepaint(benchmark::State& state) {
    const auto window = window_on_a_comune();
    if (!window) {
        state.SkipWithError("start-up did not finish");
        return;
    }
    for (auto _ : state) {
        window->calculate();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OfflineCalculateAndRepaint)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return soffiora::bench::run_offscreen(argc, argv);
}
