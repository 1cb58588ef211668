// Places side by side: six places of the shipped table estimated and compared (the figures of
// "Confronta" and soffiora --compare), and the same written as the comparison's CSV.

#include "commands/comparison_export.h"
#include "estimate/comparison.h"
#include "estimate/estimate.h"
#include "model/locations.h"

#include <benchmark/benchmark.h>

namespace {

// Loaded on the first call and kept for the process. Both benchmarks call it before their loop, so
// reading the file is not timed; they skip themselves if the table is empty.
const soffiora::LocationTable& shipped_table() {
    static const soffiora::LocationTable table = [] {
        // The folder has to be set before load_locations, which looks for the table there.
        soffiora::set_program_folder(SOFFIORA_DATA_DIR);
        return soffiora::load_locations();
    }();
    return table;
}

constexpr const char* SIX_PLACES[] = {"Desulo (NU)", "Cagliari (CA)", "Forlì (FC)",
                                      "Roma (RM)",   "Bari (BA)",     "Torino (TO)"};

// Every label must be a key of the table, spelled exactly as in SIX_PLACES. The estimates are made
// anew on each call, so both benchmarks time them along with the comparison.
soffiora::Comparison six_places(const soffiora::LocationTable& table) {
    std::vector<soffiora::ReportData> places;
    for (const char* label : SIX_PLACES)
        places.push_back(soffiora::offline_estimate(label, table.at(label), 2, 1));
    return soffiora::compare_places(std::move(places));
}

void BM_compare_six_places(benchmark::State& state) {
    const soffiora::LocationTable& table = shipped_table();
    if (table.empty()) {
        state.SkipWithError("no table");
        return;
    }
    for (auto _ : state) {
        soffiora::Comparison comparison = six_places(table);
        benchmark::DoNotOptimize(comparison);
    }
}
BENCHMARK(BM_compare_six_places)->Unit(benchmark::kMicrosecond);

void BM_compare_six_places_as_csv(benchmark::State& state) {
    const soffiora::LocationTable& table = shipped_table();
    if (table.empty()) {
        state.SkipWithError("no table");
        return;
    }
    for (auto _ : state) {
        // Estimating and comparing are timed here too. The cost of the CSV alone is roughly this
        // figure less that of BM_compare_six_places.
        QString csv = soffiora::comparison_csv(six_places(table));
        benchmark::DoNotOptimize(csv);
    }
}
BENCHMARK(BM_compare_six_places_as_csv)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
