/*
 * Reads big-endian words and byte ranges from a borrowed image, checking each range with Has
 * first; a range that does not fit throws FileError with the path, the field name, the offset and
 * both sizes.
 */
#pragma once

#include "platform/BigEndian.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace pw {

// Bounds-checked big-endian reads from a file image; every failure names the file and the offset.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size, std::string path)
        : FData(data), FSize(size), FPath(std::move(path)) {}

    size_t Size() const { return FSize; }
    const std::string& Path() const { return FPath; }
    // Testing offset first keeps FSize - offset from wrapping; in a 12-byte file, 4 bytes at 10
    // fail since 4 > 2.
    bool Has(size_t offset, size_t count) const { return offset <= FSize && count <= FSize - offset; }
    void Require(size_t offset, size_t count, const char* what) const {
        if (!Has(offset, count))
            throw FileError(FPath, std::string("file too short: ") + what + " at byte " +
                                       std::to_string(offset) + " needs " + std::to_string(count) +
                                       " bytes, the file has " + std::to_string(FSize));
    }
    uint16_t BE16(size_t offset, const char* what) const {
        Require(offset, 2, what);
        return GetBE16(FData + offset);
    }
    uint32_t BE32(size_t offset, const char* what) const {
        Require(offset, 4, what);
        return GetBE32(FData + offset);
    }
    // Points into the image rather than copying, so it lasts only as long as the data given to the
    // constructor.
    const uint8_t* Bytes(size_t offset, size_t count, const char* what) const {
        Require(offset, count, what);
        return FData + offset;
    }

private:
    const uint8_t* FData;
    size_t FSize;
    std::string FPath;
};

} // namespace pw
