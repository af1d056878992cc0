// Saving the frame's library under the shared-library lock.

#include "app/library/FrameBusy.h"
#include "app/library/FrameHost.h"
#include "app/library/LibraryFrame.h"
#include "app/services/Prompts.h"

namespace pw::app {

bool TfrLibrary::SaveAs(const std::string& Path) {
    TFrameBusy busy(FHost);
    const std::string& user = FHost.UserName();
    // Taking the lock and checking it in one step: of two users saving to a free folder, one wins.
    if (!TLib::TakeLock(Path, user)) {
        const std::string holder = TLib::LockedBy(Path);
        busy.Release();
        FHost.Prompts().Ask(TPromptKind::Warning,
                            QStringLiteral("Aborted! Library locked by ") + QString::fromStdString(holder),
                            TPromptButton::Close);
        return false;
    }
    if (FLib->HeaderOnly)
        FLib->SaveAsHeaderOnly(Path);
    // A library that was never read from a folder has no files to carry over: it is written completely.
    else if (FProcessRequired || !FLib->msC)
        FLib->SaveAs(Path);
    else
        FLib->SaveAsWithoutProcessRequired(Path);
    FLib->LockBy(user);
    busy.Release();
    SetModified(false);
    return true;
}

} // namespace pw::app
