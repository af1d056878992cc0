/*
 * Wraps POSIX file calls into path-level helpers that throw FileError naming the path, built on
 * stat, open and readdir. Reads go through OpenRegularFile, and ReadWholeFile then loops over the
 * descriptor until the size fstat reported is filled or the file ends. Writes truncate the file
 * and loop until every byte is taken. FdCloser closes a descriptor when a throw leaves the scope,
 * and WriteWholeFile takes its descriptor back from it so that the last close can report its own
 * error.
 */
#include "platform/FileSystem.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Closes fd on scope exit unless it was set negative; the owner sets it to -1 to take the
// descriptor back.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

// Adds a separator only when the folder lacks one: "lib" and "ROOT" give "lib/ROOT", "lib/" and
// "ROOT" give the same, and an empty folder gives "ROOT".
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    // lstat, not stat, so a link whose target is gone still counts.
    return ::lstat(path.c_str(), &st) == 0;
}

int OpenRegularFile(const std::string& path) {
    // Looked at before it is opened: opening a device can have effects of its own. Opened without
    // blocking so that a pipe swapped in meanwhile is refused below instead of waiting for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw FileError(path, "cannot open file: " + ErrnoText(errno));
    if (!S_ISREG(st.st_mode)) throw FileError(path, "cannot read: this is not a regular file");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw FileError(path, "cannot open file: " + ErrnoText(errno));
    // Checked again on the descriptor, because the path may have been swapped for another kind of
    // file between stat and open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError(path, "cannot read: this is not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string RealPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) throw FileError(path, "cannot find the folder: " + ErrnoText(errno));
    std::string result = resolved;
    std::free(resolved);
    return result;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
    const std::string exact = JoinPath(folder, name);
    struct stat st {};
    // lstat, so an exact name that is a dangling link is still returned as it is.
    if (::lstat(exact.c_str(), &st) == 0) return exact;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return exact;
    std::string found = exact;
    // Entries come in directory order, so among several case variants the first one listed wins;
    // "." is read when the folder is empty.
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = JoinPath(folder, entry->d_name);
            break;
        }
    }
    ::closedir(dir);
    return found;
}

TByteImage ReadWholeFile(const std::string& path) {
    FdCloser file{OpenRegularFile(path)};
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) throw FileError(path, "cannot read file: " + ErrnoText(errno));
    // Sized from fstat: a file that grows meanwhile is read only up to that size, and one that
    // shrinks is cut to what was read by the resize after the loop.
    TByteImage image(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < image.size()) {
        const ssize_t n = ::read(file.fd, image.data() + done, image.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError(path, "cannot read file: " + ErrnoText(errno));
        if (n == 0) break; // the file shrank while being read
        done += static_cast<size_t>(n);
    }
    image.resize(done);
    return image;
}

void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size) {
    // Mode 0666 is narrowed by the process umask; O_TRUNC makes the new content replace the old
    // one wholly, even when it is shorter.
    FdCloser file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    if (file.fd < 0) throw FileError(path, "cannot create file: " + ErrnoText(errno));
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(file.fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write returning 0 also counts as failure, so the loop cannot spin without progress.
        if (n <= 0) throw FileError(path, "cannot write file: " + ErrnoText(errno));
        done += static_cast<size_t>(n);
    }
    const int fd = file.fd;
    // Taken back from FdCloser before closing, so the destructor does not close it a second time
    // when close fails and throws.
    file.fd = -1;
    if (::close(fd) != 0) throw FileError(path, "cannot write file: " + ErrnoText(errno));
}

TFileStamp LastWriteTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw FileError(path, "file not found: " + ErrnoText(errno));
    // Seconds and nanoseconds are combined: 1 s and 5 ns give 1000000005.
    return static_cast<TFileStamp>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

} // namespace pw
