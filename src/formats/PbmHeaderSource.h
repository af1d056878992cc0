#pragma once

#include "platform/FileSystem.h"

#include <cstdint>
#include <span>
#include <string>

namespace pw {

// The bytes of the HEADER file, by position. When the records are visited in ascending position (as in
// every library our writer makes) only a window of the file is held, which keeps a large library's
// 300 MB of header records out of the peak memory of its load; otherwise the whole file is read once.
class TPbmHeaderSource {
public:
    // `sequential`: positions will be asked for in ascending order.
    TPbmHeaderSource(std::string path, bool sequential);
    ~TPbmHeaderSource();
    TPbmHeaderSource(const TPbmHeaderSource&) = delete;
    TPbmHeaderSource& operator=(const TPbmHeaderSource&) = delete;

    const std::string& Path() const { return FPath; }
    uint64_t Size() const { return FSize; }
    TFileStamp Stamp() const { return FStamp; }
    // The bytes from `position` on: at least `want` of them unless the file ends first (then all that are
    // left). Valid until the next call.
    std::span<const uint8_t> At(uint64_t position, size_t want);

private:
    std::string FPath;
    int FFd = -1;
    uint64_t FSize = 0;
    TFileStamp FStamp = 0;
    TByteImage FBuffer;        // the whole file, or the current window
    uint64_t FWindowStart = 0; // file position of FBuffer[0]
    bool FWhole = false;
};

} // namespace pw
