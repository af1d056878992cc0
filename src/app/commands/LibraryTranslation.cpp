#include "app/commands/LibraryTranslation.h"

#include "app/commands/MacroFiles.h"
#include "app/library/LibraryFrame.h"
#include "app/services/DataAnalysisLink.h"
#include "app/services/Prompts.h"
#include "app/services/QtText.h"
#include "app/window/EditorShell.h"
#include "bridge/MacroPrograms.h"
#include "platform/Error.h"
#include "platform/FileOps.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

#include <filesystem>

namespace pw::app {

TLibraryTranslation::TLibraryTranslation(TEditorShell& shell) : FShell(shell) {}

void TLibraryTranslation::ImportJCampLibrary(const std::string& TranslateFile,
                                             const std::string& SourceFile) {
    Import(SourceFile, [this, &TranslateFile](const std::string& target) {
        TranslateWithDataAnalysis(TranslateFile, target);
    });
}

void TLibraryTranslation::Import(const std::string& sourceFile, const TTranslateFn& translate) {
    const std::optional<std::string> target = ChooseTarget(sourceFile);
    if (!target || !ClearTarget(*target)) return;
    translate(*target);
    if (!FShell.IsLibraryOpen(*target, false)) FShell.OpenLibraryTab(*target);
}

std::optional<std::string> TLibraryTranslation::ChooseTarget(const std::string& sourceFile) {
    TLibraryFolderRequest request;
    request.Message = QStringLiteral("Save Library");
    request.Directory = PathToQt(FShell.LibraryPath());
    request.LibraryFolderName = PathToQt(NameWithoutExtension(sourceFile));
    const std::optional<QString> chosen = FShell.Prompts().ChooseLibraryFolder(request);
    if (!chosen) return std::nullopt;
    const std::string target = PathFromQt(*chosen);
    FShell.SetLibraryPath(FolderPart(target));
    return target;
}

bool TLibraryTranslation::ClearTarget(const std::string& target) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(target, error))) return true;
    // The one place the editor deletes a whole folder on the user's say-so: only ever a library.
    if (!IsLibraryFolder(target))
        throw PwError("Import library exists, but " + target +
                      " is not a library folder (a \".L\" folder holding ROOT); it was not replaced.");
    if (FShell.Prompts().Ask(TPromptKind::Confirmation,
                             QStringLiteral("Import library exists, overwrite?\n") + PathToQt(target),
                             TPromptButton::Ok | TPromptButton::Cancel) != TPromptAnswer::Ok)
        return false;
    for (int i = 0; i < FShell.PageCount(); ++i) {
        const TfrLibrary* frame = FShell.FrameOfPage(i);
        if (!frame || !SameTextIgnoringCase(frame->GetPath(), target)) continue;
        if (frame->Modified() &&
            FShell.Prompts().Ask(TPromptKind::Confirmation, QStringLiteral("Modification will be lost?"),
                                 TPromptButton::Ok | TPromptButton::Cancel) != TPromptAnswer::Ok)
            return false;
        FShell.FreeTab(i);
        break;
    }
    DeleteFolderWithRetries(target, FShell.LibHost().Pause);
    return true;
}

void TLibraryTranslation::TranslateWithDataAnalysis(const std::string& translateFile,
                                                    const std::string& target) {
    const TDataAnalysisSetup& setup = FShell.DataAnalysis();
    WriteMacro(FShell, setup.MacroFile, MacroJCamp(translateFile, target, setup.Macro2File));
    WriteMacro(FShell, setup.Macro2File, MacroDone());
    FShell.DataAnalysisLink().RunMacro(setup.MacroFile);
    FShell.DataAnalysisLink().RunLibrarySorter(target);
}

} // namespace pw::app
