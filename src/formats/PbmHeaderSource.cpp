/*
 * Serves byte ranges of one HEADER file, either from a copy of the whole file read once at
 * construction or from a single window that At refills with pread whenever a request falls outside
 * it. The size and last-write time are fixed at construction. Every span handed out points into
 * FBuffer, so the next At call may replace what it shows.
 */
#include "formats/PbmHeaderSource.h"

#include "platform/Error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {
// Window size, 4 MiB: far larger than one record, whose 16-bit length word caps it at 65535 bytes,
// so ascending reads refill only now and then.
constexpr size_t kWindow = 4 << 20;
} // namespace

TPbmHeaderSource::TPbmHeaderSource(std::string path, bool sequential) : FPath(std::move(path)) {
    FStamp = FileExists(FPath) ? LastWriteTime(FPath) : 0;
    if (!sequential) {
        FBuffer = ReadWholeFile(FPath);
        FSize = FBuffer.size();
        FWhole = true;
        return;
    }
    FFd = OpenRegularFile(FPath);
    struct stat st {};
    if (::fstat(FFd, &st) != 0)
        throw FileError(FPath, std::string("cannot read file: ") + std::strerror(errno));
    FSize = static_cast<uint64_t>(st.st_size);
}

TPbmHeaderSource::~TPbmHeaderSource() {
    if (FFd >= 0) ::close(FFd);
}

std::span<const uint8_t> TPbmHeaderSource::At(uint64_t position, size_t want) {
    if (position >= FSize) return {};
    const uint64_t available = FSize - position;
    const size_t need = static_cast<size_t>(std::min<uint64_t>(want, available));
    // The whole image returns every byte left, which is more than `want` when the file is longer.
    if (FWhole) return {FBuffer.data() + position, static_cast<size_t>(available)};
    // A request that reaches past the window, or lies before it as a backward step does, reloads
    // the window starting at `position`.
    if (position < FWindowStart || position + need > FWindowStart + FBuffer.size()) {
        // A new window from this position; a file that shrank meanwhile gives fewer bytes.
        FBuffer.resize(static_cast<size_t>(std::min<uint64_t>(std::max(kWindow, need), available)));
        FWindowStart = position;
        size_t done = 0;
        while (done < FBuffer.size()) {
            const ssize_t n = ::pread(FFd, FBuffer.data() + done, FBuffer.size() - done,
                                      static_cast<off_t>(position + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw FileError(FPath, std::string("cannot read file: ") + std::strerror(errno));
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        FBuffer.resize(done);
    }
    const size_t offset = static_cast<size_t>(position - FWindowStart);
    return {FBuffer.data() + offset, FBuffer.size() - offset};
}

} // namespace pw
