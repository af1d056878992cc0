// Exports and MSP reading on a library of NIST size: 350,000 synthetic entries of about 150 peaks, built
// in memory once. Each export is compared with a raw write of the same number of bytes (1 MB writes to
// a fresh file, as cat does); the MSP reading of the library's own MSP export with a raw read of that
// file (cat > /dev/null). Counters: MB written or read, raw_s for the raw transfer, ratio = time / raw_s,
// both measured as CPU time of the thread (system time included), so that a busy machine does not skew
// the ratio; the benchmark's own columns give wall and CPU time.
//
// Environment: PW_BENCH_ENTRIES (default 350000), PW_BENCH_PEAKS (default 150).

#include "BenchSupport.h"

#include "exchange/JCampExport.h"
#include "exchange/MspExport.h"
#include "exchange/MspReader.h"
#include "exchange/XmlExport.h"
#include "model/Synthetic.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const pw::TLib& SyntheticLib() {
    static const std::unique_ptr<pw::TLib> lib = pw::MakeSyntheticLib(pw::bench::SynthOptionsFromEnv());
    return *lib;
}

using pw::bench::TempPath;

// CPU seconds of this thread, system time included: other work on a busy machine does not count.
double CpuNow() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Seconds(double start) {
    return CpuNow() - start;
}

// Writes `bytes` bytes in 1 MB pieces to a fresh file; the seconds it took.
double RawWrite(uint64_t bytes) {
    static const std::vector<char> buffer(1 << 20, 'x');
    const std::string path = TempPath("raw.out");
    const double start = CpuNow();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) std::abort();
    for (uint64_t left = bytes; left > 0;) {
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
        if (::write(fd, buffer.data(), piece) != static_cast<ssize_t>(piece)) std::abort();
        left -= piece;
    }
    ::close(fd);
    const double seconds = Seconds(start);
    std::filesystem::remove(path);
    return seconds;
}

// Reads a file in 1 MB pieces and drops the bytes; the seconds it took.
double RawRead(const std::string& path) {
    static std::vector<char> buffer(1 << 20);
    const double start = CpuNow();
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) std::abort();
    while (::read(fd, buffer.data(), buffer.size()) > 0) {
    }
    ::close(fd);
    return Seconds(start);
}

using TExportFn = void (*)(const pw::TLib&, const std::string&, const pw::TExportOptions&);

void BM_Export(benchmark::State& state, TExportFn run, const char* name) {
    const pw::TLib& lib = SyntheticLib();
    const std::string path = TempPath(name);
    double seconds = 0;
    for (auto _ : state) {
        // A fresh file, as for the raw write: emptying the previous output is not the export's work.
        std::filesystem::remove(path);
        const double start = CpuNow();
        run(lib, path, {});
        seconds += Seconds(start);
    }
    const uint64_t bytes = std::filesystem::file_size(path);
    std::filesystem::remove(path);
    // The page cache makes single raw writes vary a lot: the best of three, so the ratio errs high.
    const double raw = std::min({RawWrite(bytes), RawWrite(bytes), RawWrite(bytes)});
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["raw_s"] = raw;
    state.counters["ratio"] = seconds / static_cast<double>(state.iterations()) / raw;
    state.counters["entries"] = lib.Count();
}

// The library's own MSP export, written once.
const std::string& MspFile() {
    static const std::string path = [] {
        const std::string p = TempPath("lib.msp");
        pw::ExportToMsp(SyntheticLib(), p);
        return p;
    }();
    return path;
}

void ReportRead(benchmark::State& state, double seconds) {
    const double raw = std::min({RawRead(MspFile()), RawRead(MspFile()), RawRead(MspFile())});
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(MspFile())) / 1e6;
    state.counters["raw_s"] = raw;
    state.counters["ratio"] = seconds / static_cast<double>(state.iterations()) / raw;
}

// File to file, as the import does: read, decode, convert, write the intermediate file.
void BM_MspReadToFile(benchmark::State& state) {
    const std::string& msp = MspFile();
    const std::string out = TempPath(pw::kMspImportFileName);
    double seconds = 0;
    for (auto _ : state) {
        std::filesystem::remove(out);
        const double start = CpuNow();
        benchmark::DoNotOptimize(pw::ConvertMspFile(msp, out, '.'));
        seconds += Seconds(start);
    }
    state.counters["out_MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    std::filesystem::remove(out);
    ReportRead(state, seconds);
}

// The reading alone: the file's bytes through the reader, the intermediate text dropped.
void BM_MspReadOnly(benchmark::State& state) {
    const std::string& msp = MspFile();
    double seconds = 0;
    for (auto _ : state) {
        const double start = CpuNow();
        const pw::TByteImage bytes = pw::ReadWholeFile(msp);
        uint64_t produced = 0;
        pw::ConvertMspText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), '.',
                           [&](std::string_view piece) { produced += piece.size(); });
        benchmark::DoNotOptimize(produced);
        seconds += Seconds(start);
    }
    ReportRead(state, seconds);
}

BENCHMARK_CAPTURE(BM_Export, msp, pw::ExportToMsp, "out.msp")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Export, msl, pw::ExportToMsl, "out.msl")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Export, cid, pw::ExportToCid, "out.cid")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Export, jcamp, pw::ExportToJCamp, "out.jdx")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_Export, xml, pw::ExportToXml, "out.xml")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MspReadToFile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MspReadOnly)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
