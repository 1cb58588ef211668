// Ranking every place of the shipped table by expected wind production (soffiora --rank), the
// same with its text output, and the window's "Classifica località" showing it. Target: under
// 50 ms for all places.
// Answering a place the table does not know (soffiora --estimate), which searches every label
// for the closest: a typing slip, texts of a label's length and longer, and a pasted page of
// 131,000 characters. Target: under 0.5 s whatever the length.

#include "bench_support.h"
#include "commands/estimate_command.h"
#include "model/locations.h"
#include "panels/ranking_dialog.h"

#include <QLineEdit>
#include <QTableView>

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
        auto ranked = soffiora::rank_places(table, {kw, 1}, {});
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
        auto ranked = soffiora::rank_places(table, {2, 1}, {QStringLiteral("Lombardia"), {}}, 10);
        benchmark::DoNotOptimize(ranked);
    }
}
BENCHMARK(BM_rank_one_region)->Unit(benchmark::kMillisecond);

// The text: "Rmoa (RM)" and copies of "Roma" up to the length asked for.
void BM_estimate_unknown_place(benchmark::State& state) {
    const soffiora::LocationTable& table = shipped_table();
    const qsizetype length = state.range(0);
    const QString place = length <= 9
                              ? QStringLiteral("Rmoa (RM)")
                              : QStringLiteral("Rmoa").repeated(length / 4 + 1).left(length);
    for (auto _ : state) {
        const soffiora::CommandResult result = soffiora::run_estimate(table, {place});
        benchmark::DoNotOptimize(result);
    }
    state.counters["characters"] = static_cast<double>(place.size());
}
BENCHMARK(BM_estimate_unknown_place)
    ->Arg(9)
    ->Arg(40)
    ->Arg(80)
    ->Arg(1000)
    ->Arg(131000)
    ->Unit(benchmark::kMillisecond);

// The ranking dialog ranking all places again and showing them: the ranking, the table's model,
// its sort and the first row read out, as after a change of the turbine size.
void BM_ranking_dialog_all_places(benchmark::State& state) {
    const soffiora::LocationTable& table = shipped_table();
    if (table.empty()) {
        state.SkipWithError("no table");
        return;
    }
    soffiora::RankingDialog dialog(table);
    soffiora::RankingScope scope;
    for (auto _ : state) {
        scope.kw = scope.kw % 3 + 1;
        dialog.set_scope(scope);
        benchmark::DoNotOptimize(dialog.table_view()->model()->rowCount());
    }
    state.counters["places"] = static_cast<double>(dialog.table_view()->model()->rowCount());
}
BENCHMARK(BM_ranking_dialog_all_places)->Unit(benchmark::kMillisecond);

// The search field narrowing all places to those of one region, and back.
void BM_ranking_dialog_search(benchmark::State& state) {
    const soffiora::LocationTable& table = shipped_table();
    soffiora::RankingDialog dialog(table);
    dialog.set_scope({});
    bool narrowed = false;
    for (auto _ : state) {
        narrowed = !narrowed;
        dialog.search_field()->setText(narrowed ? QStringLiteral("sardegna") : QString());
        benchmark::DoNotOptimize(dialog.table_view()->model()->rowCount());
    }
}
BENCHMARK(BM_ranking_dialog_search)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return soffiora::bench::run_offscreen(argc, argv);
}
