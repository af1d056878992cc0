#pragma once

#include <string>
#include <string_view>

namespace pw {

// Numbers as the user reads and types them in the editor: plain decimal notation with the user's
// decimal separator, no thousands separators.

// Appends `value` with exactly `decimals` digits after the separator (none and no separator for 0).
// Rounds the decimal number the stored value stands for (its shortest form that reads back to the same
// float or double) halves away from zero, so a weight stored as 78.45f shows as 78.5 with one decimal
// although the nearest float lies just below 78.45. "NAN", "INF" or "-INF" for values not finite.
void AppendFixed(std::string& out, float value, int decimals, char separator);
void AppendFixed(std::string& out, double value, int decimals, char separator);
std::string FormatFixed(float value, int decimals, char separator);
std::string FormatFixed(double value, int decimals, char separator);

// Reads an optional sign, digits with at most one `separator` and an optional exponent, between
// optional blanks. Parses at the widest precision available so that callers can tell whether a
// narrower field holds the number exactly. False for anything else, also for numbers out of range.
bool ParseDecimal(std::string_view text, char separator, long double& value);

} // namespace pw
