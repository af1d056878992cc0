#include "exchange/TextDecode.h"

#include "platform/Cp1252.h"

namespace pw {

namespace {

void AppendCodePoint(std::string& out, char32_t cp) {
    unsigned char byte = 0;
    out += CodePointToCp1252(cp, byte) ? static_cast<char>(byte) : '?';
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& out) {
    out.clear();
    out.reserve(bytes.size() / 2);
    auto unit = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
    };
    const size_t end = bytes.size() & ~size_t{1};
    for (size_t i = 0; i < end; i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 2 < end) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendCodePoint(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendCodePoint(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

} // namespace

bool DecodeByByteOrderMark(std::string_view bytes, std::string& decoded) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        decoded = Utf8ToCp1252(bytes.substr(3));
        return true;
    }
    if (StartsWith(bytes, "\xFF\xFE")) {
        DecodeUtf16(bytes.substr(2), false, decoded);
        return true;
    }
    if (StartsWith(bytes, "\xFE\xFF")) {
        DecodeUtf16(bytes.substr(2), true, decoded);
        return true;
    }
    return false;
}

} // namespace pw
