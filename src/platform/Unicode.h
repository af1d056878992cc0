#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pw {

// Appends the UTF-8 bytes of a code point.
inline void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Decodes the UTF-8 sequence that starts at text[i] (i < text.size()) and moves i past it. Gives false for
// a malformed sequence: a stray or unknown lead byte, a missing continuation byte (i then stops in front
// of the byte that broke the sequence), an overlong form, a surrogate or a value above U+10FFFF.
bool NextUtf8(std::string_view text, size_t& i, char32_t& codePoint);

// True when the bytes are well-formed UTF-8 from start to end.
bool IsValidUtf8(std::string_view text);

// Calls fn(codePoint) for each character of UTF-16 bytes in the given byte order: surrogate pairs are
// joined, a lone surrogate gives U+FFFD, and a last odd byte is ignored.
template <class Fn> void ForEachUtf16CodePoint(std::string_view bytes, bool bigEndian, Fn&& fn) {
    auto unit = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t code = unit(i);
        if (code >= 0xD800 && code <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        fn(code >= 0xD800 && code <= 0xDFFF ? char32_t{0xFFFD} : code);
    }
}

// UTF-16 bytes in the given byte order as UTF-8, as ForEachUtf16CodePoint reads them.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

} // namespace pw
