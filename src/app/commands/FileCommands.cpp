/*
 * Handles the file commands on library tabs: open, new, save as, close, reload, lock, clear lock
 * and copying the selected compounds to a new library. The object registers itself as the shell's
 * file operations while it lives. Opening loops on the folder dialog until a library folder that
 * is not yet open is chosen. Reloading replaces the tab with a frame read again from the same path
 * at the same index. Locking commands ask first only when another user holds the lock.
 */
#include "app/commands/FileCommands.h"

#include "app/actions/ActionRegistry.h"
#include "app/commands/CommandScopes.h"
#include "app/library/LibraryFrame.h"
#include "app/services/Prompts.h"
#include "app/services/QtText.h"
#include "model/Lib.h"
#include "platform/PathText.h"

#include <memory>
#include <vector>

namespace pw::app {

namespace {

// Shown when the chosen folder is not a library folder, after which the folder dialog opens again.
const QString kNotALibrary = QStringLiteral("Select a valid Agilent MSD ChemStation spectra library");

// A tab's caption is the library's name without its extension.
QString Caption(const std::string& path) {
    return PathToQt(NameWithoutExtension(path));
}

} // namespace

TFileCommands::TFileCommands(TEditorShell& shell) : FShell(shell), FPrompts(shell.Prompts()) {
    TActionRegistry& actions = shell.Actions();
    actions.SetHandler(TActionId::LibraryOpen, [this] { ActionLibraryOpenExecute(); });
    actions.SetHandler(TActionId::NewLibrary, [this] { ActionNewLibraryExecute(); });
    actions.SetHandler(TActionId::LibrarySaveAs, [this] { SaveActiveLibraryAs(true); });
    actions.SetHandler(TActionId::LibraryClose, [this] { ActionLibraryCloseExecute(); });
    actions.SetHandler(TActionId::Reload, [this] { ActionReloadExecute(); });
    actions.SetHandler(TActionId::LockLibrary, [this] { ActionLockLibraryExecute(); });
    actions.SetHandler(TActionId::ClearLibraryLock, [this] { ActionClearLibraryLockExecute(); });
    actions.SetHandler(TActionId::CopyToNewLibrary, [this] { ActionCopyToNewLibraryExecute(); });
    shell.SetFileOps(this);
}

TFileCommands::~TFileCommands() {
    // The registration is cleared only while it is still this object's.
    if (FShell.FileOps() == this) FShell.SetFileOps(nullptr);
}

// A null frame never matches; -1 when no page holds the frame.
int TFileCommands::PageOf(const TfrLibrary* frame) const {
    for (int i = 0; i < FShell.PageCount(); ++i)
        if (frame && FShell.FrameOfPage(i) == frame) return i;
    return -1;
}

void TFileCommands::ActionLibraryOpenExecute() {
    TLibraryFolderRequest request{QStringLiteral("Open Library"), PathToQt(FShell.LibraryPath()),
                                  std::nullopt};
    std::string folder;
    // The dialog repeats until a library folder that is not open yet is chosen; cancelling ends
    // the command.
    for (;;) {
        const std::optional<QString> chosen = FPrompts.ChooseLibraryFolder(request);
        if (!chosen) return;
        // Shown again, the dialog stays where the user left it.
        request.Directory.clear();
        folder = PathFromQt(*chosen);
        if (!IsLibraryFolder(folder)) {
            FPrompts.Message(kNotALibrary);
            continue;
        }
        if (!FShell.IsLibraryOpen(folder, false)) break;
    }
    // The recent list and the library path change only after the tab opened; the library path
    // becomes the folder that holds the library folder.
    if (!FShell.OpenLibraryTab(folder)) return;
    FShell.AddRecentLibrary(folder);
    FShell.SetLibraryPath(FolderPart(folder));
}

TfrLibrary& TFileCommands::ActionNewLibraryExecute() {
    auto frame = std::make_unique<TfrLibrary>(FShell.FrameHost());
    // The name comes from the shell's counter, e.g. 3 gives "Library3"; it has no folder part, so
    // reload skips it and export proposes the library folder.
    const std::string name = "Library" + std::to_string(FShell.NextNewLibraryNumber());
    frame->Lib().LibraryPath = name;
    return *FShell.AddLibraryTab(std::move(frame), PathToQt(name));
}

void TFileCommands::ActionLibraryCloseExecute() {
    // The status bar is refreshed when the scope ends, after the close.
    TStatusRefresh refresh(FShell);
    FShell.CloseActiveLibrary();
}

void TFileCommands::ActionReloadExecute() {
    TfrLibrary* frame = FShell.GetActiveFrame();
    // A new library has no folder to be read again.
    if (!frame || !HasFolderPart(frame->GetPath())) return;
    // Unsaved changes are dropped only after OK; any other answer keeps the library.
    if (frame->Modified() &&
        FPrompts.Ask(TPromptKind::Confirmation, QStringLiteral("Modifications will be lost"),
                     TPromptButton::Ok | TPromptButton::Cancel) != TPromptAnswer::Ok)
        return;
    TStatusRefresh refresh(FShell);
    const int index = FShell.ActivePageIndex();
    // The path is copied before the tab is freed, and the fresh frame goes in at the same index so
    // the tab keeps its place.
    const std::string path = frame->GetPath();
    FShell.FreeTab(index);
    auto fresh = std::make_unique<TfrLibrary>(FShell.FrameHost(), path);
    FShell.AddLibraryTab(std::move(fresh), Caption(path), index);
}

bool TFileCommands::MayChangeLock(const TfrLibrary& frame, const QString& question) {
    const std::string holder = frame.Lib().LockedBy();
    // With no lock, or one the current user may hold, nothing is asked; otherwise the question
    // reads "Locked by" the holder followed by the given text.
    if (holder.empty() || TLib::LockedByMeOrNone(frame.GetPath(), FShell.UserName())) return true;
    return FPrompts.ConfirmYesNo(QStringLiteral("Locked by ") + QString::fromStdString(holder) + question);
}

void TFileCommands::ActionLockLibraryExecute() {
    TStatusRefresh refresh(FShell);
    TfrLibrary* frame = FShell.GetActiveFrame();
    if (!frame || !MayChangeLock(*frame, QStringLiteral(". Override lock?"))) return;
    frame->Lib().LockBy(FShell.UserName());
}

void TFileCommands::ActionClearLibraryLockExecute() {
    TStatusRefresh refresh(FShell);
    TfrLibrary* frame = FShell.GetActiveFrame();
    if (!frame || !MayChangeLock(*frame, QStringLiteral(". Clear lock?"))) return;
    frame->Lib().ClearLock();
}

void TFileCommands::CopySelectedCompounds(TfrLibrary& source, TfrLibrary& target) {
    const TGridRect rows = source.Selection().Ordered();
    std::vector<std::unique_ptr<TCompound>> copies;
    // Rows without a compound, such as the header, are skipped.
    for (int row = rows.Top; row <= rows.Bottom; ++row) {
        const TCompound* compound = source.GridRowToCompound(row);
        if (!compound) continue;
        copies.push_back(compound->Clone());
        // The numbering continues the target's: with 4 compounds there, the third copy gets Index
        // 7.
        copies.back()->Index = target.Lib().Count() + static_cast<int>(copies.size());
    }
    // The copies are appended after the target's last compound.
    target.InsertCompounds(target.Lib().Count(), std::move(copies));
    target.Repaint();
    target.SetProcessRequired(true);
}

void TFileCommands::ActionCopyToNewLibraryExecute() {
    TfrLibrary* source = FShell.GetActiveFrame();
    if (!source) return;
    // The new library is created even when no selected row has a compound.
    CopySelectedCompounds(*source, ActionNewLibraryExecute());
}

} // namespace pw::app
