// Sorting, matching and cell texts of a library grid at NIST size: 350,000 synthetic entries of about
// 150 peaks, built in memory once. Targets: each sort 0.3 s or less, matching every entry 0.2 s or
// less, the formatted texts of one 40-row screen 1 ms or less.
//
// Environment: PW_BENCH_ENTRIES (default 350000), PW_BENCH_PEAKS (default 150).

#include "BenchSupport.h"

#include "grid/ColumnList.h"
#include "grid/GridCells.h"
#include "grid/Match.h"
#include "grid/SortByField.h"
#include "model/Synthetic.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <random>

namespace {

// Built on first use, with match scores against one entry so that sorting by Match has keys to order.
pw::TLib& Library() {
    static const std::unique_ptr<pw::TLib> lib = [] {
        auto made = pw::MakeSyntheticLib(pw::bench::SynthOptionsFromEnv());
        if (made->Count() > 0) pw::Match(*made, &(*made)[made->Count() / 3], false);
        return made;
    }();
    return *lib;
}

// Puts the library in a random order, so that no sort starts from the order the last one left.
void Shuffle(pw::TLib& lib, std::mt19937& random) {
    for (int i = lib.Count() - 1; i > 0; --i)
        lib.Exchange(i, static_cast<int>(random() % static_cast<unsigned>(i + 1)));
}

void BM_Sort(benchmark::State& state, pw::TDataField field) {
    pw::TLib& lib = Library();
    std::mt19937 random(7);
    bool desc = false;
    for (auto _ : state) {
        state.PauseTiming();
        Shuffle(lib, random);
        state.ResumeTiming();
        pw::SortByField(lib, field, desc);
        desc = !desc;
    }
    state.counters["entries"] = lib.Count();
}
BENCHMARK_CAPTURE(BM_Sort, Name, pw::dfName)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Sort, MW, pw::dfMolWeight)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Sort, Match, pw::dfMatch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MatchAll(benchmark::State& state, bool condensed) {
    pw::TLib& lib = Library();
    if (lib.Count() == 0) {
        state.SkipWithError("the library is empty");
        return;
    }
    int reference = 0;
    std::clock_t cpu = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        pw::Match(lib, &lib[reference], condensed);
        cpu += std::clock() - start;
        reference = (reference + 7919) % lib.Count();
    }
    state.counters["entries"] = lib.Count();
    // The processor time of both threads together: on a busy machine the wall time says little.
    state.counters["cpu_ms_all_threads"] =
        1000.0 * static_cast<double>(cpu) / CLOCKS_PER_SEC / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_MatchAll, Full, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MatchAll, Condensed, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every cell of a 40-row screen of the default columns, formatted as the grid displays them.
void BM_ScreenCellTexts(benchmark::State& state) {
    pw::TLib& lib = Library();
    const pw::TColumnList columns;
    const pw::TGridCells cells(columns, lib, '.');
    constexpr int kRows = 40;
    int top = 1;
    size_t bytes = 0;
    for (auto _ : state) {
        for (int row = top; row < top + kRows; ++row)
            for (int col = 0; col < columns.Count(); ++col)
                bytes += cells.GridGetText(col, row, true).size();
        top = 1 + (top + 9973) % std::max(1, lib.Count() - kRows);
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["cells"] = kRows * columns.Count();
}
BENCHMARK(BM_ScreenCellTexts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
