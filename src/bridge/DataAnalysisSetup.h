#pragma once

#include <string>

namespace pw {

// Where the instrument's Data Analysis program was found at start-up, and the names of the macro files
// the editor writes for it.
struct TDataAnalysisSetup {
    bool MsdaExeExists = false;
    // Folder of the Data Analysis executables, ending in a delimiter when the INI value did.
    std::string ExePath;
    // The installation folder as read from the INI file.
    std::string PcsPath;
    std::string MacroFile = "LIB_EDIT.MAC";
    std::string Macro2File = "LIB_EDIT2.MAC";
};

// Reads "msdchem.ini" (and "win.ini" when the first gives no existing folder) from `iniFolder`: the
// installation folder from "[PCS] Path", the executables' folder from "[PCS,1] _EXEPATH$" or else the
// installation folder followed by "MSEXE", and whether "msda.exe" lies there. Missing files, sections
// and keys give empty values.
TDataAnalysisSetup FindDataAnalysis(const std::string& iniFolder);

} // namespace pw
