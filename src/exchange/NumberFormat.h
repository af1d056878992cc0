#pragma once

#include <cstdint>
#include <string>

namespace pw {

// Number notations of the export files, appended to a text buffer without streams or printf.
//
// AppendFixed writes `decimals` digits after the separator (no separator when 0), a leading "-" for a
// negative value that does not round to zero, and pads with blanks on the left to at least `width`
// characters. It rounds the decimal number that the stored value stands for (its shortest round-trip
// form, the way the grid shows it) halves away from zero: 78.45f gives 78.5 with one decimal, although
// the nearest float lies just below 78.45. Values too large to carry a fraction are written exactly.
void AppendFixed(std::string& out, double value, int decimals, char decimalSep = '.', int width = 0);
void AppendFixed(std::string& out, float value, int decimals, char decimalSep = '.', int width = 0);

// A decimal integer with at least `minDigits` digits, padded with leading zeros ("%.6d").
void AppendInt(std::string& out, int64_t value, int minDigits = 1);

// The decimal separator of the C library's current LC_NUMERIC locale.
char LocaleDecimalSeparator();

} // namespace pw
