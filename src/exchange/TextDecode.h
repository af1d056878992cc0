#pragma once

#include <string>
#include <string_view>

namespace pw {

// Text files from other programs: a byte-order mark (UTF-8, UTF-16 little- or big-endian) selects the
// decoding into 8-bit Windows-1252 text (characters without a byte there become "?"), and `decoded`
// receives the result. Without a mark the bytes already are 8-bit text: returns false and leaves
// `decoded` alone, so the caller can use the bytes in place.
bool DecodeByByteOrderMark(std::string_view bytes, std::string& decoded);

// How the text of a file without a byte-order mark is encoded. Auto takes UTF-8 when the bytes are
// well-formed UTF-8 and hold more than ASCII, and Windows-1252 otherwise.
enum class TTextEncoding { Auto, Windows1252, Utf8, Utf16LE, Utf16BE };

// The encoding of a name as a user gives it ("auto", "windows-1252" or "cp1252", "utf-8", "utf-16le",
// "utf-16be", letter case ignored); false for any other name.
bool ParseTextEncoding(std::string_view name, TTextEncoding& encoding);
inline constexpr const char* kTextEncodingNames = "auto, windows-1252, utf-8, utf-16le, utf-16be";

// As DecodeByByteOrderMark, with `encoding` deciding for bytes without a mark: false when the bytes are
// Windows-1252 text to be used in place.
bool DecodeText(std::string_view bytes, TTextEncoding encoding, std::string& decoded);

} // namespace pw
