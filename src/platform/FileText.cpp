/*
 * Reads a whole regular file into private anonymous memory, so that a one-pass reader can hand
 * pages back as it goes. The constructor maps a buffer of the size fstat reports and reads until
 * it is full or the file ends. FSize is what was read, FMapped what was mapped, and FReleased how
 * far pages were returned. ReleaseBefore only moves FReleased forward, and Release unmaps and
 * zeroes all of them, so it may run twice (the destructor after an explicit call).
 */
#include "platform/FileText.h"

#include "platform/Error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

size_t PageSize() {
    // Queried once and kept; the rounding in ReleaseBefore depends on it.
    static const size_t size = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

} // namespace

TFileText::TFileText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(path, "cannot open file: " + ErrnoText(errno));
    try {
        struct stat st {};
        if (::fstat(fd, &st) != 0) throw FileError(path, "cannot read file: " + ErrnoText(errno));
        if (!S_ISREG(st.st_mode)) throw FileError(path, "not a file");
        const size_t size = static_cast<size_t>(st.st_size);
        // An empty file maps nothing: FData stays null and Text is empty.
        if (size > 0) {
            // Anonymous memory rather than a mapping of the file: a file cut short by another program
            // while it is read gives a short text, not a fault.
            void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (memory == MAP_FAILED) throw FileError(path, "cannot read file: " + ErrnoText(errno));
            FData = static_cast<char*>(memory);
            FMapped = size;
        }
        while (FSize < FMapped) {
            const ssize_t n = ::read(fd, FData + FSize, FMapped - FSize);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw FileError(path, "cannot read file: " + ErrnoText(errno));
            if (n == 0) break;
            FSize += static_cast<size_t>(n);
        }
    } catch (...) {
        ::close(fd);
        // Unmaps what was mapped, so a failed construction leaks no memory; the destructor does
        // not run for it.
        Release();
        throw;
    }
    ::close(fd);
}

TFileText::~TFileText() {
    Release();
}

void TFileText::ReleaseBefore(size_t offset) {
    // Capped at FMapped and rounded down to whole pages: with 4096-byte pages, offset 10000
    // releases up to 8192, and the page holding byte 10000 stays.
    const size_t end = std::min(offset, FMapped) / PageSize() * PageSize();
    if (end <= FReleased) return;
    ::madvise(FData + FReleased, end - FReleased, MADV_DONTNEED);
    FReleased = end;
}

void TFileText::Release() {
    if (FData) ::munmap(FData, FMapped);
    FData = nullptr;
    FSize = FMapped = FReleased = 0;
}

} // namespace pw
