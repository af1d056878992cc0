// Saving a library of NIST size: 350,000 entries of about 150 peaks, synthesised once into a temporary
// folder. Each save writes a fresh folder beside it, flushed to disk before it takes the target's place,
// and is set against copying the library folder with `cp -r` followed by `sync` (counter x_cp).
// Target: complete rewrite 1.5 x_cp or less. BM_FlushFolder is what the flushing alone costs: a copy
// written without flushing, then flushed file by file as a save does (x_cp of the flush alone).
// The saves run without the 100 ms pauses a GUI host adds per folder operation.
//
// Environment: PW_BENCH_ENTRIES (default 350000), PW_BENCH_PEAKS (default 150).

#include "BenchSupport.h"

#include "model/Lib.h"
#include "model/Synthetic.h"
#include "platform/FileOps.h"
#include "platform/FileSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string LibraryPath() {
    return pw::bench::TempPath("NIST.L");
}

std::string TargetPath() {
    return pw::bench::TempPath("OUT.L");
}

double& CopySeconds() {
    static double seconds = 0;
    return seconds;
}

void RemoveTarget() {
    std::filesystem::remove_all(TargetPath());
    std::filesystem::remove_all(TargetPath() + "X");
}

std::string CopyCommand() {
    return "cp -r '" + LibraryPath() + "' '" + TargetPath() + "' && sync";
}

double CopyOnce() {
    RemoveTarget();
    ::sync(); // nothing of the previous step left to write
    const std::string command = CopyCommand();
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_CopyFolder(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RemoveTarget();
        ::sync();
        state.ResumeTiming();
        if (std::system(CopyCommand().c_str()) != 0) state.SkipWithError("cp failed");
    }
    state.counters["x_cp"] = 1;
}

void BM_FlushFolder(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveTarget();
        ::sync();
        const std::string copy = "cp -r '" + LibraryPath() + "' '" + TargetPath() + "'";
        if (std::system(copy.c_str()) != 0) state.SkipWithError("cp failed");
        state.ResumeTiming();
        const auto start = Clock::now();
        pw::SyncFolderTree(TargetPath());
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["x_cp"] = seconds / static_cast<double>(state.iterations()) / CopySeconds();
}

// Runs `save` once per iteration into a fresh target and reports its time as a multiple of the copy.
// The processor time of all threads is reported too: on a busy machine the wall time says little.
template <class Save> void MeasureSave(benchmark::State& state, pw::TLib& lib, Save save) {
    double seconds = 0;
    std::clock_t cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveTarget();
        ::sync();
        lib.LibraryPath = LibraryPath();
        state.ResumeTiming();
        const auto start = Clock::now();
        const std::clock_t cpuStart = std::clock();
        save(lib);
        cpu += std::clock() - cpuStart;
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["x_cp"] = seconds / iterations / CopySeconds();
    state.counters["cpu_ms_all_threads"] = 1000.0 * static_cast<double>(cpu) / CLOCKS_PER_SEC / iterations;
}

pw::TLib& Loaded(bool headerOnly) {
    static std::unique_ptr<pw::TLib> full, headers;
    auto& lib = headerOnly ? headers : full;
    if (!lib) lib = std::make_unique<pw::TLib>(headerOnly, LibraryPath());
    return *lib;
}

void BM_CompleteRewrite(benchmark::State& state) {
    MeasureSave(state, Loaded(false), [](pw::TLib& lib) { lib.SaveAs(TargetPath()); });
}

void BM_HeaderRewrite(benchmark::State& state) {
    MeasureSave(state, Loaded(true), [](pw::TLib& lib) { lib.SaveAsHeaderOnly(TargetPath()); });
}

void BM_RewriteWithoutProcess(benchmark::State& state) {
    // A library of its own: the complete rewrite drops the images this save needs.
    static pw::TLib lib(false, LibraryPath());
    MeasureSave(state, lib, [](pw::TLib& l) { l.SaveAsWithoutProcessRequired(TargetPath()); });
}

BENCHMARK(BM_CopyFolder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FlushFolder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_HeaderRewrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RewriteWithoutProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CompleteRewrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    {
        const auto lib = pw::MakeSyntheticLib(pw::bench::SynthOptionsFromEnv());
        lib->SaveAs(LibraryPath());
        pw::TLib::ClearLock(LibraryPath());
    }
    // The copy time the saves are measured against: the best of three, the cache warm.
    std::vector<double> copies;
    for (int i = 0; i < 3; ++i)
        copies.push_back(CopyOnce());
    CopySeconds() = *std::min_element(copies.begin(), copies.end());
    std::fprintf(stderr, "library in %s; cp -r and sync take %.3f s\n", LibraryPath().c_str(), CopySeconds());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
