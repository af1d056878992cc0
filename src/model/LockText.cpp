#include "model/LockText.h"

#include "platform/Cp1252.h"
#include "platform/Unicode.h"

namespace pw {

namespace {

// Unmarked UTF-16 of mostly Latin text: every other byte zero, the rest not.
bool LooksLikeUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const char high = bigEndian ? bytes[i] : bytes[i + 1];
        const char low = bigEndian ? bytes[i + 1] : bytes[i];
        if (high != 0 || low == 0) return false;
    }
    return true;
}

std::string Decoded(std::string_view bytes) {
    auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    // A UTF-8 mark before bytes that are no UTF-8 does not make them so: they are taken as 8-bit text.
    if (startsWith("\xEF\xBB\xBF"))
        return IsValidUtf8(bytes.substr(3)) ? std::string(bytes.substr(3))
                                            : Cp1252ToUtf8(std::string(bytes.substr(3)));
    if (startsWith("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (startsWith("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    if (LooksLikeUtf16(bytes, false)) return Utf16ToUtf8(bytes, false);
    if (LooksLikeUtf16(bytes, true)) return Utf16ToUtf8(bytes, true);
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Cp1252ToUtf8(std::string(bytes));
}

} // namespace

std::string DecodeLockText(std::string_view bytes) {
    const std::string text = Decoded(bytes);
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r'))
            AppendUtf8(shown, 0x2400 + u);
        else if (u == 0x7F)
            AppendUtf8(shown, 0x2421);
        else
            shown += c;
    }
    return shown;
}

} // namespace pw
