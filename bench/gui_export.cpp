// An export of a NIST-size library (350,000 synthetic entries of about 150 peaks) through the editor's
// export command, offscreen: the window must go on painting and show the progress as it goes. Target:
// no gap of more than 100 ms between two visible progress updates, nor between two turns of the event
// loop. Counters: updates (progress paints of the status panel), max_update_gap_ms, first_turn_ms (until
// the event loop first turns: the selection of every row and the window's first paint with it),
// max_loop_gap_ms (after that, the longest time a 5 ms timer was kept waiting), core_s (the same export
// written by the core alone, without window) and ratio = wall time / core_s.
//
// Environment: PW_BENCH_ENTRIES (default 350000), PW_BENCH_PEAKS (default 150).

#include "BenchSupport.h"
#include "GuiBenchSupport.h"

#include "app/actions/ActionRegistry.h"
#include "app/library/LibraryFrame.h"
#include "app/services/Keyboard.h"
#include "app/services/Prompts.h"
#include "app/services/SettingsStore.h"
#include "app/window/MainWindow.h"
#include "exchange/JCampExport.h"
#include "exchange/MspExport.h"
#include "exchange/XmlExport.h"
#include "model/Synthetic.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using pw::app::TActionId;

// Every file dialog chooses `File`; nothing else is asked.
class TChooseFilePrompts : public pw::app::TPrompts {
public:
    pw::app::TPromptAnswer Ask(pw::app::TPromptKind, const QString& text, pw::app::TPromptButtons) override {
        Shown << text;
        return pw::app::TPromptAnswer::Ok;
    }
    std::optional<QString> ChooseFile(const pw::app::TFileRequest&) override { return File; }
    std::optional<QString> ChooseLibraryFolder(const pw::app::TLibraryFolderRequest&) override { return {}; }
    bool RunDialog(QDialog&) override { return false; }

    QString File;
    QStringList Shown;
};

// Time stamps, in milliseconds, of the events it is installed on.
class TPaintClock : public QObject {
public:
    explicit TPaintClock(const QElapsedTimer& clock) : FClock(clock) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Stamps.push_back(FClock.nsecsElapsed() / 1e6);
        return false;
    }
    std::vector<double> Stamps;

private:
    const QElapsedTimer& FClock;
};

double MaxGap(const std::vector<double>& stamps) {
    double gap = 0;
    for (size_t i = 1; i < stamps.size(); ++i)
        gap = std::max(gap, stamps[i] - stamps[i - 1]);
    return gap;
}

struct TFormat {
    TActionId Action;
    const char* Extension;
    void (*Export)(const pw::TLib&, const std::string&, const pw::TExportOptions&);
};

const TFormat kFormats[] = {
    {TActionId::ExportLibraryToMsp, ".msp", &pw::ExportToMsp},
    {TActionId::ExportLibraryToJCAMP, ".txt", &pw::ExportToJCamp},
    {TActionId::ExportLibraryToMassHunterXml, ".mslibrary.xml", &pw::ExportToXml},
};

void BM_ExportInWindow(benchmark::State& state) {
    const TFormat& format = kFormats[state.range(0)];
    QTemporaryDir folder;
    pw::app::TSettingsStore settings(folder.filePath(QStringLiteral("Peakwright.XML")));
    TChooseFilePrompts prompts;
    prompts.File = folder.filePath(QStringLiteral("export") + QString::fromLatin1(format.Extension));
    pw::app::TKeyboard keyboard;
    pw::app::TfmMain window({prompts, settings, keyboard, folder.path().toStdString()});
    window.show();

    // The synthetic library as a new library in a tab.
    std::unique_ptr<pw::TLib> lib = pw::MakeSyntheticLib(pw::bench::SynthOptionsFromEnv());
    std::vector<std::unique_ptr<pw::TCompound>> compounds;
    compounds.reserve(static_cast<size_t>(lib->Count()));
    while (lib->Count() > 0)
        compounds.push_back(lib->Extract(lib->Count() - 1));
    std::reverse(compounds.begin(), compounds.end());
    auto frame = std::make_unique<pw::app::TfrLibrary>(window);
    frame->Lib().LibraryPath = "Library1";
    frame->InsertCompounds(0, std::move(compounds));
    pw::app::TfrLibrary& shown = *window.AddLibraryTab(std::move(frame), QStringLiteral("Library1"));
    QApplication::processEvents();

    QElapsedTimer clock;
    TPaintClock progress(clock);
    QLabel* panel = window.statusBar()->findChildren<QLabel*>().at(2);
    panel->installEventFilter(&progress);
    std::vector<double> loopTurns;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] { loopTurns.push_back(clock.nsecsElapsed() / 1e6); });
    ticker.start(5);

    for (auto _ : state) {
        progress.Stamps.clear();
        loopTurns.clear();
        clock.start();
        loopTurns.push_back(0);
        window.Actions().Execute(format.Action);
        loopTurns.push_back(clock.nsecsElapsed() / 1e6);
    }
    ticker.stop();
    if (!prompts.Shown.isEmpty()) state.SkipWithError(prompts.Shown.front().toStdString().c_str());

    QElapsedTimer core;
    core.start();
    format.Export(shown.Lib(), folder.filePath(QStringLiteral("core")).toStdString(), {});
    const double coreSeconds = static_cast<double>(core.nsecsElapsed()) / 1e9;
    state.counters["core_s"] = coreSeconds;
    state.counters["ratio"] = loopTurns.back() / 1000 / coreSeconds;
    state.counters["updates"] = static_cast<double>(progress.Stamps.size());
    state.counters["max_update_gap_ms"] = MaxGap(progress.Stamps);
    // The first turn waits for the window's first paint with every row selected, which the grid makes.
    state.counters["first_turn_ms"] = loopTurns.size() > 1 ? loopTurns[1] : 0;
    state.counters["max_loop_gap_ms"] =
        loopTurns.size() > 1 ? MaxGap(std::vector<double>(loopTurns.begin() + 1, loopTurns.end())) : 0;
}
BENCHMARK(BM_ExportInWindow)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return pw::bench::RunGuiBenchmarks(argc, argv);
}
