// Saving the frame's library under the shared-library lock.

#include "app/library/FrameBusy.h"
#include "app/library/FrameHost.h"
#include "app/library/LibraryFrame.h"
#include "app/services/Prompts.h"
#include "model/LibFolder.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"

namespace pw::app {

bool TfrLibrary::SaveAs(const std::string& Path) {
    TFrameBusy busy(FHost);
    const std::string& user = FHost.UserName();
    // A folder that may hold somebody's other files is never locked or written over.
    if (DirectoryExists(Path) && !MayWriteAsLibrary(Path))
        throw PwError(Path +
                      ": this folder is no library folder and holds other files; the library was not saved");
    const bool lockedBefore = TLib::LockedBy(Path) == user;
    // Taking the lock and checking it in one step: of two users saving to a free folder, one wins.
    if (!TLib::TakeLock(Path, user)) {
        const std::string holder = TLib::LockedBy(Path);
        busy.Release();
        FHost.Prompts().Ask(TPromptKind::Warning,
                            QStringLiteral("Aborted! Library locked by ") + QString::fromStdString(holder),
                            TPromptButton::Close);
        return false;
    }
    try {
        if (FLib->HeaderOnly) FLib->SaveAsHeaderOnly(Path);
        // A library that was never read from a folder has no files to carry over: it is written completely.
        else if (FProcessRequired || !FLib->msC)
            FLib->SaveAs(Path);
        else
            FLib->SaveAsWithoutProcessRequired(Path);
    } catch (...) {
        // A lock taken only for this save would tell other users the folder is in use.
        if (!lockedBefore && TLib::LockedBy(Path) == user) TLib::ClearLock(Path);
        throw;
    }
    FLib->LockBy(user);
    busy.Release();
    SetModified(false);
    return true;
}

} // namespace pw::app
