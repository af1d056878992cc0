#pragma once

#include "app/commands/CommandGroups.h"
#include "app/commands/LibraryTranslation.h"

#include <string>

namespace pw::app {

class TEditorShell;

// The imports of the Import menu that read a file: an MSP text library and a JCAMP-DX file, each made
// into a new library folder. Neither needs an open library. With a Data Analysis installation, Data
// Analysis translates the files; without one the editor reads them itself.
class TImportCommands : public TCommandGroup {
public:
    explicit TImportCommands(TEditorShell& shell);

    // For Data Analysis, the MSP file is written as the intermediate JCAMP-DX file "~PW.hpj" in the
    // user's temporary folder, which Data Analysis then translates.
    void ImportMsp(const std::string& mspFile);
    void ImportJCamp(const std::string& jcampFile);
    // The intermediate file of the MSP import.
    static std::string IntermediateFile();

private:
    bool UseNativeImport() const;
    void ImportLibraryFromMsp();
    void ImportLibraryFromJCAMP();

    TEditorShell& FShell;
    TLibraryTranslation FTranslation;
};

} // namespace pw::app
