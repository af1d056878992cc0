/*
 * Carries out the folder operations of a library save with POSIX and Linux calls: recursive
 * delete, copy and move, a crash-tolerant replacement of one folder by another, flushing to disk,
 * advisory folder claims and permission changes on a folder's files. The helpers in the unnamed
 * namespace throw FileError naming the path, and the public retry wrappers call them in loops of
 * kAttempts, pausing through the host's PauseFn at the start of each attempt.
 * ReplaceFolderWithRetries and RecoverFolderReplace must agree on the backup name, so both take it
 * from BackupFolderOf. The one piece of shared state, gUseExchange, decides whether a replacement
 * tries the atomic exchange before falling back to two renames.
 */
#include "platform/FileOps.h"

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pw {

namespace {

// Each retry wrapper loops at most this many times, and the pause length is passed to PauseFn
// before every attempt, the first one included.
constexpr int kAttempts = 10;
constexpr int kPauseMilliseconds = 100;
// Changed only by UseFolderExchange; while false, ReplaceFolderWithRetries goes straight to the
// backup-and-two-renames path.
bool gUseExchange = true;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// An empty PauseFn means the attempt starts without any wait.
void PauseOnce(const PauseFn& pause) {
    if (pause) pause(kPauseMilliseconds);
}

// Closes the stream at scope exit, so a FileError thrown while listing still releases it.
struct DirCloser {
    DIR* dir;
    ~DirCloser() {
        if (dir) ::closedir(dir);
    }
};

// Closes at scope exit unless fd was set to -1 beforehand, which CopyFile does to close by itself
// and check the result.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

// Entries come back in readdir order, unsorted, without "." and "..". errno is reset before each
// readdir because a null return means both end of folder and error, and only errno tells them
// apart.
std::vector<std::string> ListNames(const std::string& folder) {
    DirCloser dir{::opendir(folder.c_str())};
    if (!dir.dir) throw FileError(folder, "cannot list folder: " + ErrnoText(errno));
    std::vector<std::string> names;
    errno = 0;
    while (dirent* entry = ::readdir(dir.dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
        errno = 0;
    }
    if (errno != 0) throw FileError(folder, "cannot list folder: " + ErrnoText(errno));
    return names;
}

// Uses lstat, so a link is deleted as a link and its target is left alone. A path that is already
// missing, or that vanishes before unlink or rmdir, counts as deleted.
void RemoveTree(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        throw FileError(path, "cannot delete: " + ErrnoText(errno));
    }
    if (!S_ISDIR(st.st_mode)) {
        CallFileOpHook("delete", path);
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            throw FileError(path, "cannot delete file: " + ErrnoText(errno));
        return;
    }
    // Removing entries needs write and search permission on their folder, whatever the files' own bits.
    if ((st.st_mode & (S_IWUSR | S_IXUSR | S_IRUSR)) != (S_IWUSR | S_IXUSR | S_IRUSR)) {
        CallFileOpHook("chmod", path);
        ::chmod(path.c_str(), (st.st_mode & 07777) | S_IRWXU);
    }
    // Children go first because rmdir removes only empty folders.
    for (const std::string& name : ListNames(path))
        RemoveTree(JoinPath(path, name));
    CallFileOpHook("delete", path);
    if (::rmdir(path.c_str()) != 0 && errno != ENOENT)
        throw FileError(path, "cannot delete folder: " + ErrnoText(errno));
}

// Copies both access and modification time from the source's stat onto the open descriptor;
// callers call it after all writes, which would otherwise move the times again.
void SetTimes(int fd, const std::string& path, const struct stat& source) {
    const timespec times[2] = {source.st_atim, source.st_mtim};
    if (::futimens(fd, times) != 0)
        throw FileError(path, "cannot set the last-write time: " + ErrnoText(errno));
}

// The kernel copy runs first, with null offsets so that both file offsets advance. When an errno
// shows it cannot work between these two files (EXDEV, ENOSYS, EINVAL, EOPNOTSUPP), reads and
// writes through a 1 MiB buffer continue from the current offset. In that mode the loop ends only
// when read returns 0, so a source grown since its stat is copied whole. With size 0 the kernel
// path copies nothing.
void CopyData(int from, int to, const std::string& source, const std::string& destination, off_t size) {
    off_t done = 0;
    bool kernelCopy = true;
    std::vector<char> buffer;
    while (done < size || !kernelCopy) {
        if (kernelCopy) {
            const ssize_t n =
                ::copy_file_range(from, nullptr, to, nullptr, static_cast<size_t>(size - done), 0);
            if (n > 0) {
                done += n;
                continue;
            }
            if (n == 0) break; // the source shrank meanwhile
            if (errno == EINTR) continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                throw FileError(destination, "cannot copy from " + source + ": " + ErrnoText(errno));
            kernelCopy = false;
            buffer.resize(1 << 20);
        }
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError(source, "cannot read file: " + ErrnoText(errno));
        if (n == 0) break;
        ssize_t written = 0;
        while (written < n) {
            const ssize_t w = ::write(to, buffer.data() + written, static_cast<size_t>(n - written));
            if (w < 0 && errno == EINTR) continue;
            // A write that returns 0 sets no errno, so it is reported as ENOSPC.
            if (w <= 0)
                throw FileError(destination, "cannot write file: " + ErrnoText(w < 0 ? errno : ENOSPC));
            written += w;
        }
    }
}

// The destination is created with owner read and write only, and the source's bits are applied
// after the data. A read-only source mode therefore never blocks the writing.
void CopyFile(const std::string& source, const std::string& destination, const struct stat& st) {
    CallFileOpHook("copy", destination);
    FdCloser from{OpenRegularFile(source)};
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    FdCloser to{::open(destination.c_str(), flags, S_IRUSR | S_IWUSR)};
    if (to.fd < 0 && errno == EACCES && ::unlink(destination.c_str()) == 0) // a read-only file in the way
        to.fd = ::open(destination.c_str(), flags, S_IRUSR | S_IWUSR);
    if (to.fd < 0) throw FileError(destination, "cannot create file: " + ErrnoText(errno));
    CopyData(from.fd, to.fd, source, destination, st.st_size);
    if (::fchmod(to.fd, st.st_mode & 07777) != 0)
        throw FileError(destination, "cannot set permissions: " + ErrnoText(errno));
    SetTimes(to.fd, destination, st);
    // The descriptor is taken out of the closer so that close runs once and its failure, where
    // late write errors can appear, becomes a FileError.
    const int fd = to.fd;
    to.fd = -1;
    if (::close(fd) != 0) throw FileError(destination, "cannot write file: " + ErrnoText(errno));
}

// Compares with strcasecmp, so letter case is ignored in the skip names.
bool Skipped(const std::string& name, const std::vector<std::string>& skip) {
    return std::any_of(skip.begin(), skip.end(),
                       [&](const std::string& s) { return ::strcasecmp(s.c_str(), name.c_str()) == 0; });
}

// The folder given to copy is followed when it is a link (the library it leads to is copied); links
// inside it are copied as links.
void CopyTree(const std::string& source, const std::string& destination, const std::vector<std::string>& skip,
              bool followLink) {
    struct stat st {};
    // Only the top-level call follows a link; recursive calls pass false, and lstat then reports
    // links as links.
    if ((followLink ? ::stat(source.c_str(), &st) : ::lstat(source.c_str(), &st)) != 0)
        throw FileError(source, "cannot copy: " + ErrnoText(errno));
    if (S_ISREG(st.st_mode)) return CopyFile(source, destination, st);
    if (S_ISLNK(st.st_mode)) {
        // The buffer is one byte longer than the link's size, and readlink appends no terminator,
        // so the result is cut to n bytes.
        std::vector<char> target(static_cast<size_t>(st.st_size) + 1);
        const ssize_t n = ::readlink(source.c_str(), target.data(), target.size());
        if (n < 0) throw FileError(source, "cannot read link: " + ErrnoText(errno));
        CallFileOpHook("copy", destination);
        ::unlink(destination.c_str());
        if (::symlink(std::string(target.data(), static_cast<size_t>(n)).c_str(), destination.c_str()) != 0)
            throw FileError(destination, "cannot create link: " + ErrnoText(errno));
        return;
    }
    if (!S_ISDIR(st.st_mode)) return; // devices, pipes and sockets hold no library data
    if (!DirectoryExists(destination)) {
        CallFileOpHook("create", destination);
        // Created owner-only so the copy can be filled; the source's bits are applied after the
        // content.
        if (::mkdir(destination.c_str(), S_IRWXU) != 0)
            throw FileError(destination, "cannot create folder: " + ErrnoText(errno));
    }
    for (const std::string& name : ListNames(source))
        if (!Skipped(name, skip)) CopyTree(JoinPath(source, name), JoinPath(destination, name), {}, false);
    // Permissions and time last: copying the content would change both.
    FdCloser dir{::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) throw FileError(destination, "cannot open folder: " + ErrnoText(errno));
    CallFileOpHook("chmod", destination);
    // The owner keeps full access to a copied folder, or a save could not write into its copy.
    if (::fchmod(dir.fd, (st.st_mode & 07777) | S_IRWXU) != 0)
        throw FileError(destination, "cannot set permissions: " + ErrnoText(errno));
    SetTimes(dir.fd, destination, st);
}

// Reads the octal value after "Umask:" in /proc/self/status, which leaves the mask unchanged. Only
// when no such line exists is the mask set and restored to learn it.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    // The core runs on one thread, so the brief change of the process umask is not seen by anybody.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

void SetFolderFiles(const std::string& folder, bool readOnly) {
    // The group and other write bits the umask allows: umask 022 gives none, umask 002 gives
    // S_IWGRP.
    const mode_t othersMayWrite = (S_IWGRP | S_IWOTH) & ~CurrentUmask();
    const std::vector<std::string> names = ListNames(folder);
    for (const std::string& name : names) {
        const std::string path = JoinPath(folder, name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            throw FileError(path, "the file vanished while the folder was walked: " + ErrnoText(errno));
        if (!S_ISREG(st.st_mode)) continue; // subfolders and what links point to stay untouched
        const mode_t mode = st.st_mode & 07777;
        // Example: 0644 becomes 0444 for read-only; for normal with umask 002, 0444 becomes 0664.
        const mode_t wanted =
            readOnly ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR | othersMayWrite);
        if (wanted == mode) continue;
        CallFileOpHook("chmod", path);
        if (::chmod(path.c_str(), wanted) != 0 && errno == ENOENT)
            throw FileError(path, "the file vanished while the folder was walked");
        // Any other failure (a file of another owner, a read-only medium) leaves the file as it was.
    }
}

// O_NOFOLLOW keeps the flush from reaching through a link. EINVAL and EROFS, which fsync gives
// when the file cannot be synchronized or the medium is read-only, are passed over.
void SyncPath(const std::string& path, bool folder) {
    CallFileOpHook("sync", path);
    FdCloser fd{::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW)};
    if (fd.fd < 0) throw FileError(path, "cannot open to flush to disk: " + ErrnoText(errno));
    if (::fsync(fd.fd) != 0 && errno != EINVAL && errno != EROFS)
        throw FileError(path, "cannot flush to disk: " + ErrnoText(errno));
}

// "a/b" gives "a", "/a" gives "/", and a bare "a" gives ".".
std::string ParentFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Renames without retries or pauses, for the two renames that must follow each other at once.
void RenameNow(const std::string& source, const std::string& destination) {
    CallFileOpHook("rename", source);
    if (::rename(source.c_str(), destination.c_str()) != 0)
        throw FileError(source, "cannot move to " + destination + ": " + ErrnoText(errno));
}

} // namespace

// Works depth first: a subfolder is flushed with its content before its parent's own sync at the
// end. Links and special files are skipped.
void SyncFolderTree(const std::string& folder) {
    for (const std::string& name : ListNames(folder)) {
        const std::string path = JoinPath(folder, name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            throw FileError(path, "cannot flush to disk: " + ErrnoText(errno));
        if (S_ISDIR(st.st_mode)) {
            SyncFolderTree(path);
        } else if (S_ISREG(st.st_mode)) {
            SyncPath(path, false);
        }
    }
    SyncPath(folder, true);
}

void SyncFolder(const std::string& folder) {
    SyncPath(folder, true);
}

// Closing the descriptors drops their flock locks.
TFolderClaim::~TFolderClaim() {
    Release();
}

// flock locks belong to the open file description, so a second open in this process is refused
// like any other process. A blocked or interrupted try means the folder is held.
bool TFolderClaim::Add(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw FileError(folder, "cannot open folder: " + ErrnoText(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
        ::close(fd);
        return false;
    }
    // A file system without folder locks gives another error: the claim then rests on the exclusive
    // creation of the folder alone.
    // The folder claimed must still be the one of that name: its owner may have deleted it meanwhile.
    struct stat held {
    }, named{};
    // Compares device and inode of the locked descriptor with what the name points to now. A
    // folder deleted or replaced meanwhile fails the check, and the unused descriptor is closed.
    if (::fstat(fd, &held) != 0 || ::stat(folder.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino) {
        ::close(fd);
        return false;
    }
    // The descriptor stays open, and with it the lock, until Release or the destructor.
    FFds.push_back(fd);
    return true;
}

void TFolderClaim::Release() {
    for (const int fd : FFds)
        ::close(fd);
    FFds.clear();
}

// The probe's claim, if it got one, is released at once when the probe goes out of scope.
bool FolderClaimedElsewhere(const std::string& folder) {
    TFolderClaim probe;
    try {
        return !probe.Add(folder);
    } catch (const FileError&) {
        return false;
    }
}

// An entry that lstat cannot read counts as foreign, the same as a folder, a link or a name that
// allowed rejects.
std::vector<std::string> ForeignEntries(const std::string& folder,
                                        const std::function<bool(const std::string&)>& allowed) {
    std::vector<std::string> foreign;
    for (const std::string& name : ListNames(folder)) {
        struct stat st {};
        const bool file = ::lstat(JoinPath(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
        if (!file || !allowed(name)) foreign.push_back(name);
    }
    std::sort(foreign.begin(), foreign.end());
    return foreign;
}

// Records only regular files, with the permission bits masked to 07777.
TFileModes FolderFileModes(const std::string& folder) {
    TFileModes modes;
    for (const std::string& name : ListNames(folder)) {
        struct stat st {};
        if (::lstat(JoinPath(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            modes.emplace_back(name, static_cast<unsigned>(st.st_mode & 07777));
    }
    return modes;
}

// Skips files that are gone, are no longer regular files, or already have the recorded bits.
void RestoreFolderFileModes(const std::string& folder, const TFileModes& modes) {
    for (const auto& [name, mode] : modes) {
        const std::string path = JoinPath(folder, name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 07777) == mode) continue;
        ::chmod(path.c_str(), static_cast<mode_t>(mode));
    }
}

// Stops at the first entry that fails, so entries listed after it stay.
void EmptyFolder(const std::string& folder) {
    for (const std::string& name : ListNames(folder))
        RemoveTree(JoinPath(folder, name));
}

// The pause comes before the existence check, so even a folder already gone costs one pause. A
// failed attempt only leads to the next one.
void DeleteFolderWithRetries(const std::string& folder, const PauseFn& pause) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        PauseOnce(pause);
        if (!PathExists(folder)) return;
        try {
            RemoveTree(folder);
            if (!PathExists(folder)) return;
        } catch (const std::exception&) {
            // the next attempt follows; a folder still there after the last one is the caller's to notice
        }
    }
}

// A CopyTree error leaves the loop at once; another attempt follows only when the destination is
// still missing after a copy, and it copies the whole tree again.
void CopyFolderWithRetries(const std::string& source, const std::string& destination, const PauseFn& pause,
                           const std::vector<std::string>& skip) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        PauseOnce(pause);
        if (!DirectoryExists(source)) throw FileError(source, "cannot copy: the folder does not exist");
        CopyTree(source, destination, skip, true);
        if (PathExists(destination)) return;
    }
}

// A rename error is thrown at once; the loop repeats only when the source still exists after a
// rename reported success.
void MoveFolderWithRetries(const std::string& source, const std::string& destination, const PauseFn& pause) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        PauseOnce(pause);
        if (PathExists(destination))
            throw FileError(destination, "cannot move " + source + " here: the folder already exists");
        CallFileOpHook("rename", source);
        if (::rename(source.c_str(), destination.c_str()) != 0) {
            if (errno == EXDEV)
                throw FileError(source, "cannot move to " + destination + ": it lies on another drive");
            throw FileError(source, "cannot move to " + destination + ": " + ErrnoText(errno));
        }
        if (!PathExists(source)) return;
    }
}

// The backup lies beside the source, not beside the destination: "/x/new" gives "/x/new.old".
std::string BackupFolderOf(const std::string& source) {
    return source + ".old";
}

void ReplaceFolderWithRetries(const std::string& source, const std::string& destination,
                              const PauseFn& pause) {
    if (!DirectoryExists(source)) throw FileError(source, "cannot move: the folder does not exist");
    // The new content reaches the disk before it takes the old one's place, and the change of place
    // before the old content is deleted: a power loss leaves one whole library, never a mixture.
    SyncFolderTree(source);
    const std::string parent = ParentFolderOf(destination);
    // With nothing to replace, a plain move followed by a sync of the parent folder is enough.
    if (!PathExists(destination)) {
        MoveFolderWithRetries(source, destination, pause);
        SyncFolder(parent);
        return;
    }
    if (!DirectoryExists(destination))
        throw FileError(destination, "cannot save here: this is a file, not a folder");
    if (gUseExchange) {
        PauseOnce(pause);
        CallFileOpHook("rename", source);
        // After the exchange the destination name holds the new content and the source name holds
        // the old one, which is then deleted.
        if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) == 0) {
            SyncFolder(parent);
            DeleteFolderWithRetries(source, pause); // now the old content; a rest goes with the next save
            return;
        }
        // Only errors that say the exchange is unsupported fall through to the two renames; any
        // other error is thrown.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP)
            throw FileError(destination, "cannot replace the folder by " + source + ": " + ErrnoText(errno));
    }
    const std::string backup = BackupFolderOf(source);
    if (PathExists(backup))
        throw FileError(backup, "a folder of this name is in the way of the save; move it elsewhere");
    PauseOnce(pause);
    // No pause between the two renames: while the destination is missing, another user could take it.
    RenameNow(destination, backup);
    try {
        RenameNow(source, destination);
    } catch (const std::exception&) {
        try {
            RenameNow(backup, destination);
        } catch (const std::exception&) {
            // RecoverFolderReplace finishes the job once the file system lets it
        }
        throw;
    }
    SyncFolder(parent);
    DeleteFolderWithRetries(backup, pause);
}

// Returns false without touching anything when there is no backup. When the destination exists,
// the replacement either finished or was undone, so only the backup is left to delete.
bool RecoverFolderReplace(const std::string& source, const std::string& destination, const PauseFn& pause,
                          const std::function<bool(const std::string&)>& mayDeleteBackup) {
    const std::string backup = BackupFolderOf(source);
    if (!DirectoryExists(backup)) return false;
    if (PathExists(destination)) {
        if (!mayDeleteBackup || mayDeleteBackup(backup)) DeleteFolderWithRetries(backup, pause);
        return false;
    }
    // The backup is made only once the new content is complete, so a source beside it is complete.
    if (DirectoryExists(source)) {
        MoveFolderWithRetries(source, destination, pause);
        SyncFolder(ParentFolderOf(destination));
        if (!mayDeleteBackup || mayDeleteBackup(backup)) DeleteFolderWithRetries(backup, pause);
    } else {
        // The backup itself is moved back, so there is none left to delete.
        MoveFolderWithRetries(backup, destination, pause);
        SyncFolder(ParentFolderOf(destination));
    }
    return true;
}

// Affects only replacements started after the call.
void UseFolderExchange(bool enabled) {
    gUseExchange = enabled;
}

void SetFolderFilesReadOnly(const std::string& folder) {
    SetFolderFiles(folder, true);
}

void SetFolderFilesNormal(const std::string& folder) {
    SetFolderFiles(folder, false);
}

} // namespace pw
