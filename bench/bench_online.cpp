// The online parsers on realistic answers: a search answer, the chart addresses in a climate
// page of real size, and the three charts turned into a distribution, a rose and day types.
#include "online/climate_data.h"
#include "online/search_results.h"

#include <QFile>

#include <benchmark/benchmark.h>

using namespace soffiora;

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(SOFFIORA_FIXTURES_DIR "/online/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void BM_SearchAnswer(benchmark::State& state) {
    const QByteArray body = fixture("search_roma.json");
    for (auto _ : state) {
        const SearchTable table = build_search_table(parse_search_results(body));
        benchmark::DoNotOptimize(table.labels.size());
    }
}
BENCHMARK(BM_SearchAnswer);

// A real climate page is a few hundred KiB of markup before its charts.
void BM_ChartAddressesInPage(benchmark::State& state) {
    QString page = QString::fromUtf8(fixture("modelclimate_roma.html"));
    const QString filler =
        QStringLiteral("<div class=\"row\"><span data-x=\"1\">città ventosa</span></div>\n");
    page.prepend(filler.repeated(4000));
    for (auto _ : state) {
        for (const ClimateChart kind :
             {ClimateChart::wind_speeds, ClimateChart::wind_rose, ClimateChart::cloud_coverage})
            benchmark::DoNotOptimize(find_chart_address(page, kind));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.size() * 2 * 3);
}
BENCHMARK(BM_ChartAddressesInPage)->Unit(benchmark::kMicrosecond);

void BM_ChartsToClimate(benchmark::State& state) {
    const QByteArray speeds = fixture("chart_wind_speeds.json");
    const QByteArray rose = fixture("chart_wind_rose.json");
    const QByteArray clouds = fixture("chart_cloud_coverage.json");
    for (auto _ : state) {
        benchmark::DoNotOptimize(build_distribution(parse_chart_json(speeds)));
        benchmark::DoNotOptimize(build_rose(parse_chart_json(rose)));
        benchmark::DoNotOptimize(solar_from_clouds(parse_chart_json(clouds)));
    }
}
BENCHMARK(BM_ChartsToClimate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
