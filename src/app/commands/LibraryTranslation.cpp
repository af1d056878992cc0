/*
 * Turns an import file into a library folder and opens it in a tab. Import runs a fixed order:
 * ChooseTarget asks for the folder and stores its parent as the shell's library path, ClearTarget
 * confirms and frees an existing library there, the translate function fills the folder, and the
 * result is opened unless a tab already holds it, with any note shown last. The Data Analysis
 * route writes two macro files, runs the first and then the library sorter; the native route calls
 * the library import and turns its summary into the note.
 */
#include "app/commands/LibraryTranslation.h"

#include "app/commands/MacroFiles.h"
#include "app/library/LibraryFrame.h"
#include "app/services/DataAnalysisLink.h"
#include "app/services/Prompts.h"
#include "app/services/QtText.h"
#include "app/window/EditorShell.h"
#include "bridge/MacroPrograms.h"
#include "exchange/LibraryImport.h"
#include "model/Lib.h"
#include "platform/Error.h"
#include "platform/FileOps.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

#include <algorithm>
#include <filesystem>

namespace pw::app {

TLibraryTranslation::TLibraryTranslation(TEditorShell& shell) : FShell(shell) {}

void TLibraryTranslation::ImportJCampLibrary(const std::string& TranslateFile,
                                             const std::string& SourceFile) {
    // The old folder is deleted before Data Analysis writes; this route never returns a note.
    Import(SourceFile, TTarget::Deleted, [this, &TranslateFile](const std::string& target) {
        TranslateWithDataAnalysis(TranslateFile, target);
        return QString();
    });
}

void TLibraryTranslation::ImportNatively(const std::string& sourceFile) {
    // The old folder is not deleted here; the native import is given the target as it stands.
    Import(sourceFile, TTarget::Replaced,
           [this, &sourceFile](const std::string& target) { return TranslateNatively(sourceFile, target); });
}

void TLibraryTranslation::Import(const std::string& sourceFile, TTarget treatment,
                                 const TTranslateFn& translate) {
    const std::optional<std::string> target = ChooseTarget(sourceFile);
    // A cancelled dialog or a kept old library ends the import with nothing written; errors thrown
    // by ClearTarget reach the caller.
    if (!target || !ClearTarget(*target, treatment)) return;
    const QString note = translate(*target);
    // Opened only when no tab already holds the target; the note follows the opening.
    if (!FShell.IsLibraryOpen(*target, false)) FShell.OpenLibraryTab(*target);
    if (!note.isEmpty()) FShell.Prompts().Information(note);
}

std::optional<std::string> TLibraryTranslation::ChooseTarget(const std::string& sourceFile) {
    TLibraryFolderRequest request;
    request.Message = QStringLiteral("Save Library");
    request.Directory = PathToQt(FShell.LibraryPath());
    // The proposed folder name is the source file's name without its extension.
    request.LibraryFolderName = PathToQt(NameWithoutExtension(sourceFile));
    const std::optional<QString> chosen = FShell.Prompts().ChooseLibraryFolder(request);
    if (!chosen) return std::nullopt;
    const std::string target = PathFromQt(*chosen);
    // The chosen folder's parent becomes the default folder for later library dialogs.
    FShell.SetLibraryPath(FolderPart(target));
    return target;
}

bool TLibraryTranslation::ClearTarget(const std::string& target, TTarget treatment) {
    std::error_code error;
    // A missing target needs no clearing; with an error code, symlink_status does not throw, and a
    // status it cannot read counts as missing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(target, error))) return true;
    // The one place the editor deletes a whole folder on the user's say-so: only ever a library.
    if (!IsLibraryFolder(target))
        throw PwError("Import library exists, but " + target +
                      " is not a library folder (a \".L\" folder holding ROOT); it was not replaced.");
    // A library another user holds is in use: neither asked about nor deleted nor replaced.
    if (!TLib::LockedByMeOrNone(target, FShell.UserName()))
        throw PwError("Aborted! Library locked by " + TLib::LockedBy(target));
    // Asked only after both checks passed, so the question is never put for a folder that cannot
    // be replaced.
    if (FShell.Prompts().Ask(TPromptKind::Confirmation,
                             QStringLiteral("Import library exists, overwrite?\n") + PathToQt(target),
                             TPromptButton::Ok | TPromptButton::Cancel) != TPromptAnswer::Ok)
        return false;
    // Closes the first tab whose path equals the target ignoring case; for a modified one a second
    // question comes first, and Cancel keeps the old library.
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
    // Only the Data Analysis route deletes the folder.
    if (treatment == TTarget::Deleted) DeleteFolderWithRetries(target, FShell.LibHost().Pause);
    return true;
}

void TLibraryTranslation::TranslateWithDataAnalysis(const std::string& translateFile,
                                                    const std::string& target) {
    const TDataAnalysisSetup& setup = FShell.DataAnalysis();
    // Both macro files are written before RunMacro starts the first one; MacroJCamp is given the
    // path of the second.
    WriteMacro(FShell, setup.MacroFile, MacroJCamp(translateFile, target, setup.Macro2File));
    WriteMacro(FShell, setup.Macro2File, MacroDone());
    FShell.DataAnalysisLink().RunMacro(setup.MacroFile);
    FShell.DataAnalysisLink().RunLibrarySorter(target);
}

namespace {

// The first entries of a list, a line each, and "..." when there are more.
void AppendEntries(QString& note, const std::string& sourceFile, const std::vector<TImportRefusal>& entries) {
    // At most ten entries are listed; e.g. 12 refusals give ten lines and "...".
    constexpr size_t kListed = 10;
    for (size_t i = 0; i < std::min(entries.size(), kListed); ++i)
        note += QLatin1Char('\n') + QString::fromStdString(ImportRefusalText(sourceFile, entries[i]));
    if (entries.size() > kListed) note += QStringLiteral("\n...");
}

} // namespace

QString TLibraryTranslation::TranslateNatively(const std::string& sourceFile, const std::string& target) {
    const TLibHost host = FShell.LibHost();
    TImportOptions options;
    options.Progress = host.Progress;
    options.Pause = host.Pause;
    options.UserName = FShell.UserName();
    const TImportSummary summary = ImportToLibrary(sourceFile, target, options);
    // An import that wrote entries and neither refused nor shortened any gives no note.
    if (summary.Refused.empty() && summary.Shortened.empty() && summary.Written > 0) return {};

    // With nothing written the refusals still follow, without the "Left out of" heading.
    QString note = summary.Written == 0
                       ? QStringLiteral("No entry of %1 could be imported; no library was written.")
                             .arg(PathToQt(sourceFile))
                       : QStringLiteral("Entries imported: %1.").arg(summary.Written);
    if (summary.Written > 0 && !summary.Refused.empty())
        note += QStringLiteral(" Left out of %1:").arg(PathToQt(sourceFile));
    AppendEntries(note, sourceFile, summary.Refused);
    // Shortened entries get their own heading and list, after the refusals.
    if (!summary.Shortened.empty()) {
        note += QStringLiteral("\nImported with texts cut to what the library keeps:");
        AppendEntries(note, sourceFile, summary.Shortened);
    }
    return note;
}

} // namespace pw::app
