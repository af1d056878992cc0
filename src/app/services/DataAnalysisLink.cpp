/*
 * Carries out the editor's calls to outside instrument programs by building command lines and
 * running them to completion through the process runner. Run splits a line into program and
 * arguments and starts it in the program folder. A run counts as success only on exit code 0. The
 * library sorter run is bracketed by pauses through the injected pause function. The window
 * look-up used by SendMacro always reports none found.
 */
#include "app/services/DataAnalysisLink.h"

#include "app/services/Keyboard.h"
#include "app/services/ProcessRunner.h"
#include "app/services/QtText.h"
#include "bridge/CommandLine.h"

namespace pw::app {

namespace {

// Five pauses of 100 ms each: half a second before and again after the sorter runs.
constexpr int kSorterPauses = 5;
constexpr int kSorterPauseMs = 100;

} // namespace

TDataAnalysisLink::TDataAnalysisLink(const TDataAnalysisSetup& setup, std::string programFolder,
                                     TProcessRunner& runner, const TKeyboard& keyboard,
                                     std::function<void(int)> pause)
    : FSetup(setup), FProgramFolder(std::move(programFolder)), FRunner(runner), FKeyboard(keyboard),
      FPause(std::move(pause)) {}

std::string TDataAnalysisLink::MacroCommandLine(const std::string& MacroFileName) const {
    // ExePath is joined to the program name as it stands, with no separator added between them.
    return FSetup.ExePath + "msda.exe" + " 1,," + MacroFileName;
}

std::string TDataAnalysisLink::SorterCommandLine(const std::string& LibraryPath) {
    return "pbmdbsort.exe \"" + LibraryPath + "\"";
}

bool TDataAnalysisLink::Run(const std::string& commandLine) {
    const std::vector<std::string> parts = SplitCommandLine(commandLine);
    // An empty command line starts nothing and reports failure.
    if (parts.empty()) return false;
    TProcessStart start;
    start.Program = PathToQt(parts.front());
    for (size_t i = 1; i < parts.size(); ++i)
        start.Arguments << PathToQt(parts[i]);
    start.WorkingFolder = PathToQt(FProgramFolder);
    const std::optional<int> exitCode = FRunner.RunAndWait(start);
    // A program that failed to start or ended abnormally yields no exit code and so counts as
    // failure.
    return exitCode && *exitCode == 0;
}

bool TDataAnalysisLink::RunMacro(const std::string& MacroFileName) {
    return Run(MacroCommandLine(MacroFileName));
}

bool TDataAnalysisLink::FindDataAnalysisWindow() {
    return false;
}

bool TDataAnalysisLink::SendMacro(const std::string&) {
    FindDataAnalysisWindow();
    return FindDataAnalysisWindow();
}

bool TDataAnalysisLink::RunLibrarySorter(const std::string& LibraryPath) {
    for (int i = 0; i < kSorterPauses; ++i)
        FPause(kSorterPauseMs);
    const bool result = Run(SorterCommandLine(LibraryPath));
    for (int i = 0; i < kSorterPauses; ++i)
        FPause(kSorterPauseMs);
    return result;
}

bool TDataAnalysisLink::ShiftKeyDown() const {
    return FKeyboard.ShiftDown();
}

} // namespace pw::app
