// The library grid frame over a library of NIST size (350,000 entries of about 150 peaks), offscreen at
// 1280 x 800, beside the core operations it wraps. Targets: a full repaint of the visible grid and a
// page of scrolling 16 ms or less each; a header double-click sort of all libraries 0.4 s and matching
// all 0.3 s or less, repaint included; opening the frame adds 10 % or less to the core's open and its
// widgets 5 % or less to the memory of the loaded library.
//
// Environment: PW_BENCH_ENTRIES (default 350000), PW_BENCH_PEAKS (default 150).

#include "BenchSupport.h"
#include "GuiBenchSupport.h"

#include "app/library/LibraryFrame.h"
#include "grid/Match.h"
#include "grid/SortByField.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <random>

namespace {

using namespace pw;
using namespace pw::app;

std::string LibraryPath() {
    return bench::TempPath("NIST.L");
}

// The main window's part: operations on all open frames.
class TAllFramesHost : public bench::TBenchHost {
public:
    void SortByField(TDataField field, bool desc) override {
        for (TfrLibrary* frame : Frames)
            frame->SortByField(field, desc);
    }
    void MatchCompound(const TCompound* compound, bool useCondense) override {
        for (TfrLibrary* frame : Frames)
            frame->Match(compound, useCondense);
    }

    std::vector<TfrLibrary*> Frames;
};

TAllFramesHost& Host() {
    static TAllFramesHost host;
    return host;
}

size_t HeapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// The frame used by the view benchmarks, shown at 1280 x 800 and painted once.
TfrLibrary& Frame() {
    TfrLibrary& frame = bench::SharedFrame(Host(), LibraryPath());
    if (Host().Frames.empty()) Host().Frames.push_back(&frame);
    return frame;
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

} // namespace

int main(int argc, char** argv) {
    // Written in a child process, so that this process's heap holds only what it opens.
    bench::SynthesiseLibraryFromEnv(LibraryPath());
    return bench::RunGuiBenchmarks(argc, argv, [] { Host().Frames.clear(); });
}
