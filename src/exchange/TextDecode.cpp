/*
 * Turns the bytes of a foreign text file into 8-bit Windows-1252 text: a byte-order mark wins,
 * then the encoding the user chose, and Auto takes UTF-8 only when the non-ASCII bytes form valid
 * UTF-8. Code points are mapped through CodePointToCp1252 or Utf8ToCp1252; a false result means
 * the input bytes are to be used unchanged.
 */
#include "exchange/TextDecode.h"

#include "platform/Cp1252.h"
#include "platform/Unicode.h"

#include <utility>

namespace pw {

namespace {

void AppendCodePoint(std::string& out, char32_t cp) {
    unsigned char byte = 0;
    out += CodePointToCp1252(cp, byte) ? static_cast<char>(byte) : '?';
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& out) {
    out.clear();
    // Each code point takes at least one two-byte unit and yields one output byte, so half the
    // input size is an upper bound.
    out.reserve(bytes.size() / 2);
    ForEachUtf16CodePoint(bytes, bigEndian, [&](char32_t cp) { AppendCodePoint(out, cp); });
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
    // substr clamps, so input shorter than the mark compares unequal instead of failing.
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

bool ParseTextEncoding(std::string_view name, TTextEncoding& encoding) {
    // Only A-Z are lowered, so "UTF-8" matches while a name such as "utf16le" without the hyphen
    // does not.
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    static const std::pair<const char*, TTextEncoding> kNames[] = {
        {"auto", TTextEncoding::Auto},          {"windows-1252", TTextEncoding::Windows1252},
        {"cp1252", TTextEncoding::Windows1252}, {"utf-8", TTextEncoding::Utf8},
        {"utf8", TTextEncoding::Utf8},          {"utf-16le", TTextEncoding::Utf16LE},
        {"utf-16be", TTextEncoding::Utf16BE}};
    for (const auto& [text, value] : kNames) {
        if (lower == text) {
            encoding = value;
            return true;
        }
    }
    return false;
}

bool DecodeText(std::string_view bytes, TTextEncoding encoding, std::string& decoded) {
    if (DecodeByByteOrderMark(bytes, decoded)) return true;
    switch (encoding) {
    case TTextEncoding::Windows1252:
        return false;
    case TTextEncoding::Utf8:
        decoded = Utf8ToCp1252(bytes);
        return true;
    case TTextEncoding::Utf16LE:
    case TTextEncoding::Utf16BE:
        DecodeUtf16(bytes, encoding == TTextEncoding::Utf16BE, decoded);
        return true;
    case TTextEncoding::Auto:
        break;
    }
    // Everything before the first byte above ASCII is the same in both; from there, Windows-1252 text
    // almost never reads as well-formed UTF-8.
    size_t first = 0;
    while (first < bytes.size() && static_cast<unsigned char>(bytes[first]) < 0x80)
        ++first;
    // Pure ASCII, empty input included, returns false because it reads the same either way;
    // "caf\xC3\xA9" is validated from byte 3 and decoded, while "caf\xE9" is not valid UTF-8 and
    // stays Windows-1252.
    if (first == bytes.size() || !IsValidUtf8(bytes.substr(first))) return false;
    decoded = Utf8ToCp1252(bytes);
    return true;
}

} // namespace pw
