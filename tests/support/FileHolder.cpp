/*
 * Makes a second process hold a file. The constructor forks a child that opens the file, and takes
 * a flock or an fcntl write lock if asked. The child sends one byte through the ready pipe to say
 * whether that worked, then blocks reading the release pipe. The parent waits for that byte, so
 * the file is held before the constructor returns. Release closes the parent's write end, which
 * lets the child exit, then reaps it.
 */
#include "support/FileHolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pw::test {

namespace {

// Runs in the forked child: only calls that are safe after fork.
[[noreturn]] void Hold(const std::string& path, TFileHolder::THold how, int ready, int release) {
    const int fd = ::open(path.c_str(), O_RDWR);
    bool holding = fd >= 0;
    if (holding && how == TFileHolder::THold::Flock) holding = ::flock(fd, LOCK_EX) == 0;
    if (holding && how == TFileHolder::THold::RecordLock) {
        // Zero start and length lock the whole file. F_SETLK fails at once rather than wait when
        // another process holds a lock.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        holding = ::fcntl(fd, F_SETLK, &lock) == 0;
    }
    const char answer = holding ? 1 : 0;
    (void)!::write(ready, &answer, 1);
    char ignored = 0;
    // Blocks until the parent closes its end of the pipe.
    (void)!::read(release, &ignored, 1);
    ::_exit(0);
}

} // namespace

TFileHolder::TFileHolder(const std::string& path, THold how) {
    int ready[2];
    int release[2];
    // If a pipe fails, no child is made and FHolding stays false.
    if (::pipe(ready) != 0) return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    FPid = ::fork();
    // Each side closes the ends it does not use, so the parent's close of release[1] gives the
    // child end of file.
    if (FPid == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        Hold(path, how, ready[1], release[0]);
    }
    ::close(ready[1]);
    ::close(release[0]);
    FRelease = release[1];
    char answer = 0;
    // A failed fork, or a child that ended before writing, counts as not holding.
    FHolding = FPid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 1;
    ::close(ready[0]);
}

TFileHolder::~TFileHolder() {
    Release();
}

// Fields are reset, so a second Release, or the destructor after one, does nothing.
void TFileHolder::Release() {
    if (FRelease >= 0) ::close(FRelease);
    FRelease = -1;
    if (FPid > 0) ::waitpid(FPid, nullptr, 0);
    FPid = -1;
    FHolding = false;
}

} // namespace pw::test
