#pragma once

#include <string>
#include <string_view>

namespace pw {

// Numbers as the user reads and types them in the editor: plain decimal notation with the user's
// decimal separator, no thousands separators.

// Appends `value` with exactly `decimals` digits after the separator (none and no separator for 0),
// rounded halves away from zero; "NAN", "INF" or "-INF" for values that are not finite.
void AppendFixed(std::string& out, double value, int decimals, char separator);
std::string FormatFixed(double value, int decimals, char separator);

// Reads an optional sign, digits with at most one `separator` and an optional exponent, between
// optional blanks. Parses at the widest precision available so that callers can tell whether a
// narrower field holds the number exactly. False for anything else, also for numbers out of range.
bool ParseDecimal(std::string_view text, char separator, long double& value);

} // namespace pw
