#include "model/Lib.h"

#include "model/LibFolder.h"
#include "model/LockText.h"
#include "platform/Error.h"
#include "platform/FileOps.h"
#include "platform/OutputFile.h"

namespace pw {

namespace {

const char* const kLockFile = "lock.txt";

bool SameIdentity(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// A missing folder is free, a folder that is not a library is never locked (it may hold anybody's files).
bool Lock(const std::string& path, const std::string& name, bool exclusive) {
    if (!DirectoryExists(path)) return true;
    if (!MayWriteAsLibrary(path)) return false;
    try {
        return WriteLibraryLock(path, name, exclusive);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool TLib::LockBy(const std::string& path, const std::string& name) {
    return Lock(path, name, false);
}

bool TLib::TakeLock(const std::string& path, const std::string& name) {
    const std::string holder = LockedBy(path);
    if (!holder.empty() && !SameIdentity(holder, name)) return false;
    if (DirectoryExists(path) && !MayWriteAsLibrary(path)) return false;
    Lock(path, name, holder.empty());
    return LockedByMeOrNone(path, name); // read back: another user may have come first
}

std::string TLib::LockedBy(const std::string& path) {
    if (path.empty()) return {};
    if (!PathExists(path)) {
        // Between the two renames of a swap without atomic exchange the folder is missing and its old
        // content lies in the backup: it is not free, it belongs to whoever is saving it.
        const std::string backup = SaveBackupFolderOf(path);
        if (!DirectoryExists(backup)) return {};
        const std::string holder = LockedBy(backup);
        return holder.empty() ? kSaveInProgressHolder : holder;
    }
    const std::string lock = FindFileNoCase(path, kLockFile);
    if (!PathExists(lock)) return {};
    // Something that is not a file, put there by whoever: nobody may take that folder unasked.
    if (!FileExists(lock)) return kUnknownLockHolder;
    try {
        const TByteImage bytes = ReadWholeFile(lock);
        return DecodeLockText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception&) {
        return {};
    }
}

bool TLib::ClearLock(const std::string& path) {
    if (!DirectoryExists(path)) return true;
    return MayWriteAsLibrary(path) && ClearLibraryLock(path);
}

bool TLib::LockedByMeOrNone(const std::string& path, const std::string& me) {
    const std::string holder = LockedBy(path);
    return holder.empty() || SameIdentity(holder, me);
}

} // namespace pw
