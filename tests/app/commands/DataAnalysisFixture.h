#pragma once

#include "app/support/MainWindowFixture.h"

#include <string>

namespace pw::app::test {

// A main window that found a Data Analysis installation whose "msda.exe" and the library sorter
// "pbmdbsort.exe" (in the program folder) are stand-ins recording their working folder and arguments.
// When a macro file asks for a JCAMP-DX translation, the stand-in Data Analysis copies the library
// `Prepared` into the target folder and keeps the file it was to translate there as "translated.hpj".
class DataAnalysisFixture : public MainWindowFixture {
protected:
    DataAnalysisFixture();

    // Starts the window and runs its start-up step, which finds the installation.
    TfmMain& StartWithDataAnalysis();
    std::string ExePath() const { return Dir / "MSDCHEM/MSEXE/"; }
    // The macro file as written.
    std::string MacroText(const std::string& name = "LIB_EDIT.MAC") const;
    // What the stand-ins recorded; empty when they never ran.
    std::string MsdaLog() const;
    std::string SorterLog() const;
    // The log lines of one run in `folder` with these arguments.
    static std::string Run(const std::string& folder, const std::string& arguments);

    const std::string Prepared = Dir / "prepared/Translated.L";
};

} // namespace pw::app::test
