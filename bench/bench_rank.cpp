// Ranking every place of the shipped table by expected wind production (soffiora --rank), and
// the same with its text output. Target: under 50 ms for all places.

#include "commands/estimate_command.h"
#include "model/locations.h"

#include <benchmark/benchmark.h>

namespace {

const soffiora::LocationTable& shipped_table() {
    static const soffiora::LocationTable table = [] {
        soffiora::set_program_folder(SOFFIORA_DATA_DIR);
        return soffiora::load_locations();
    }();
    return table;
}

void BM_rank_all_places(benchmark::State& state) {
    const soffiora::LocationTable& table = shipped_table();
    if (table.empty()) {
        state.SkipWithError("no table");
        return;
    }
    const int kw = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto ranked = soffiora::rank_places(table, kw, {});
        benchmark::DoNotOptimize(ranked);
    }
    state.counters["places"] = static_cast<double>(table.size());
}
BENCHMARK(BM_rank_all_places)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_rank_all_places_as_text(benchmark::State& state) {
    const soffiora::LocationTable& table = shipped_table();
    for (auto _ : state) {
        const soffiora::CommandResult result = soffiora::run_rank(table, {});
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_rank_all_places_as_text)->Unit(benchmark::kMillisecond);

void BM_rank_one_region(benchmark::State& state) {
    const soffiora::LocationTable& table = shipped_table();
    for (auto _ : state) {
        auto ranked = soffiora::rank_places(table, 2, {QStringLiteral("Lombardia"), {}}, 10);
        benchmark::DoNotOptimize(ranked);
    }
}
BENCHMARK(BM_rank_one_region)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
