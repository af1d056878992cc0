#pragma once

#include "bridge/DataAnalysisSetup.h"

#include <functional>
#include <string>

namespace pw::app {

class TKeyboard;
class TProcessRunner;

// How the editor gets work done by the instrument's Data Analysis program and the library sorter:
// a macro run in a new Data Analysis process, a macro handed to a running Data Analysis, and a sorter
// run on a library folder. Each waits until the work is over.
//
// Handing a macro to a running Data Analysis needs a conversation channel this platform does not
// have, so SendMacro always reports that no Data Analysis window was found; the macro file is still
// written by its caller.
class TDataAnalysisLink {
public:
    TDataAnalysisLink(const TDataAnalysisSetup& setup, std::string programFolder, TProcessRunner& runner,
                      const TKeyboard& keyboard, std::function<void(int)> pause);

    // True when the process started and ended with exit code 0.
    bool RunMacro(const std::string& MacroFileName);
    bool SendMacro(const std::string& MacroFileName);
    bool RunLibrarySorter(const std::string& LibraryPath);
    // Whether a Data Analysis main window was found (and brought to the front).
    bool FindDataAnalysisWindow();
    bool ShiftKeyDown() const;

    // The command lines as the link starts them.
    std::string MacroCommandLine(const std::string& MacroFileName) const;
    static std::string SorterCommandLine(const std::string& LibraryPath);

private:
    bool Run(const std::string& commandLine);

    const TDataAnalysisSetup& FSetup;
    std::string FProgramFolder;
    TProcessRunner& FRunner;
    const TKeyboard& FKeyboard;
    std::function<void(int)> FPause;
};

} // namespace pw::app
