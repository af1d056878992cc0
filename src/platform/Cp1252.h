#pragma once

#include <string>
#include <string_view>

namespace pw {

// Compound texts are 8-bit Windows-1252. These are the only conversions between them and Unicode.
// The five bytes that Windows-1252 leaves undefined map to the C1 control of the same value, so every
// byte value survives a round trip.
char32_t Cp1252ToCodePoint(unsigned char byte);

// Returns false for a code point that has no Windows-1252 byte.
bool CodePointToCp1252(char32_t codePoint, unsigned char& byte);

std::string Cp1252ToUtf8(std::string_view text);

// Invalid UTF-8 sequences and code points without a Windows-1252 byte become '?'.
std::string Utf8ToCp1252(std::string_view text);

} // namespace pw
