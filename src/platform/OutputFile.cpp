/*
 * Buffers writes to one file and passes them to write or pwrite in chunks, with a test hook called
 * before each file operation. Write and Put fill the buffer, and Flush empties it into the file
 * and adds to FWritten. Position is FWritten plus what is buffered. Each time another 8 MiB have
 * reached the file, StartWriteback asks the kernel to start writing that range out. Close flushes,
 * closes and reports errors; the destructor only closes.
 */
#include "platform/OutputFile.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pw {

namespace {
FileOpHook& Hook() {
    // A function-local static, built at first use; an empty hook is skipped by CallFileOpHook.
    static FileOpHook hook;
    return hook;
}
} // namespace

void SetFileOpHook(FileOpHook hook) {
    Hook() = std::move(hook);
}

void CallFileOpHook(const char* operation, const std::string& path) {
    if (Hook()) Hook()(operation, path);
}

TOutputFile::TOutputFile(std::string path, size_t bufferSize) : FPath(std::move(path)) {
    CallFileOpHook("create", FPath);
    FFd = ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FFd < 0) throw FileError(FPath, std::string("cannot create file: ") + std::strerror(errno));
    FBuffer.reserve(bufferSize);
}

TOutputFile::~TOutputFile() {
    if (FFd >= 0) ::close(FFd);
}

void TOutputFile::Write(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Flushes first, so bytes keep their order in the file when the new block goes straight to it.
    if (FBuffer.size() + size > FBuffer.capacity()) Flush();
    // A block at least as large as the buffer goes straight to the file: with the default 1 MiB
    // buffer, a 3 MiB block is never copied.
    if (size >= FBuffer.capacity()) {
        CallFileOpHook("write", FPath);
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(FFd, bytes + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            // A write of 0 bytes is reported as a full disk, so the loop cannot spin.
            if (n <= 0)
                throw FileError(FPath,
                                std::string("cannot write file: ") + std::strerror(n < 0 ? errno : ENOSPC));
            done += static_cast<size_t>(n);
            FWritten += static_cast<uint64_t>(n);
        }
        StartWriteback();
        return;
    }
    FBuffer.insert(FBuffer.end(), bytes, bytes + size);
}

void TOutputFile::WriteAt(uint64_t offset, const void* data, size_t size) {
    // Written as a difference so that offset + size cannot overflow: with Position 100 and offset
    // 96, size 4 passes and size 5 is refused.
    if (offset > Position() || size > Position() - offset)
        throw FileError(FPath, "cannot write file: rewrite past the end of what was written");
    // Otherwise the range could still lie in the buffer, and a later Flush would put the old bytes
    // over the rewritten ones.
    Flush();
    CallFileOpHook("write", FPath);
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(FFd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw FileError(FPath, std::string("cannot write file: ") + std::strerror(n < 0 ? errno : ENOSPC));
        done += static_cast<size_t>(n);
    }
}

void TOutputFile::Flush() {
    if (FBuffer.empty() || FFd < 0) return;
    CallFileOpHook("write", FPath);
    size_t done = 0;
    while (done < FBuffer.size()) {
        const ssize_t n = ::write(FFd, FBuffer.data() + done, FBuffer.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The written part is dropped, so the buffer keeps only the unwritten bytes and
            // FWritten stays equal to what the file holds.
            FBuffer.erase(FBuffer.begin(), FBuffer.begin() + static_cast<std::ptrdiff_t>(done));
            throw FileError(FPath,
                            std::string("cannot write file: ") + std::strerror(n < 0 ? errno : ENOSPC));
        }
        done += static_cast<size_t>(n);
        FWritten += static_cast<uint64_t>(n);
    }
    FBuffer.clear();
    StartWriteback();
}

void TOutputFile::StartWriteback() {
    // A save flushes its files before they take the old ones' place; writing them out while the rest
    // is still being made leaves that flush little to wait for. Only a hint: its errors do not matter.
    constexpr uint64_t kWritebackStep = 8 << 20;
    // Example: at 5 MiB nothing is asked; at 9 MiB the range from 0 to 9 MiB is handed over, and
    // FWritebackFrom moves to 9 MiB.
    if (FWritten - FWritebackFrom < kWritebackStep) return;
    ::sync_file_range(FFd, static_cast<off_t>(FWritebackFrom), static_cast<off_t>(FWritten - FWritebackFrom),
                      SYNC_FILE_RANGE_WRITE);
    FWritebackFrom = FWritten;
}

void TOutputFile::Close() {
    if (FFd < 0) return;
    Flush();
    CallFileOpHook("close", FPath);
    const int fd = FFd;
    // Cleared before close, so neither a second Close nor the destructor touches the descriptor,
    // even when close fails.
    FFd = -1;
    if (::close(fd) != 0) throw FileError(FPath, std::string("cannot write file: ") + std::strerror(errno));
}

} // namespace pw
