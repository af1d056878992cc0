#include "platform/FileShare.h"

#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string_view>

namespace pw {

namespace {

struct TDirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using TDir = std::unique_ptr<DIR, TDirCloser>;

class TFd {
public:
    explicit TFd(int fd) : FFd(fd) {}
    ~TFd() {
        if (FFd >= 0) ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

bool IsProcessId(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool ProcessHoldsFile(const std::string& fdFolder, const struct stat& target) {
    // A process that ended meanwhile, or one of another user, cannot be looked into: it holds nothing
    // we could see.
    TDir fds(::opendir(fdFolder.c_str()));
    if (!fds) return false;
    while (const dirent* entry = ::readdir(fds.get())) {
        if (entry->d_name[0] == '.') continue;
        struct stat st {};
        const std::string link = fdFolder + "/" + entry->d_name;
        if (::stat(link.c_str(), &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino)
            return true;
    }
    return false;
}

bool ChangeMode(const std::string& path, bool readOnly) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    const mode_t mode = st.st_mode & 07777;
    const mode_t wanted = readOnly ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return wanted == mode || ::chmod(path.c_str(), wanted) == 0;
}

} // namespace

bool OpenedByAnotherProcess(const std::string& path) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return false;
    TDir proc(::opendir("/proc"));
    if (!proc) return false;
    const std::string self = std::to_string(::getpid());
    while (const dirent* entry = ::readdir(proc.get())) {
        const std::string_view name(entry->d_name);
        if (!IsProcessId(name) || name == self) continue;
        if (ProcessHoldsFile("/proc/" + std::string(name) + "/fd", target)) return true;
    }
    return false;
}

bool LockedByAnotherProcess(const std::string& path) {
    const TFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) return true;
    // The two kinds of lock are independent on a local file system; each is tried and let go at once
    // (a network file system may emulate one with the other, so they are not held together).
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return true;
    ::flock(fd.Get(), LOCK_UN);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (::fcntl(fd.Get(), F_OFD_SETLK, &lock) != 0) return true;
    lock.l_type = F_UNLCK;
    ::fcntl(fd.Get(), F_OFD_SETLK, &lock);
    return false;
}

bool CanOpenExclusively(const std::string& path) {
    // The descriptors are looked at before this process opens the file for its own probe.
    return !OpenedByAnotherProcess(path) && !LockedByAnotherProcess(path);
}

bool SetFileReadOnly(const std::string& path) {
    return ChangeMode(path, true);
}

bool SetFileNormal(const std::string& path) {
    return ChangeMode(path, false);
}

} // namespace pw
