// Reading the location table and building one place's synthetic climate.

#include "model/locations.h"
#include "model/production.h"
#include "model/wind_climate.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The shipped table, empty when it is not there.
std::string shipped_table_text() {
    // Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened
    // reads as an empty string, which parse_table turns into a skip.
    std::ifstream file(SOFFIORA_DATA_DIR "/comuni_italia.csv", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A table of the shipped one's shape with longer names (about 800 kB), quoted stations included.
std::string generated_table_text() {
    // The text starts with a UTF-8 byte order mark and its lines end in CRLF, so the parser has to
    // cope with both. The last hex escape ends only because "l" is not a hex digit; a header
    // starting with a to f would be swallowed by it.
    std::string text = "\xEF\xBB\xBFluogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;"
                       "kwh_3kw_annui;centralina;ente;latitude;longitude\r\n";
    const char* regions[] = {"Piemonte", "Lombardia", "Emilia-Romagna", "Toscana", "Sicilia"};
    for (int i = 0; i < 7900; ++i) {
        // Stays between 2400 and 5999; row 4 gets 2400 + 148 = 2548.
        const int kwh = 2400 + (i * 37) % 3600;
        // The first figure has a decimal comma, and every fourth row has a quoted station with
        // doubled quotes inside. Row 4 has 2548,5;5096;7644;"Stazione ""4""";ARPA, while row 5
        // leaves station and ente empty. Both branches must give the same number of separators, or
        // the coordinates would shift to other columns.
        text += "Comune di prova numero " + std::to_string(i) + ";P" + std::to_string(i % 107) +
                ";" + regions[i % 5] + ";" + std::to_string(kwh) + ",5;" + std::to_string(2 * kwh) +
                ";" + std::to_string(3 * kwh) + ";" +
                (i % 4 == 0 ? "\"Stazione \"\"" + std::to_string(i) + "\"\"\";ARPA" : ";") + ";" +
                std::to_string(36 + (i % 1100) / 100.0) + ";" +
                std::to_string(7 + (i % 1100) / 100.0) + "\r\n";
    }
    return text;
}

// Parses text already in memory, so no file access is timed.
void parse_table(benchmark::State& state, const std::string& text) {
    if (text.empty()) {
        state.SkipWithError("no table");
        return;
    }
    for (auto _ : state) {
        auto table = soffiora::parse_locations(text);
        benchmark::DoNotOptimize(table);
        // The program keeps its table for the whole run: freeing it is not part of reading.
        state.PauseTiming();
        table = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    // Parsed once more, outside the timing, because the loop empties each table it makes.
    state.counters["rows"] = static_cast<double>(soffiora::parse_locations(text).size());
}
// The text is produced before parse_table enters its timed loop.
BENCHMARK_CAPTURE(parse_table, shipped, shipped_table_text())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parse_table, generated, generated_table_text())->Unit(benchmark::kMillisecond);

void BM_distribution_and_rose(benchmark::State& state) {
    // Not const, and handed to DoNotOptimize in each pass, so the compiler cannot treat it as a
    // known constant and work out the results ahead of the loop.
    double kwh = 3000;
    for (auto _ : state) {
        auto distribution =
            soffiora::calculate_monthly_wind_distribution(kwh, 44.39, 7.55, "Piemonte");
        auto rose = soffiora::calculate_wind_rose_data("Cuneo (CN)", kwh, 44.39, 7.55, "Piemonte");
        benchmark::DoNotOptimize(distribution);
        benchmark::DoNotOptimize(rose);
        benchmark::DoNotOptimize(kwh);
    }
}
BENCHMARK(BM_distribution_and_rose)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
