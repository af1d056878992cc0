#pragma once

#include <cstdint>
#include <string_view>

namespace pw {

// A number as a user types it: optional sign, digits with at most one `decimalSep`, optional exponent
// ("e" or "E", optional sign, digits); at least one mantissa digit, nothing else around it. False for
// anything else, including values out of the double range.
bool ParseLocaleDouble(std::string_view text, char decimalSep, double& value);

// The fast path of ParseLocaleDouble, fed one character at a time so that a scanner can read a number
// while it looks for its end: plain "123" or "12.5" of up to 15 digits, whose digits and power of ten
// are exact doubles, so that one division rounds correctly, as the full parser would. Value is false for
// anything else, which the full parser then reads.
class TShortDecimal {
public:
    void Add(char c, char decimalSep) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
        if (digit < 10) {
            FDigits = FDigits * 10 + digit;
            ++FCount;
            FFraction += FFraction >= 0 ? 1 : 0;
        } else if (c == decimalSep && FFraction < 0) {
            FFraction = 0;
        } else {
            FPlain = false;
        }
    }
    bool Value(double& value) const {
        if (!FPlain || FCount == 0 || FCount > 15) return false;
        value = static_cast<double>(FDigits) / kExactPow10[FFraction > 0 ? FFraction : 0];
        return true;
    }

private:
    static constexpr double kExactPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    uint64_t FDigits = 0; // wraps beyond 19 digits, when the value is not used
    int FCount = 0;
    int FFraction = -1; // digits after the separator; -1 before it
    bool FPlain = true;
};

// A decimal integer in the 32-bit range with an optional sign; false for anything else.
bool ParseDecimalInt(std::string_view text, int& value);

} // namespace pw
