/*
 * Maps single Windows-1252 bytes to code points through a 32-entry table for 0x80..0x9F and as
 * themselves elsewhere. It maps back by range checks and a search of the same table. Whole strings
 * are converted by way of AppendUtf8 and NextUtf8.
 */
#include "platform/Cp1252.h"

#include "platform/Unicode.h"

#include <array>

namespace pw {

namespace {

// Code points of the bytes 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

bool CodePointToCp1252(char32_t codePoint, unsigned char& byte) {
    // Other code points are found by position in the table, where entry k stands for byte 0x80 +
    // k.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        byte = static_cast<unsigned char>(codePoint);
        return true;
    }
    for (size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] == codePoint) {
            byte = static_cast<unsigned char>(0x80 + k);
            return true;
        }
    }
    return false;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    // An eighth more room allows for bytes that become several UTF-8 bytes.
    out.reserve(text.size() + text.size() / 8);
    for (char c : text)
        AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t codePoint = 0;
        unsigned char byte = '?';
        // The loop advances only through NextUtf8 moving i, for failed sequences too.
        if (!NextUtf8(text, i, codePoint) || !CodePointToCp1252(codePoint, byte)) byte = '?';
        out += static_cast<char>(byte);
    }
    return out;
}

} // namespace pw
