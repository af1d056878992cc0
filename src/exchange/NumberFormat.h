#pragma once

#include "exchange/FixedNotationFast.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace pw {

// Number notations of the export files, appended to a text buffer without streams or printf: the hot
// path of exports that write hundreds of millions of numbers.
//
// AppendFixedNotation is the fixed notation of platform/DecimalText.h (the same digits for every value:
// the shortest decimal form of the stored float or double rounded halves away from zero, no "-" on a
// value that rounds to zero) padded with blanks on the left to at least `width` characters, as "%4.0f".
// At most 9 decimals and a width of at most 32 are used. PutFixedNotation writes at p, which must have
// room for kMaxFixedChars characters, and returns the end of what it wrote; bytes after that end, within
// the room, may have been overwritten as scratch.
inline constexpr size_t kMaxFixedChars = 360; // the digits of the largest double, 9 decimals, the width
inline constexpr int kMaxFixedWidth = fixed_detail::kMaxWidth;

// The values that the inline part does not take.
char* PutFixedNotationSlow(char* p, double value, int decimals, char decimalSep, int width);
char* PutFixedNotationSlow(char* p, float value, int decimals, char decimalSep, int width);

[[gnu::always_inline]] inline char* PutFixedNotation(char* p, double value, int decimals,
                                                     char decimalSep = '.', int width = 0) {
    char* end = fixed_detail::TryPutFast(p, value, decimals, decimalSep, width);
    return end ? end : PutFixedNotationSlow(p, value, decimals, decimalSep, width);
}
[[gnu::always_inline]] inline char* PutFixedNotation(char* p, float value, int decimals,
                                                     char decimalSep = '.', int width = 0) {
    char* end = fixed_detail::TryPutFast(p, value, decimals, decimalSep, width);
    return end ? end : PutFixedNotationSlow(p, value, decimals, decimalSep, width);
}
void AppendFixedNotation(std::string& out, double value, int decimals, char decimalSep = '.', int width = 0);
void AppendFixedNotation(std::string& out, float value, int decimals, char decimalSep = '.', int width = 0);

// A decimal integer with at least `minDigits` digits, padded with leading zeros ("%.6d").
void AppendInt(std::string& out, int64_t value, int minDigits = 1);

// The decimal separator of the C library's current LC_NUMERIC locale.
char LocaleDecimalSeparator();

// The decimal separator of the numeric locale that the environment (LC_ALL, LC_NUMERIC, LANG) selects;
// leaves the program's own locale as it was.
char EnvironmentDecimalSeparator();

// `text` when it is one character, else the environment's separator; false for a text of other length.
bool DecimalSeparatorOrEnvironment(const std::string& text, char& separator);

} // namespace pw
