#include "exchange/TextDecode.h"

#include "platform/Cp1252.h"
#include "platform/Unicode.h"

namespace pw {

namespace {

void AppendCodePoint(std::string& out, char32_t cp) {
    unsigned char byte = 0;
    out += CodePointToCp1252(cp, byte) ? static_cast<char>(byte) : '?';
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& out) {
    out.clear();
    out.reserve(bytes.size() / 2);
    ForEachUtf16CodePoint(bytes, bigEndian, [&](char32_t cp) { AppendCodePoint(out, cp); });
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
