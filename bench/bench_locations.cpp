// Loading the location table from its file: the shipped one, and a 50 MB one of the same shape
// (the shipped rows over and over, each place renamed so that every label is new).
//
// The large table's figures are its time and the process's peak memory (ru_maxrss, which
// counts everything the process ever held, this program's own start included). Run it alone
// for a clean peak: bench_locations --benchmark_filter=fifty

#include "model/locations.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t LARGE_TABLE_BYTES = std::size_t{50} << 20;

double peak_rss_bytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

std::string read_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A folder of its own holding one comuni_italia.csv, removed at the end.
struct TableFolder {
    fs::path folder;
    explicit TableFolder(const std::string& name) {
        folder = fs::temp_directory_path() /
                 ("soffiora-bench-" + name + "-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    ~TableFolder() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path file() const { return folder / soffiora::DATA_FILES.front(); }
};

// Writes the large table row by row, so that making it never holds it whole.
void write_large_table(const fs::path& path) {
    const std::string shipped = read_text(SOFFIORA_DATA_DIR "/comuni_italia.csv");
    std::vector<std::string> rows;
    std::string header;
    std::size_t start = 0;
    while (start < shipped.size()) {
        std::size_t end = shipped.find('\n', start);
        if (end == std::string::npos)
            end = shipped.size();
        std::string row = shipped.substr(start, end - start);
        if (header.empty())
            header = row;
        else if (!row.empty())
            rows.push_back(std::move(row));
        start = end + 1;
    }
    if (rows.empty()) { // no shipped table: rows of the same shape
        header = "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui;centralina;"
                 "ente;latitude;longitude";
        for (int i = 0; i < 1000; ++i)
            rows.push_back("Comune;TO;Piemonte;" + std::to_string(2400 + i) + ";" +
                           std::to_string(4800 + 2 * i) + ";" + std::to_string(7200 + 3 * i) +
                           ";;;45.36800;7.76800");
    }
    std::ofstream out(path, std::ios::binary);
    out << header << '\n';
    std::size_t written = header.size() + 1;
    for (std::size_t round = 1; written < LARGE_TABLE_BYTES; ++round) {
        const std::string suffix = " " + std::to_string(round);
        for (const std::string& row : rows) {
            const std::size_t cut = row.find(';'); // after the city
            out << std::string_view(row).substr(0, cut) << suffix
                << std::string_view(row).substr(cut) << '\n';
            written += row.size() + suffix.size() + 1;
            if (written >= LARGE_TABLE_BYTES)
                break;
        }
    }
}

void load_from(benchmark::State& state, const TableFolder& folder) {
    const std::string previous = soffiora::program_folder();
    soffiora::set_program_folder(folder.folder.string());
    std::size_t rows = 0;
    for (auto _ : state) {
        auto table = soffiora::load_locations();
        rows = table.size();
        benchmark::DoNotOptimize(table);
        // The program keeps its table for the whole run: freeing it is not part of reading.
        state.PauseTiming();
        table = {};
        state.ResumeTiming();
    }
    soffiora::set_program_folder(previous);
    const auto bytes = static_cast<double>(fs::file_size(folder.file()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["file_MB"] = bytes / (1 << 20);
    state.counters["peak_MB"] = peak_rss_bytes() / (1 << 20);
    state.counters["peak_per_file"] = peak_rss_bytes() / bytes;
}

// The program reads its table once, at start: the first load of the process, on memory the
// process has never held (run the program alone for it: bench_locations --benchmark_filter=first).
void BM_load_shipped_first(benchmark::State& state) {
    TableFolder folder("first");
    fs::copy_file(SOFFIORA_DATA_DIR "/comuni_italia.csv", folder.file());
    load_from(state, folder);
}
BENCHMARK(BM_load_shipped_first)->Unit(benchmark::kMillisecond)->Iterations(1);

// Loads over and over: each load after the first reuses memory the last one gave back.
void BM_load_shipped(benchmark::State& state) {
    TableFolder folder("shipped");
    fs::copy_file(SOFFIORA_DATA_DIR "/comuni_italia.csv", folder.file());
    load_from(state, folder);
}
BENCHMARK(BM_load_shipped)->Unit(benchmark::kMillisecond);

void BM_load_fifty_megabytes(benchmark::State& state) {
    TableFolder folder("fifty");
    write_large_table(folder.file());
    load_from(state, folder);
}
BENCHMARK(BM_load_fifty_megabytes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
