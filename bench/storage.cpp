// Opening and writing a library of NIST size: 350,000 entries of about 150 peaks, synthesised once into
// a temporary folder. The raw read of the same files (warm cache, like cat to /dev/null) is measured
// beside the open, and the peak memory of an open is taken from a fresh child process.
//
// Environment: PW_BENCH_ENTRIES (default 350000), PW_BENCH_PEAKS (default 150).

#include "BenchSupport.h"

#include "formats/PbmFormat.h"
#include "formats/PbmWriter.h"
#include "model/Lib.h"
#include "model/Synthetic.h"
#include "platform/FileSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const pw::TSynthOptions& Options() {
    static const pw::TSynthOptions options = pw::bench::SynthOptionsFromEnv();
    return options;
}

std::string LibraryPath() {
    return pw::bench::TempPath("NIST.L");
}

// The synthetic library, built once when the write benchmark first needs it.
const pw::TLib& SyntheticLib() {
    static const std::unique_ptr<pw::TLib> lib = pw::MakeSyntheticLib(Options());
    return *lib;
}

const char* const kFiles[] = {pw::kPbmHeader,      pw::kPbmHeaderInd, pw::kPbmCondense,
                              pw::kPbmCondenseInd, pw::kPbmFull,      pw::kPbmRoot};

uint64_t FolderBytes() {
    uint64_t total = 0;
    for (const char* name : kFiles)
        total += std::filesystem::file_size(pw::JoinPath(LibraryPath(), name));
    return total;
}

// Reads every file of the library into a reused buffer and drops the bytes, as cat > /dev/null does.
uint64_t RawRead() {
    static std::vector<char> buffer(1 << 20);
    uint64_t total = 0;
    for (const char* name : kFiles) {
        const int fd = ::open(pw::JoinPath(LibraryPath(), name).c_str(), O_RDONLY);
        if (fd < 0) std::abort();
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
            total += static_cast<uint64_t>(n);
        ::close(fd);
    }
    return total;
}

void BM_RawRead(benchmark::State& state) {
    RawRead(); // warm the cache
    for (auto _ : state)
        benchmark::DoNotOptimize(RawRead());
    state.counters["MB"] = static_cast<double>(FolderBytes()) / 1e6;
}

void Open(benchmark::State& state, bool headerOnly) {
    for (auto _ : state) {
        auto lib = std::make_unique<pw::TLib>(headerOnly, LibraryPath());
        benchmark::DoNotOptimize(lib->Count());
        state.PauseTiming();
        lib.reset();
        state.ResumeTiming();
    }
}

void BM_Open(benchmark::State& state) {
    Open(state, false);
}

void BM_OpenHeaderOnly(benchmark::State& state) {
    Open(state, true);
}

void BM_WriteComplete(benchmark::State& state) {
    const pw::TLib& lib = SyntheticLib();
    const std::string target = pw::bench::TempPath("WRITE.L");
    for (auto _ : state) {
        pw::WritePbmLibrary(target, lib);
        state.PauseTiming();
        std::filesystem::remove_all(target);
        state.ResumeTiming();
    }
}

// Opening in a fresh process, as the editor does: this program started again opens the library once
// and reports the time the open took; its peak resident memory comes from the kernel.
void BM_OpenFreshProcess(benchmark::State& state) {
    long maxKb = 0;
    for (auto _ : state) {
        const auto run = pw::bench::RunFreshProcess(
            {"bench_storage", "--open-once", LibraryPath(), state.range(0) ? "header-only" : "full"});
        if (!run) return state.SkipWithError("the measuring child failed");
        state.SetIterationTime(run->Seconds);
        maxKb = run->Usage.ru_maxrss;
    }
    const double folder = static_cast<double>(FolderBytes());
    state.counters["peak_MB"] = static_cast<double>(maxKb) * 1024 / 1e6;
    state.counters["folder_MB"] = folder / 1e6;
    state.counters["peak_per_folder"] = static_cast<double>(maxKb) * 1024 / folder;
}

BENCHMARK(BM_OpenFreshProcess)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// The same opens repeated in this process, whose heap is already grown.
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenHeaderOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteComplete)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--open-once") == 0) {
        const auto start = std::chrono::steady_clock::now();
        auto lib = std::make_unique<pw::TLib>(std::strcmp(argv[3], "header-only") == 0, argv[2]);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%.6f\n", took.count());
        std::fflush(stdout);
        // The process ends here: leave the freeing of the library to the system.
        std::_Exit(lib->Count() > 0 ? 0 : 1);
    }
    // Written in a child process, so that this process stays small for the memory measurement.
    pw::bench::SynthesiseLibrary(LibraryPath(), Options());
    std::fprintf(stderr, "library: %d entries, %d peaks, %.1f MB in %s\n", Options().Entries, Options().Peaks,
                 static_cast<double>(FolderBytes()) / 1e6, LibraryPath().c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
