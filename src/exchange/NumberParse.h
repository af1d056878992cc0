#pragma once

#include "platform/DecimalText.h"

#include <string_view>

namespace pw {

// A number as a user types it: optional sign, digits with at most one `decimalSep`, optional exponent
// ("e" or "E", optional sign, digits); at least one mantissa digit, nothing else around it. False for
// anything else, including values out of the double range. Shares the short-decimal fast path with the
// editor's ParseDecimal (platform/DecimalText.h); the full conversions stay apart because that one reads
// long doubles between blanks and this one must round straight to double.
bool ParseLocaleDouble(std::string_view text, char decimalSep, double& value);

// A decimal integer in the 32-bit range with an optional sign; false for anything else.
bool ParseDecimalInt(std::string_view text, int& value);

} // namespace pw
