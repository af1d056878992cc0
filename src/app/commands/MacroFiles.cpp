#include "app/commands/MacroFiles.h"

#include "app/services/QtText.h"
#include "app/services/SettingsStore.h"
#include "app/window/EditorShell.h"
#include "bridge/MacroFile.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

namespace pw::app {

std::string MacroFilePath(TEditorShell& shell, const std::string& fileName) {
    const std::string exePath = shell.DataAnalysis().ExePath;
    // The executables' folder ends with its delimiter: the name is appended as it is.
    const std::string inExePath = exePath + fileName;
    if (!exePath.empty() && DirectoryExists(FolderPart(inExePath))) return inExePath;
    return JoinPath(PathFromQt(shell.Settings().Folder()), fileName);
}

void WriteMacro(TEditorShell& shell, const std::string& fileName, const TMacroLines& lines) {
    WriteMacroFile(MacroFilePath(shell, fileName), lines);
}

} // namespace pw::app
