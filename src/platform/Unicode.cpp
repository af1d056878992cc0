/*
 * Decodes UTF-8 one code point at a time and checks whole texts with it; the UTF-16 conversion
 * hands its work to ForEachUtf16CodePoint and AppendUtf8.
 */
#include "platform/Unicode.h"

namespace pw {

// i must be below text.size(); it moves past the bytes read, also when false is returned.
bool NextUtf8(std::string_view text, size_t& i, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        codePoint = lead;
        return true;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The lead byte gives the number of continuation bytes and its own payload bits; leads from
    // 0x80 to 0xBF and from 0xF8 upward are refused.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
        // Six bits come from each continuation byte: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, which is below 0x80), values beyond 0x10FFFF and
    // UTF-16 surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    codePoint = cp;
    return true;
}

bool IsValidUtf8(std::string_view text) {
    char32_t codePoint = 0;
    for (size_t i = 0; i < text.size();)
        if (!NextUtf8(text, i, codePoint)) return false;
    return true;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    // One output byte is reserved per input byte as a first guess.
    out.reserve(bytes.size());
    ForEachUtf16CodePoint(bytes, bigEndian, [&](char32_t codePoint) { AppendUtf8(out, codePoint); });
    return out;
}

} // namespace pw
