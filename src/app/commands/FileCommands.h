#pragma once

#include "app/commands/CommandGroups.h"
#include "app/window/EditorShell.h"

#include <string>

namespace pw::app {

class TfrLibrary;
class TPrompts;

// The library file commands: open, new library, save as, close, reload, lock and clear the lock, and
// copying compounds into a new or another open library. They also serve the window's closing sequence
// and the grid context menu's "Copy to library" items (TLibraryFileOps).
class TFileCommands : public TCommandGroup, public TLibraryFileOps {
public:
    explicit TFileCommands(TEditorShell& shell);
    ~TFileCommands() override;

    // The Save As sequence on the active library: the folder dialog with its checks and questions,
    // the save, and the sorter run for a library that needs processing. True when the library was
    // written. A failing write ends in the error box; the library stays as it was, modified.
    bool SaveActiveLibraryAs(bool AskReload) override;
    // Saves the active library to Path without a dialog or question, when Path names a library folder;
    // true when it was written (false also when another user's lock refused the save).
    bool SaveActiveLibraryTo(const std::string& Path);
    // "Reload library?": true for Yes.
    bool AskReload(const std::string& Path) override;
    // Appends copies of the compounds of source's selected rows to target, numbered after its last
    // entry; target then needs processing.
    void CopySelectedCompounds(TfrLibrary& source, TfrLibrary& target) override;

    void ActionLibraryOpenExecute();
    // The new frame, active in its own tab.
    TfrLibrary& ActionNewLibraryExecute();
    void ActionLibraryCloseExecute();
    void ActionReloadExecute();
    void ActionLockLibraryExecute();
    void ActionClearLibraryLockExecute();
    void ActionCopyToNewLibraryExecute();

private:
    // The checks of a chosen folder before the active library may be written over it; false: the
    // dialog is shown again.
    bool MayWriteTo(TfrLibrary& frame, const std::string& path);
    bool MayOverwriteLibrary(TfrLibrary& frame, const std::string& path);
    bool CondenseFreeToOverwrite(const std::string& path);
    // Runs the watch for libraries changed on disk without losing the library being saved: its tab is
    // made active again. The frame to go on with (the reloaded one when the user reloaded it), or null.
    TfrLibrary* CheckModifiedOnDiskKeeping(TfrLibrary* frame);
    // After a save into another folder: this user's lock on the folder the library was read from goes.
    void LetGoOfFolder(const std::string& readFrom, const std::string& savedTo);
    // After a successful save: the sorter run, the reload question.
    void ProcessSavedLibrary(TfrLibrary& frame, const std::string& path, bool askReload);
    // Asks before a lock held by somebody else is changed; true when the change may go on.
    bool MayChangeLock(const TfrLibrary& frame, const QString& question);
    int PageOf(const TfrLibrary* frame) const;

    TEditorShell& FShell;
    TPrompts& FPrompts;
};

} // namespace pw::app
