// The edit and compound commands on a library of NIST size (350,000 entries of about 150 peaks) in the
// real frame, offscreen, the view's own work included. Targets: pasting a block of 10,000 x 5 cells
// 0.3 s; a Find over every cell 0.5 s; a Replace of 50,000 cells 0.5 s; deleting 100,000 selected
// compounds 0.2 s; duplicating 10,000 compounds 0.2 s.
//
// Environment: PW_BENCH_ENTRIES (default 350000), PW_BENCH_PEAKS (default 150).

#include "app/commands/ClipboardCommands.h"
#include "app/commands/CompoundRows.h"
#include "app/commands/FindReplace.h"
#include "app/library/CompoundSet.h"
#include "app/library/FrameHost.h"
#include "app/library/LibraryFrame.h"
#include "app/services/Prompts.h"
#include "formats/PbmWriter.h"
#include "model/Synthetic.h"

#include <QApplication>
#include <QClipboard>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

using namespace pw;
using namespace pw::app;
using TClock = std::chrono::steady_clock;

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::string& LibraryPath() {
    static std::string path;
    return path;
}

// Nobody answers: a command measured here that asks a question has gone wrong.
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

// One frame, no main window: nothing else holds references to compounds.
class TBenchHost : public TFrameHost {
public:
    void UpdateStatusBar() override {}
    void GridBroadcastColumns(TfrLibrary&) override {}
    void SortByField(TDataField, bool) override {}
    void MatchCompound(const TCompound*, bool) override {}
    void SetCompound2(const TCompound&, bool) override {}
    void ExecuteAction(TActionId) override {}
    void ForgetCompounds(const TCompoundSet&) override {}
    const std::string& UserName() const override { return FUser; }
    void SetDiskWatchEnabled(bool) override {}
    TLibHost LibHost() override { return TLibHost{{}, {}, {}, FUser}; }
    TPrompts& Prompts() override { return FPrompts; }
    bool ShiftKeyDown() const override { return false; }
    bool ControlKeyDown() const override { return false; }

private:
    std::string FUser = "bench@host";
    TSilentPrompts FPrompts;
};

TBenchHost& Host() {
    static TBenchHost host;
    return host;
}

// The frame every benchmark works on, shown at 1280 x 800; it goes before the application does.
std::unique_ptr<TfrLibrary>& FrameHolder() {
    static std::unique_ptr<TfrLibrary> frame;
    return frame;
}

TfrLibrary& Frame() {
    std::unique_ptr<TfrLibrary>& frame = FrameHolder();
    if (!frame) {
        frame = std::make_unique<TfrLibrary>(Host(), LibraryPath());
        frame->resize(1280, 800);
        frame->show();
        QApplication::processEvents();
    }
    return *frame;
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
    {
        QApplication application(argc, argv);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        FrameHolder().reset();
    }
    std::filesystem::remove_all(root);
    return 0;
}
