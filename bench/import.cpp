// Importing an MSP file of NIST size into a new library: 350,000 synthetic entries of about 150 peaks,
// exported once as MSP. Each import runs in a fresh child process, as the command line does, so that
// its peak resident memory comes from the kernel; it is compared with the size of the library written.
// Targets: 4 s or less, and a peak memory of at most 2.5 times the library. Counters: peak_MB,
// library_MB, peak_per_library, msp_MB, cpu_s (user and system time of the child, both threads).
//
// Environment: PW_BENCH_ENTRIES (default 350000), PW_BENCH_PEAKS (default 150).

#include "BenchSupport.h"

#include "exchange/LibraryImport.h"
#include "exchange/MspExport.h"
#include "formats/PbmFormat.h"
#include "model/Synthetic.h"
#include "platform/FileSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

std::string MspPath() {
    return pw::bench::TempPath("nist.msp");
}

std::string LibraryPath() {
    return pw::bench::TempPath("IMPORTED.L");
}

uint64_t FolderBytes(const std::string& folder) {
    uint64_t total = 0;
    for (const char* name : {pw::kPbmHeader, pw::kPbmHeaderInd, pw::kPbmCondense, pw::kPbmCondenseInd,
                             pw::kPbmFull, pw::kPbmRoot})
        total += std::filesystem::file_size(pw::JoinPath(folder, name));
    return total;
}

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

void BM_ImportMspFreshProcess(benchmark::State& state) {
    long maxKb = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(LibraryPath());
        state.ResumeTiming();
        const auto run =
            pw::bench::RunFreshProcess({"bench_import", "--import-once", MspPath(), LibraryPath()});
        if (!run) return state.SkipWithError("the importing child failed");
        state.SetIterationTime(run->Seconds);
        maxKb = run->Usage.ru_maxrss;
        cpu = Seconds(run->Usage.ru_utime) + Seconds(run->Usage.ru_stime);
    }
    const double library = static_cast<double>(FolderBytes(LibraryPath()));
    state.counters["peak_MB"] = static_cast<double>(maxKb) * 1024 / 1e6;
    state.counters["library_MB"] = library / 1e6;
    state.counters["peak_per_library"] = static_cast<double>(maxKb) * 1024 / library;
    state.counters["msp_MB"] = static_cast<double>(std::filesystem::file_size(MspPath())) / 1e6;
    state.counters["cpu_s"] = cpu;
}

BENCHMARK(BM_ImportMspFreshProcess)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Exports the synthetic library as MSP in a child process, so that this process stays small.
void WriteMsp() {
    const std::string path = MspPath();
    pw::bench::RunInChild("could not write the MSP file", [&] {
        pw::ExportToMsp(*pw::MakeSyntheticLib(pw::bench::SynthOptionsFromEnv()), path);
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--import-once") == 0) {
        const auto start = std::chrono::steady_clock::now();
        pw::TImportOptions options;
        options.UserName = "bench@PC";
        const pw::TImportSummary summary = pw::ImportToLibrary(argv[2], argv[3], options);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%.6f\n", took.count());
        std::fflush(stdout);
        std::_Exit(summary.Written > 0 && summary.Refused.empty() ? 0 : 1);
    }
    WriteMsp();
    std::fprintf(stderr, "MSP file: %.1f MB in %s\n",
                 static_cast<double>(std::filesystem::file_size(MspPath())) / 1e6, MspPath().c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
