#include "bridge/DataAnalysisSetup.h"

#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/PathText.h"

namespace pw {

TDataAnalysisSetup FindDataAnalysis(const std::string& iniFolder) {
    TDataAnalysisSetup setup;
    std::string iniFile = JoinPath(iniFolder, "msdchem.ini");
    setup.PcsPath = ReadIniString(iniFile, "PCS", "Path");
    if (!DirectoryExists(setup.PcsPath)) {
        iniFile = JoinPath(iniFolder, "win.ini");
        setup.PcsPath = ReadIniString(iniFile, "PCS", "Path");
    }
    setup.ExePath = ReadIniString(iniFile, "PCS,1", "_EXEPATH$");
    if (setup.ExePath.size() < 2)
        setup.ExePath = WithTrailingDelimiter(setup.PcsPath) + "MSEXE" + kPathDelimiter;
    // The INI value is expected to end with its delimiter: no separator is inserted.
    setup.MsdaExeExists = FileExists(setup.ExePath + "msda.exe");
    return setup;
}

} // namespace pw
