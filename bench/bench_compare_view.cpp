// The "Confronto" tab on a change of turbine size: six compared places estimated again (from
// their kept climates or the offline model) and the whole view redrawn, table, bars and roses,
// as "Applica a tutte" does it; offscreen.
#include "bench_support.h"
#include "estimate/comparison_list.h"
#include "panels/comparison_view.h"

#include <QPixmap>

#include <benchmark/benchmark.h>

using namespace soffiora;

namespace {

constexpr const char* SIX_PLACES[] = {"Desulo (NU)", "Cagliari (CA)", "Forlì (FC)",
                                      "Roma (RM)",   "Bari (BA)",     "Torino (TO)"};

void BM_six_compared_places_new_size_recomputed_and_redrawn(benchmark::State& state) {
    static const LocationTable table = load_locations();
    if (table.empty()) {
        state.SkipWithError("no table");
        return;
    }
    ComparisonList list;
    for (const char* label : SIX_PLACES)
        list.add({QString::fromUtf8(label), table.at(label), false}, {2, 1}, nullptr);
    ComparisonView view;
    view.resize(860, 600);
    view.show();
    QObject::connect(&list, &ComparisonList::changed, &view,
                     [&] { view.show_comparison(list.comparison()); });
    list.apply_to_all(1, 1);
    QCoreApplication::processEvents();
    int kw = 1;
    for (auto _ : state) {
        kw = kw == 3 ? 1 : kw + 1;
        list.apply_to_all(kw, 1); // recomputed, then shown
        // Painted whole, as the screen would show it once the loop runs.
        QPixmap painted = view.grab();
        benchmark::DoNotOptimize(painted);
        QCoreApplication::processEvents();
    }
    state.counters["places"] = list.size();
}
BENCHMARK(BM_six_compared_places_new_size_recomputed_and_redrawn)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return soffiora::bench::run_offscreen(argc, argv);
}
