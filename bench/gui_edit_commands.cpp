// The edit and compound commands on a library of NIST size (350,000 entries of about 150 peaks) in the
// real frame, offscreen, the view's own work included. Targets: pasting a block of 10,000 x 5 cells
// 0.3 s; a Find over every cell 0.5 s; a Replace of 50,000 cells 0.5 s; deleting 100,000 selected
// compounds 0.2 s; duplicating 10,000 compounds 0.2 s.
//
// Environment: PW_BENCH_ENTRIES (default 350000), PW_BENCH_PEAKS (default 150).

#include "BenchSupport.h"
#include "GuiBenchSupport.h"

#include "app/commands/ClipboardCommands.h"
#include "app/commands/CompoundRows.h"
#include "app/commands/FindReplace.h"
#include "app/library/LibraryFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <time.h>

namespace {

using namespace pw;
using namespace pw::app;
using TClock = std::chrono::steady_clock;

std::string LibraryPath() {
    return bench::TempPath("NIST.L");
}

// One frame, no main window: nothing else holds references to compounds.
bench::TBenchHost& Host() {
    static bench::TBenchHost host;
    return host;
}

// The frame every benchmark works on.
TfrLibrary& Frame() {
    return bench::SharedFrame(Host(), LibraryPath());
}

int ColumnOf(const TfrLibrary& frame, TDataField field) {
    for (int i = 0; i < frame.ColCount(); ++i)
        if (frame.ColumnList()[i].DataField == field) return i;
    return -1;
}

// The processor time of this thread: on a machine shared with other work, wall time says little.
double ThreadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The command's work and the view's answer to it (pending events and a repaint of the visible cells),
// in processor seconds; the wall time goes to the counter "wall_ms".
template <class Work> double Timed(benchmark::State& state, TfrLibrary& frame, Work work) {
    const auto start = TClock::now();
    const double cpuStart = ThreadSeconds();
    work();
    QApplication::processEvents();
    frame.Grid().viewport()->repaint();
    const double cpu = ThreadSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(TClock::now() - start).count();
    benchmark::Counter& wallMs = state.counters["wall_ms"];
    wallMs.flags = benchmark::Counter::kAvgIterations;
    wallMs.value += 1000 * wall;
    return cpu;
}

// Blocks of 10,000 rows x 5 columns (Name, Info, Formula, Company, CAS), two that differ, so that every
// paste changes every editable cell.
QString PasteBlock(int variant) {
    QString text;
    for (int row = 0; row < 10000; ++row) {
        if (row > 0) text += QLatin1Char('\n');
        text += QStringLiteral("Name %1-%2\tInfo %1\tC6H6\tco%1\t%2-00-0").arg(row).arg(50 + variant);
    }
    return text;
}

void BM_Paste(benchmark::State& state) {
    TfrLibrary& frame = Frame();
    const QString blocks[] = {PasteBlock(0), PasteBlock(1)};
    const int name = ColumnOf(frame, dfName);
    int variant = 0;
    for (auto _ : state) {
        QApplication::clipboard()->setText(blocks[variant]);
        variant = 1 - variant;
        frame.SetCurrentCell(name, 100000);
        state.SetIterationTime(Timed(state, frame, [&] { PasteCells(frame); }));
    }
}
BENCHMARK(BM_Paste)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

void BM_Find(benchmark::State& state) {
    TfrLibrary& frame = Frame();
    const TSearch search{"benz", true, false};
    int found = 0;
    for (auto _ : state) {
        frame.SetCurrentCell(1, 1);
        state.SetIterationTime(Timed(state, frame, [&] { found = FindInSelection(frame, search).Count; }));
    }
    state.counters["found"] = found;
    state.counters["cells"] = static_cast<double>(frame.Lib().Count()) * frame.ColCount();
}
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// 50,000 names hold the search text; the search covers the Name column of every row. The search, the
// replacement, and the replacement alone.
void BM_Replace(benchmark::State& state) {
    TfrLibrary& frame = Frame();
    TLib& lib = frame.Lib();
    // One name in seven at NIST size.
    const int count = std::min(50000, lib.Count() / 7);
    for (int i = 0; i < count; ++i)
        lib[i * 7].SetName("Qx-" + std::to_string(i));
    frame.CompoundsChanged();
    const int name = ColumnOf(frame, dfName);
    const TSearch forth{"qx-", true, false}, back{"zy-", true, false};
    double replaceOnly = 0;
    int replaced = 0;
    bool forward = true;
    for (auto _ : state) {
        frame.SetSelection({name, 1, name, frame.RowCount() - 1}, {name, 1});
        const TSearch& search = forward ? forth : back;
        const std::string replacement = forward ? "Zy-" : "Qx-";
        forward = !forward;
        state.SetIterationTime(Timed(state, frame, [&] {
            const TFindResult found = FindInSelection(frame, search);
            const auto start = TClock::now();
            replaced = ReplaceInSelection(frame, found, search, replacement);
            replaceOnly += std::chrono::duration<double>(TClock::now() - start).count();
        }));
    }
    state.counters["replaced"] = replaced;
    state.counters["replace_only_ms"] = 1000 * replaceOnly / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Replace)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

// 100,000 selected compounds out of the middle; copies go back in unmeasured.
void BM_DeleteCompounds(benchmark::State& state) {
    TfrLibrary& frame = Frame();
    // Two compounds in seven at NIST size.
    const int kCount = std::min(100000, frame.Lib().Count() * 2 / 7);
    for (auto _ : state) {
        const int top = frame.RowCount() / 2 - kCount / 2;
        std::vector<std::unique_ptr<TCompound>> copies;
        for (int row = top; row < top + kCount; ++row)
            copies.push_back(frame.GridRowToCompound(row)->Clone());
        frame.SetSelection({0, top, frame.ColCount() - 1, top + kCount - 1}, {0, top});
        state.SetIterationTime(Timed(state, frame, [&] { DeleteCompounds(frame); }));
        frame.InsertCompounds(top - 1, std::move(copies));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_DeleteCompounds)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_Duplicate(benchmark::State& state) {
    TfrLibrary& frame = Frame();
    const int kCount = std::min(10000, frame.Lib().Count() / 35);
    for (auto _ : state) {
        const int top = frame.RowCount() / 3;
        frame.SetSelection({0, top, frame.ColCount() - 1, top + kCount - 1}, {0, top});
        state.SetIterationTime(Timed(state, frame, [&] { DuplicateCompounds(frame); }));
    }
    state.counters["entries_after"] = frame.Lib().Count();
}
BENCHMARK(BM_Duplicate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // Written in a child process, so that this process's heap holds only what it opens.
    bench::SynthesiseLibraryFromEnv(LibraryPath());
    return bench::RunGuiBenchmarks(argc, argv);
}
