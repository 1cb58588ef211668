// The share of the shipped map files in a map drawing: reading one file and parsing it into
// positions, as every drawing does anew. Keeps an eye on their size.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

// Walks nested coordinate arrays of any depth, so polygons and multipolygons need no separate
// case. A list that starts with a number is one position: [[[7,45],[8,45],[7,45]]] gives 3, the
// repeated closing point included. An empty list, or an item that is not an array, gives 0.
int count_positions(const QJsonArray& list) {
    if (!list.isEmpty() && list.first().isDouble())
        return 1;
    int n = 0;
    for (const QJsonValue& item : list)
        n += count_positions(item.toArray());
    return n;
}

void BM_ReadMapFile(benchmark::State& state, const char* name) {
    const QString path = QStringLiteral(SOFFIORA_DATA_DIR "/") + QString::fromUtf8(name);
    if (!QFile::exists(path)) {
        state.SkipWithError("no such file");
        return;
    }
    int positions = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read");
            return;
        }
        const QByteArray text = file.readAll();
        bytes = text.size();
        // Reset in each pass, so the counter reports one file's positions and not the sum over all
        // passes.
        positions = 0;
        // Text that is not valid JSON, or has no "features", gives an empty array here: the
        // benchmark still runs and reports 0 positions.
        for (const QJsonValue& feature :
             QJsonDocument::fromJson(text).object().value(QStringLiteral("features")).toArray())
            positions += count_positions(
                feature[QStringLiteral("geometry")][QStringLiteral("coordinates")].toArray());
        benchmark::DoNotOptimize(positions);
    }
    state.counters["positions"] = positions;
    // Thousands of bytes, not units of 1024.
    state.counters["kB"] = static_cast<double>(bytes) / 1000.0;
}
BENCHMARK_CAPTURE(BM_ReadMapFile, province, "province.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadMapFile, regioni, "regioni.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadMapFile, world, "world_countries.json")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
