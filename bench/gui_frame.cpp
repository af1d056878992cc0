// The library grid frame over a library of NIST size (350,000 entries of about 150 peaks), offscreen at
// 1280 x 800, beside the core operations it wraps. Targets: a full repaint of the visible grid and a
// page of scrolling 16 ms or less each; a header double-click sort of all libraries 0.4 s and matching
// all 0.3 s or less, repaint included; opening the frame adds 10 % or less to the core's open and its
// widgets 5 % or less to the memory of the loaded library.
//
// Environment: PW_BENCH_ENTRIES (default 350000), PW_BENCH_PEAKS (default 150).

#include "app/library/CompoundSet.h"
#include "app/library/FrameHost.h"
#include "app/library/LibraryFrame.h"
#include "app/services/Prompts.h"
#include "formats/PbmWriter.h"
#include "grid/Match.h"
#include "grid/SortByField.h"
#include "model/Synthetic.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace pw;
using namespace pw::app;

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::string& LibraryPath() {
    static std::string path;
    return path;
}

// Nobody answers: a benchmark that asks a question has gone wrong.
class TSilentPrompts : public TPrompts {
public:
    TPromptAnswer Ask(TPromptKind, const QString& text, TPromptButtons) override {
        std::fprintf(stderr, "unexpected prompt: %s\n", text.toUtf8().constData());
        return TPromptAnswer::None;
    }
    std::optional<QString> ChooseFile(const TFileRequest&) override { return std::nullopt; }
    std::optional<QString> ChooseLibraryFolder(const TLibraryFolderRequest&) override { return std::nullopt; }
    bool RunDialog(QDialog&) override { return false; }
};

// The main window's part: operations on all open frames.
class TBenchHost : public TFrameHost {
public:
    void UpdateStatusBar() override {}
    void GridBroadcastColumns(TfrLibrary&) override {}
    void SortByField(TDataField field, bool desc) override {
        for (TfrLibrary* frame : Frames)
            frame->SortByField(field, desc);
    }
    void MatchCompound(const TCompound* compound, bool useCondense) override {
        for (TfrLibrary* frame : Frames)
            frame->Match(compound, useCondense);
    }
    void SetCompound2(const TCompound&, bool) override {}
    void ExecuteAction(TActionId) override {}
    void ForgetCompounds(const TCompoundSet&) override {}
    const std::string& UserName() const override { return FUser; }
    void SetDiskWatchEnabled(bool) override {}
    TLibHost LibHost() override { return TLibHost{{}, {}, {}, FUser}; }
    TPrompts& Prompts() override { return FPrompts; }
    bool ShiftKeyDown() const override { return false; }
    bool ControlKeyDown() const override { return false; }

    std::vector<TfrLibrary*> Frames;

private:
    std::string FUser = "bench@host";
    TSilentPrompts FPrompts;
};

TBenchHost& Host() {
    static TBenchHost host;
    return host;
}

size_t HeapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// The frame used by the view benchmarks, shown at 1280 x 800 and painted once.
TfrLibrary& Frame() {
    static std::unique_ptr<TfrLibrary> frame = [] {
        auto made = std::make_unique<TfrLibrary>(Host(), LibraryPath());
        made->resize(1280, 800);
        made->show();
        QApplication::processEvents();
        Host().Frames.push_back(made.get());
        return made;
    }();
    return *frame;
}

void RepaintNow(TfrLibrary& frame) {
    frame.Grid().viewport()->repaint();
    frame.Grid().horizontalHeader()->viewport()->repaint();
}

void Shuffle(TLib& lib, std::mt19937& random) {
    for (int i = lib.Count() - 1; i > 0; --i)
        lib.Exchange(i, static_cast<int>(random() % static_cast<unsigned>(i + 1)));
}

// Opening: the core's own open and the frame's, alternately so that both meet the same cache; the heap
// each leaves in use gives the memory the widgets add to the library.
void BM_Open(benchmark::State& state) {
    double core = 0, frame = 0;
    size_t coreHeap = 0, frameHeap = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto start = std::chrono::steady_clock::now();
        auto lib = std::make_unique<TLib>(false, LibraryPath(), Host().LibHost());
        core += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        coreHeap = HeapInUse() - before;
        lib.reset();

        const size_t before2 = HeapInUse();
        start = std::chrono::steady_clock::now();
        auto opened = std::make_unique<TfrLibrary>(Host(), LibraryPath());
        opened->resize(1280, 800);
        opened->show();
        RepaintNow(*opened);
        frame += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frameHeap = HeapInUse() - before2;
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["core_open_ms"] = 1000 * core / n;
    state.counters["frame_open_ms"] = 1000 * frame / n;
    state.counters["open_added_pct"] = 100 * (frame - core) / core;
    state.counters["library_MB"] = static_cast<double>(coreHeap) / 1e6;
    state.counters["gui_MB"] = (static_cast<double>(frameHeap) - static_cast<double>(coreHeap)) / 1e6;
    state.counters["gui_added_pct"] = 100 * (static_cast<double>(frameHeap) - static_cast<double>(coreHeap)) /
                                      static_cast<double>(coreHeap);
}
BENCHMARK(BM_Open)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RepaintVisible(benchmark::State& state) {
    TfrLibrary& frame = Frame();
    for (auto _ : state)
        frame.Grid().viewport()->repaint();
    state.counters["rows_shown"] =
        frame.Grid().rowAt(frame.Grid().viewport()->height() - 1) - frame.Grid().rowAt(0) + 1;
}
BENCHMARK(BM_RepaintVisible)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScrollPage(benchmark::State& state) {
    TfrLibrary& frame = Frame();
    QScrollBar* bar = frame.Grid().verticalScrollBar();
    bar->setValue(0);
    for (auto _ : state) {
        int next = bar->value() + bar->pageStep();
        if (next > bar->maximum()) next = 0;
        bar->setValue(next);
        frame.Grid().viewport()->repaint();
    }
    // With PW_SCREENSHOT_DIR set, the grid as scrolled last is kept to be looked at.
    const QString folder = qEnvironmentVariable("PW_SCREENSHOT_DIR");
    if (!folder.isEmpty()) frame.grab().save(folder + QStringLiteral("/large_library.png"));
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// A header double-click: the sort of every open library through the window, and the repaint.
void BM_HeaderSort(benchmark::State& state, TDataField field, bool frameLevel) {
    TfrLibrary& frame = Frame();
    std::mt19937 random(7);
    int col = 0;
    while (frame.ColumnList()[col].DataField != field)
        ++col;
    for (auto _ : state) {
        state.PauseTiming();
        Shuffle(frame.Lib(), random);
        state.ResumeTiming();
        if (frameLevel) {
            frame.ClickedRow = 0;
            frame.ClickedDataField = field;
            frame.GridDblClick({col, 0});
            RepaintNow(frame);
        } else {
            pw::SortByField(frame.Lib(), field, false);
        }
    }
}
BENCHMARK_CAPTURE(BM_HeaderSort, CoreName, dfName, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_HeaderSort, FrameName, dfName, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_HeaderSort, CoreMW, dfMolWeight, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_HeaderSort, FrameMW, dfMolWeight, true)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MatchAll(benchmark::State& state, bool frameLevel) {
    TfrLibrary& frame = Frame();
    int reference = 0;
    for (auto _ : state) {
        const TCompound* compound = &frame.Lib()[reference];
        if (frameLevel) {
            Host().MatchCompound(compound, false);
            RepaintNow(frame);
        } else {
            pw::Match(frame.Lib(), compound, false);
        }
        reference = (reference + 7919) % frame.Lib().Count();
    }
}
BENCHMARK_CAPTURE(BM_MatchAll, Core, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MatchAll, Frame, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writes the library in a child process, so that this process's heap holds only what it opens.
void Synthesise(const TSynthOptions& options) {
    const pid_t child = ::fork();
    if (child == 0) {
        const auto lib = MakeSyntheticLib(options);
        WritePbmLibrary(LibraryPath(), *lib);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "could not synthesise the library\n");
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    char pattern[] = "/tmp/peakwright-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string root = pattern;
    LibraryPath() = root + "/NIST.L";
    const TSynthOptions options{EnvNumber("PW_BENCH_ENTRIES", 350000), EnvNumber("PW_BENCH_PEAKS", 150), 1};
    Synthesise(options);
    std::fprintf(stderr, "library: %d entries, %d peaks in %s\n", options.Entries, options.Peaks,
                 LibraryPath().c_str());
    int result = 0;
    {
        QApplication application(argc, argv);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        Host().Frames.clear();
    }
    std::filesystem::remove_all(root);
    return result;
}
