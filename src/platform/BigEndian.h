#pragma once

#include <cstdint>
#include <cstring>

namespace pw {

// Library and DATA.MS files store every integer big-endian.
inline uint16_t GetBE16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}
inline uint32_t GetBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void PutBE16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}
inline void PutBE32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
// Converts a word kept in file byte order (as in TRawCondense) to its value.
inline uint16_t FromBE16(uint16_t stored) {
    uint8_t b[2];
    std::memcpy(b, &stored, 2);
    return GetBE16(b);
}
inline uint32_t FromBE32(uint32_t stored) {
    uint8_t b[4];
    std::memcpy(b, &stored, 4);
    return GetBE32(b);
}
inline uint16_t ToBE16(uint16_t value) {
    uint16_t stored;
    uint8_t b[2];
    PutBE16(b, value);
    std::memcpy(&stored, b, 2);
    return stored;
}
inline uint32_t ToBE32(uint32_t value) {
    uint32_t stored;
    uint8_t b[4];
    PutBE32(b, value);
    std::memcpy(&stored, b, 4);
    return stored;
}

} // namespace pw
