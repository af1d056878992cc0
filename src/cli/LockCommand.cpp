#include "cli/CliCommand.h"
#include "model/Lib.h"
#include "model/LibFolder.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Identity.h"

#include <cstdio>

namespace pw::cli {

namespace {

std::string LockText(const std::string& path) {
    const std::string holder = TLib::LockedBy(path);
    return holder.empty() ? "[Not locked]" : "Locked by: " + holder;
}

void RequireFolder(const std::string& path) {
    if (!DirectoryExists(path)) throw FileError(path, "no such library folder");
}

// Locks a library for the current user or clears its lock; a lock of somebody else is only overridden
// or cleared with --force, the answer the editor asks for.
int RunLock(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"clear", "force"});
    if (parsed.Positional().size() != 1)
        throw PwError("usage: peakwright-cli lock LIB.L [--clear] [--force]");
    const std::string& path = parsed.Positional()[0];
    RequireFolder(path);
    // Any other folder may hold somebody's files: its files are never marked nor a lock file put in it.
    if (!MayWriteAsLibrary(path))
        throw FileError(path, "this folder holds no library (no ROOT or HEADER.IND)");
    const std::string me = CurrentUserIdentity();
    const bool clear = parsed.Has("clear");
    const std::string holder = TLib::LockedBy(path);
    if (!holder.empty() && !TLib::LockedByMeOrNone(path, me) && !parsed.Has("force")) {
        std::fprintf(stderr, "%s: Locked by %s. %s Give --force to do so.\n", path.c_str(), holder.c_str(),
                     clear ? "Clear lock?" : "Override lock?");
        return 1;
    }
    const bool done = clear ? TLib::ClearLock(path) : TLib::LockBy(path, me);
    std::printf("%s\n", LockText(path).c_str());
    const bool ok = clear ? TLib::LockedBy(path).empty()
                          : TLib::LockedByMeOrNone(path, me) && !TLib::LockedBy(path).empty();
    if (!done || !ok) {
        std::fprintf(stderr, "%s: the lock could not be %s\n", path.c_str(), clear ? "cleared" : "taken");
        return 1;
    }
    return 0;
}

int RunLockedBy(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {});
    if (parsed.Positional().size() != 1) throw PwError("usage: peakwright-cli locked-by LIB.L");
    RequireFolder(parsed.Positional()[0]);
    std::printf("%s\n", LockText(parsed.Positional()[0]).c_str());
    return 0;
}

const CliRegistration
    lockRegistration({"lock",
                      "lock LIB.L [--clear] [--force]  lock a library for the current user, "
                      "or clear its lock",
                      RunLock});
const CliRegistration
    lockedByRegistration({"locked-by", "locked-by LIB.L  show who holds the lock of a library", RunLockedBy});

} // namespace

} // namespace pw::cli
