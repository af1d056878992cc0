#pragma once

#include <cstdint>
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

// The fast path of the number reading here and in the exchange formats (ParseLocaleDouble), fed one
// character at a time so that a scanner can read a number while it looks for its end: plain "123" or
// "12.5" of up to 15 digits. Digits and power of ten are then exact in double and long double, so one
// division rounds correctly, as the full conversion would. Value is false for anything else (signs,
// exponents, more digits), which the full conversion then reads.
class TShortDecimal {
public:
    void Add(char c, char separator) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
        if (digit < 10) {
            FDigits = FDigits * 10 + digit;
            ++FCount;
        } else if (c == separator && FIntegerDigits < 0) {
            FIntegerDigits = FCount;
        } else {
            FPlain = false;
        }
    }
    template <class T> bool Value(T& value) const {
        if (!FPlain || FCount == 0 || FCount > 15) return false;
        value = static_cast<T>(FDigits) /
                static_cast<T>(kExactPow10[FIntegerDigits < 0 ? 0 : FCount - FIntegerDigits]);
        return true;
    }
    // The whole of `text` as a plain short decimal.
    template <class T> static bool Read(std::string_view text, char separator, T& value) {
        if (text.size() > 16) return false; // more than 15 digits and a separator
        TShortDecimal reader;
        for (const char c : text)
            reader.Add(c, separator);
        return reader.Value(value);
    }

private:
    static constexpr double kExactPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    uint64_t FDigits = 0; // wraps beyond 19 digits, when the value is not used
    int FCount = 0;
    int FIntegerDigits = -1; // digits before the separator; -1 while none was seen
    bool FPlain = true;
};

// Reads an optional sign, digits with at most one `separator` and an optional exponent, between
// optional blanks. Parses at the widest precision available so that callers can tell whether a
// narrower field holds the number exactly. False for anything else, also for numbers out of range.
// ParseLocaleDouble (exchange/NumberParse.h) reads the file formats by the same rules, rounding straight
// to double; both share TShortDecimal.
bool ParseDecimal(std::string_view text, char separator, long double& value);

} // namespace pw
