#include "model/LibFolder.h"

#include "formats/PbmFormat.h"
#include "platform/Error.h"
#include "platform/FileOps.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"
#include "platform/PathText.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <strings.h>
#include <unistd.h>

namespace pw {

namespace {

const char* const kLockFile = "lock.txt";
const char* const kLockScratchPrefix = ".lock.txt.";

std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A scratch name no other process makes, on this computer or another one sharing the folder.
std::string LockScratchName() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || !host[0]) std::strcpy(host, "host");
    std::string safeHost;
    for (const char* c = host; *c; ++c)
        safeHost += std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' ? *c : '_';
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<uint64_t>(::getpid())};
    char part[17];
    std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(random()));
    return kLockScratchPrefix + safeHost + "." + std::to_string(::getpid()) + "." + part + ".tmp";
}

} // namespace

bool IsLibraryFileName(const std::string& name) {
    for (const char* file :
         {kPbmHeader, kPbmHeaderInd, kPbmCondense, kPbmCondenseInd, kPbmFull, kPbmRoot, kLockFile})
        if (::strcasecmp(name.c_str(), file) == 0) return true;
    return name.rfind(kLockScratchPrefix, 0) == 0;
}

bool MayWriteAsLibrary(const std::string& path) {
    if (!DirectoryExists(path)) return false;
    if (HasLibraryExtension(WithoutTrailingSeparators(path)) &&
        (FileExists(FindFileNoCase(path, kPbmRoot)) || FileExists(FindFileNoCase(path, kPbmHeaderInd))))
        return true;
    try {
        return ForeignEntries(path, IsLibraryFileName).empty();
    } catch (const FileError&) {
        return false;
    }
}

std::string SaveTempFolderOf(const std::string& path) {
    return path + "X";
}

std::string SaveBackupFolderOf(const std::string& path) {
    return BackupFolderOf(SaveTempFolderOf(path));
}

bool WriteLibraryLock(const std::string& folder, const std::string& name, bool exclusive) {
    const std::string lock = FindFileNoCase(folder, kLockFile);
    const std::string scratch = JoinPath(folder, LockScratchName());
    // A lock taken exclusively changes no marks before it is won: the folder had no lock, and a loser
    // must not make the winner's files writable again.
    const TFileModes before = FolderFileModes(folder);
    try {
        if (!exclusive) SetFolderFilesNormal(folder);
        // Written through a scratch file so that nobody ever reads a half-written identity.
        TOutputFile file(scratch, name.size() + 1);
        file.Write(name);
        file.Close();
        CallFileOpHook("rename", lock);
        if (exclusive && ::link(scratch.c_str(), lock.c_str()) == 0) {
            ::unlink(scratch.c_str());
        } else if (exclusive && errno == EEXIST) {
            ::unlink(scratch.c_str());
            return false;
        } else if (::rename(scratch.c_str(), lock.c_str()) != 0) {
            // Not exclusive, or a file system without hard links: replace whatever is there.
            throw FileError(lock, "cannot write the lock file: " + std::string(std::strerror(errno)));
        }
    } catch (...) {
        ::unlink(scratch.c_str());
        RestoreFolderFileModes(folder, before);
        throw;
    }
    // The lock is ours now, and its files become read-only. Another user's scratch file may vanish while
    // the folder is walked: the walk is then made again rather than the marks undone.
    for (int attempt = 1;; ++attempt) {
        try {
            SetFolderFilesReadOnly(folder);
            return true;
        } catch (const FileError&) {
            if (attempt == 3) throw;
        }
    }
}

bool ClearLibraryLock(const std::string& folder) {
    TFileModes before;
    try {
        before = FolderFileModes(folder);
        SetFolderFilesNormal(folder);
        const std::string lock = FindFileNoCase(folder, kLockFile);
        if (!PathExists(lock)) return true;
        CallFileOpHook("delete", lock);
        if (::unlink(lock.c_str()) == 0 || errno == ENOENT) return true;
    } catch (const std::exception&) {
    }
    RestoreFolderFileModes(folder, before);
    return false;
}

} // namespace pw
