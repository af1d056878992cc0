#include "exchange/Base64.h"

#include <algorithm>
#include <cstddef>

namespace pw {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kLineLength = 76;
constexpr size_t kLineBytes = kLineLength / 4 * 3;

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
    const size_t encoded = (size + 2) / 3 * 4;
    out.reserve(out.size() + encoded + encoded / kLineLength * 2);
    char line[kLineLength + 2];
    for (size_t done = 0; done < size; done += kLineBytes) {
        const size_t piece = std::min(kLineBytes, size - done);
        char* end = EncodeLine(line, data + done, piece);
        if (end - line == static_cast<std::ptrdiff_t>(kLineLength)) *end++ = '\r', *end++ = '\n';
        out.append(line, end);
    }
}

} // namespace pw
