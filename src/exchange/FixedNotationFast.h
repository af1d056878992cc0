#pragma once

#include <cmath>
#include <cstdint>

namespace pw::fixed_detail {

// The inline part of PutFixedNotation (exchange/NumberFormat.h): values whose rounding is plain, which
// are nearly all of them. Inline so that calls with constant decimals and width fold.

inline constexpr int kMaxFastDecimals = 9;
inline constexpr int kMaxWidth = 32;
inline constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
inline constexpr uint64_t kPowers[] = {1ull,
                                       10ull,
                                       100ull,
                                       1000ull,
                                       10000ull,
                                       100000ull,
                                       1000000ull,
                                       10000000ull,
                                       100000000ull,
                                       1000000000ull,
                                       10000000000ull,
                                       100000000000ull,
                                       1000000000000ull,
                                       10000000000000ull,
                                       100000000000000ull,
                                       1000000000000000ull,
                                       10000000000000000ull,
                                       100000000000000000ull,
                                       1000000000000000000ull,
                                       10000000000000000000ull};
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the magnitude `units` (the value times 10^decimals, already rounded) in place: blanks, sign,
// integer digits, separator, decimals.
inline char* PutScaled(char* out, bool negative, uint64_t units, int decimals, char sep, int width) {
    int digits = 1;
    while (digits < 20 && units >= kPowers[digits])
        ++digits;
    if (digits < decimals + 1) digits = decimals + 1;
    const int length = digits + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0);
    for (int i = length; i < width; ++i)
        *out++ = ' ';
    if (negative) *out++ = '-';
    char* end = out + digits + (decimals > 0 ? 1 : 0);
    char* p = end;
    for (int i = 0; i < decimals; ++i) {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (decimals > 0) *--p = sep;
    while (p - out >= 2) {
        const auto pair = static_cast<size_t>(units % 100) * 2;
        units /= 100;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
    }
    if (p > out) *--p = static_cast<char>('0' + units % 10);
    return end;
}

// Writes the value and returns the end, or returns nullptr when its rounding needs the shortest decimal
// form: values near a half at the chosen precision, and values too large for 64-bit units.
template <class T> inline char* TryPutFast(char* out, T value, int decimals, char sep, int width) {
    if (decimals < 0 || decimals > kMaxFastDecimals) return nullptr;
    if (width > kMaxWidth) width = kMaxWidth;
    const double scaled = std::fabs(static_cast<double>(value)) * kPow10[decimals];
    if (!(scaled < 4.0e15)) return nullptr;
    const auto whole = static_cast<uint64_t>(scaled); // truncation is floor here
    const double frac = scaled - static_cast<double>(whole);
    // Far enough from a half that the shortest decimal form rounds the same way.
    const double tolerance = scaled * (sizeof(T) == sizeof(float) ? 2.5e-7 : 5e-16) + 1e-300;
    if (!(std::fabs(frac - 0.5) > tolerance)) return nullptr;
    const uint64_t units = whole + (frac > 0.5 ? 1 : 0);
    return PutScaled(out, units != 0 && std::signbit(value), units, decimals, sep, width);
}

} // namespace pw::fixed_detail
