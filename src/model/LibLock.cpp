#include "model/Lib.h"

#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/FileOps.h"
#include "platform/OutputFile.h"
#include "platform/Unicode.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

const char* const kLockFile = "lock.txt";

// Identities are kept as UTF-8. Our own lock files are UTF-8 without a byte-order mark, so bytes that
// form valid UTF-8 are taken as such; other unmarked bytes are 8-bit Windows text.
std::string DecodeLockText(const std::string& bytes) {
    auto startsWith = [&](std::string_view mark) { return bytes.compare(0, mark.size(), mark) == 0; };
    if (startsWith("\xEF\xBB\xBF")) return bytes.substr(3);
    if (startsWith("\xFF\xFE")) return Utf16ToUtf8(std::string_view(bytes).substr(2), false);
    if (startsWith("\xFE\xFF")) return Utf16ToUtf8(std::string_view(bytes).substr(2), true);
    if (IsValidUtf8(bytes)) return bytes;
    return Cp1252ToUtf8(bytes);
}

bool SameIdentity(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Writes the lock file through a scratch file so that nobody ever reads a half-written identity. Without
// `exclusive` a lock file already there is replaced; with it the folder is taken only if no lock file
// appeared meanwhile (false otherwise), so of two users taking a free folder at once exactly one wins.
bool WriteLockFile(const std::string& folder, const std::string& name, bool exclusive) {
    const std::string lock = FindFileNoCase(folder, kLockFile);
    const std::string scratch = JoinPath(folder, ".lock.txt." + std::to_string(::getpid()) + ".tmp");
    try {
        TOutputFile file(scratch, name.size() + 1);
        file.Write(name);
        file.Close();
        CallFileOpHook("rename", lock);
        if (exclusive && ::link(scratch.c_str(), lock.c_str()) == 0) {
            ::unlink(scratch.c_str());
            return true;
        }
        if (exclusive && errno == EEXIST) {
            ::unlink(scratch.c_str());
            return false;
        }
        // Not exclusive, or a file system without hard links: replace whatever is there.
        if (::rename(scratch.c_str(), lock.c_str()) != 0)
            throw FileError(lock, "cannot write the lock file: " + std::string(std::strerror(errno)));
        return true;
    } catch (...) {
        ::unlink(scratch.c_str());
        throw;
    }
}

bool Lock(const std::string& path, const std::string& name, bool exclusive) {
    if (!DirectoryExists(path)) return true;
    try {
        // The files become writable, but an existing lock file stays in place while it is replaced: the
        // folder never looks free to another user in the middle of a change of holder.
        SetFolderFilesNormal(path);
        if (!WriteLockFile(path, name, exclusive)) return false;
        SetFolderFilesReadOnly(path);
        return true;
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
    Lock(path, name, holder.empty());
    return LockedByMeOrNone(path, name); // read back: another user may have come first
}

std::string TLib::LockedBy(const std::string& path) {
    const std::string lock = FindFileNoCase(path, kLockFile);
    if (!FileExists(lock)) return {};
    try {
        const TByteImage bytes = ReadWholeFile(lock);
        return DecodeLockText(std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception&) {
        return {};
    }
}

bool TLib::ClearLock(const std::string& path) {
    if (!DirectoryExists(path)) return true;
    try {
        SetFolderFilesNormal(path);
        const std::string lock = FindFileNoCase(path, kLockFile);
        if (!PathExists(lock)) return true;
        CallFileOpHook("delete", lock);
        return ::unlink(lock.c_str()) == 0 || errno == ENOENT;
    } catch (const std::exception&) {
        return false;
    }
}

bool TLib::LockedByMeOrNone(const std::string& path, const std::string& me) {
    const std::string holder = LockedBy(path);
    return holder.empty() || SameIdentity(holder, me);
}

} // namespace pw
