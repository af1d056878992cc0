/*
 * Encodes bytes as base64 text in lines of 76 characters, each ending CR LF, appended to a string
 * that is grown once up front. Full 57-byte lines take a fast path that turns 12 input bits into
 * two characters with one table lookup. On little-endian machines it also stores eight characters
 * from six bytes at once. The final partial line goes through EncodeLine, with '=' padding.
 */
#include "exchange/Base64.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pw {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kLineLength = 76;
// 76 characters / 4 * 3 gives 57 bytes per full line.
constexpr size_t kLineBytes = kLineLength / 4 * 3;

// Two characters for each 12 bits, as they lie in memory.
constexpr auto kPairs = [] {
    std::array<uint16_t, 4096> table{};
    for (uint32_t v = 0; v < 4096; ++v) {
        const auto first = static_cast<uint8_t>(kAlphabet[v >> 6]);
        const auto second = static_cast<uint8_t>(kAlphabet[v & 63]);
        table[v] = static_cast<uint16_t>(std::endian::native == std::endian::little ? first | second << 8
                                                                                    : first << 8 | second);
    }
    return table;
}();

// Encodes up to 57 bytes (one line of 76 characters) at p; returns the end.
char* EncodeLine(char* p, const uint8_t* data, size_t size) {
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        *p++ = kAlphabet[(v >> 18) & 63];
        *p++ = kAlphabet[(v >> 12) & 63];
        *p++ = kAlphabet[(v >> 6) & 63];
        *p++ = kAlphabet[v & 63];
    }
    // One leftover byte gives two characters and "=="; two leftover bytes give three characters
    // and "=".
    if (const size_t rest = size - i; rest > 0) {
        const uint32_t v = (uint32_t{data[i]} << 16) | (rest == 2 ? uint32_t{data[i + 1]} << 8 : 0);
        *p++ = kAlphabet[(v >> 18) & 63];
        *p++ = kAlphabet[(v >> 12) & 63];
        *p++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *p++ = '=';
    }
    return p;
}

} // namespace

void AppendBase64Lines(std::string& out, const uint8_t* data, size_t size) {
    const size_t fullLines = size / kLineBytes;
    const size_t rest = size % kLineBytes;
    // Rounded up to whole groups of four: 10 bytes give 16 characters. Only a rest of 55 or 56
    // reaches 76, and then a CR LF follows.
    const size_t restLength = (rest + 2) / 3 * 4; // 76 for 55 and 56 bytes, padding included
    const size_t start = out.size();
    // Resizing once lets p write straight into the string's buffer.
    out.resize(start + fullLines * (kLineLength + 2) + restLength + (restLength == kLineLength ? 2 : 0));
    char* p = out.data() + start;
    for (size_t line = 0; line < fullLines; ++line, data += kLineBytes) {
        size_t i = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Six bytes at a time, as eight characters in one store; the load of eight bytes stays
            // within the line (the last one ends at byte 56 of 57).
            for (; i + 6 <= kLineBytes - 3; i += 6) {
                uint64_t v;
                std::memcpy(&v, data + i, sizeof v);
                // The swap puts data[i] in the top byte, so v >> 52 is the first 12 bits; the two
                // lowest loaded bytes are not used.
                v = __builtin_bswap64(v);
                const uint64_t word = uint64_t{kPairs[v >> 52]} | uint64_t{kPairs[(v >> 40) & 4095]} << 16 |
                                      uint64_t{kPairs[(v >> 28) & 4095]} << 32 |
                                      uint64_t{kPairs[(v >> 16) & 4095]} << 48;
                std::memcpy(p, &word, sizeof word);
                p += 8;
            }
        }
        // Machines that are not little-endian do the whole line here, three bytes per round.
        for (; i < kLineBytes; i += 3) {
            const uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
            std::memcpy(p, &kPairs[v >> 12], 2);
            std::memcpy(p + 2, &kPairs[v & 4095], 2);
            p += 4;
        }
        *p++ = '\r';
        *p++ = '\n';
    }
    p = EncodeLine(p, data, rest);
    // The last line gets a CR LF only when it is exactly 76 characters long; a shorter last line
    // or an empty rest gets none.
    if (restLength == kLineLength) *p++ = '\r', *p++ = '\n';
}

} // namespace pw
