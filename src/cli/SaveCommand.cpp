#include "cli/CliCommand.h"
#include "cli/CliLibrary.h"
#include "model/LibFolder.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace pw::cli {

namespace {

// Opens, locks the target as the editor does before a save, saves with the chosen save and, like closing
// the library, releases the lock again unless asked to keep it.
int RunSave(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"keep-lock"});
    const std::string mode = parsed.Value("mode", "auto");
    if (parsed.Positional().size() != 2 ||
        (mode != "auto" && mode != "full" && mode != "header" && mode != "noprocess"))
        throw PwError("usage: peakwright-cli save LIB.L OUT.L [--mode full|header|noprocess] [--keep-lock]");
    const std::string& source = parsed.Positional()[0];
    const std::string& target = parsed.Positional()[1];
    const PauseFn pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };

    TLib::RecoverInterruptedSave(source, pause);
    auto lib = OpenCliLibrary(source, mode == "header");
    lib->Host.Pause = pause;
    const std::string me = lib->Host.UserName;
    if (DirectoryExists(target) && !MayWriteAsLibrary(target))
        throw FileError(target, "this folder holds no library; a save would delete what it holds");
    const bool wasLocked = !TLib::LockedBy(target).empty();
    if (!TLib::TakeLock(target, me))
        throw PwError(target + ": Aborted! Library locked by " + TLib::LockedBy(target));

    std::string used = mode;
    try {
        if (mode == "header") {
            lib->SaveAsHeaderOnly(target);
        } else if (mode == "full" || (mode == "auto" && lib->ProcessRequired)) {
            lib->SaveAs(target);
            used = "full";
        } else {
            lib->SaveAsWithoutProcessRequired(target);
            used = "noprocess";
        }
    } catch (...) {
        // The lock this command took on the target goes again with the failed save.
        if (!wasLocked) TLib::ClearLock(target);
        throw;
    }
    if (!parsed.Has("keep-lock") && TLib::LockedByMeOrNone(target, me)) TLib::ClearLock(target);
    std::printf("Saved %d entries to %s (%s)\n", lib->Count(), lib->LibraryPath.c_str(), used.c_str());
    return 0;
}

const CliRegistration registration({"save",
                                    "save LIB.L OUT.L [--mode full|header|noprocess] [--keep-lock]  load and "
                                    "save a library (default: the save the editor would choose)",
                                    RunSave});

} // namespace

} // namespace pw::cli
