#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// The four digits of 0..9999 with leading zeros, as a word holding the characters in memory order.
inline constexpr auto kDigits4 = [] {
    std::array<uint32_t, 10000> table{};
    for (uint32_t v = 0; v < 10000; ++v) {
        const uint32_t c[4] = {'0' + v / 1000, '0' + v / 100 % 10, '0' + v / 10 % 10, '0' + v % 10};
        table[v] = std::endian::native == std::endian::little ? c[0] | c[1] << 8 | c[2] << 16 | c[3] << 24
                                                              : c[0] << 24 | c[1] << 16 | c[2] << 8 | c[3];
    }
    return table;
}();

// Writes the last n (1..4) digits of v < 10000 at p with one 4-byte store, so up to 3 bytes after the
// returned end are scratch.
inline char* PutDigits4(char* p, uint32_t v, int n) {
    const int drop = 8 * (4 - n);
    const uint32_t word =
        std::endian::native == std::endian::little ? kDigits4[v] >> drop : kDigits4[v] << drop;
    std::memcpy(p, &word, sizeof word);
    return p + n;
}

// The number of decimal digits of v: log10 estimated from the bit length, then corrected by one compare.
inline int CountDigits(uint32_t v) {
    const uint32_t w = v | 1;
    const int estimate = ((32 - std::countl_zero(w)) * 1233) >> 12;
    return estimate + 1 - (w < kPowers[estimate] ? 1 : 0);
}

// PutScaled for an integer part below 10^8 and at most 4 decimals, the common case: digits four at a
// time from a table instead of one division per digit.
[[gnu::always_inline]] inline char* PutScaledSmall(char* out, bool negative, uint32_t whole,
                                                   uint32_t fraction, int decimals, char sep, int width) {
    const int digits = CountDigits(whole);
    const int length = digits + (decimals > 0 ? decimals + 1 : 0) + (negative ? 1 : 0);
    if (width > length) {
        std::memset(out, ' ', kMaxWidth);
        out += width - length;
    }
    if (negative) *out++ = '-';
    if (whole < 10000) {
        out = PutDigits4(out, whole, digits);
    } else {
        out = PutDigits4(out, whole / 10000, digits - 4);
        out = PutDigits4(out, whole % 10000, 4);
    }
    if (decimals > 0) {
        *out++ = sep;
        out = PutDigits4(out, fraction, decimals);
    }
    return out;
}

// 0..9999 padded with blanks to four characters ("  41"), as a word holding the characters in memory
// order.
inline constexpr auto kPadded4 = [] {
    std::array<uint32_t, 10000> table{};
    for (uint32_t v = 0; v < 10000; ++v) {
        uint32_t c[4] = {'0' + v / 1000, '0' + v / 100 % 10, '0' + v / 10 % 10, '0' + v % 10};
        for (int i = 0; i < 3 && c[i] == '0'; ++i)
            c[i] = ' ';
        table[v] = std::endian::native == std::endian::little ? c[0] | c[1] << 8 | c[2] << 16 | c[3] << 24
                                                              : c[0] << 24 | c[1] << 16 | c[2] << 8 | c[3];
    }
    return table;
}();

// A value rounded to `units` (below 10000 * 10^decimals, at most 4 decimals), the integer part as one
// table word and one store, the blanks of a wider field before it.
[[gnu::always_inline]] inline char* PutSmallUnits(char* out, uint32_t units, int decimals, char sep,
                                                  int width) {
    const auto scale = static_cast<uint32_t>(kPowers[decimals]);
    uint32_t word = kPadded4[units / scale];
    const uint32_t marks = word ^ 0x20202020u; // zero bytes where the blanks are
    const int blanks =
        (std::endian::native == std::endian::little ? std::countr_zero(marks) : std::countl_zero(marks)) / 8;
    const int fieldWidth = std::min(width, kMaxWidth) - (decimals > 0 ? decimals + 1 : 0);
    if (fieldWidth > 4) {
        std::memset(out, ' ', kMaxWidth);
        out += fieldWidth - 4;
    }
    const int size = std::max(4 - blanks, std::min(fieldWidth, 4));
    if constexpr (std::endian::native == std::endian::little)
        word >>= 8 * (4 - size);
    else
        word <<= 8 * (4 - size);
    std::memcpy(out, &word, sizeof word);
    out += size;
    if (decimals > 0) {
        *out++ = sep;
        out = PutDigits4(out, units % scale, decimals);
    }
    return out;
}

// The most common notations of the exports, a number whose integer part is below 10000, with at most
// 4 decimals (peak masses and abundances). Returns nullptr for values that are negative, larger, or
// near a half.
template <class T>
[[gnu::always_inline]] inline char* TryPutSmall(char* out, T value, int decimals, char sep, int width) {
    // Whole-numbered float masses, the most common value of all, are their own shortest form.
    if constexpr (sizeof(T) == sizeof(float)) {
        if (decimals == 0 && value >= 0.0f && value < 10000.0f) {
            const auto whole = static_cast<uint32_t>(value);
            if (static_cast<float>(whole) == value) return PutSmallUnits(out, whole, 0, sep, width);
        }
    }
    const double scaled = static_cast<double>(value) * kPow10[decimals];
    if (!(scaled >= 0.0 && scaled < 9999.25 * kPow10[decimals])) return nullptr;
    const auto whole = static_cast<uint32_t>(scaled);
    const double frac = scaled - static_cast<double>(whole);
    // The tolerance of TryPutFast.
    const double tolerance = scaled * (sizeof(T) == sizeof(float) ? 2.5e-7 : 5e-16) + 1e-300;
    if (!(std::fabs(frac - 0.5) > tolerance)) return nullptr;
    return PutSmallUnits(out, whole + (frac > 0.5 ? 1 : 0), decimals, sep, width);
}

// Writes the value and returns the end, or returns nullptr when its rounding needs the shortest decimal
// form: values near a half at the chosen precision, and values too large for 64-bit units.
template <class T>
[[gnu::always_inline]] inline char* TryPutFast(char* out, T value, int decimals, char sep, int width) {
    if (decimals >= 0 && decimals <= 4)
        if (char* end = TryPutSmall(out, value, decimals, sep, width)) return end;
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
    const bool negative = units != 0 && std::signbit(value);
    if (decimals <= 4 && units < 100000000ull * kPowers[decimals]) {
        const uint64_t scale = kPowers[decimals];
        return PutScaledSmall(out, negative, static_cast<uint32_t>(units / scale),
                              static_cast<uint32_t>(units % scale), decimals, sep, width);
    }
    return PutScaled(out, negative, units, decimals, sep, width);
}

} // namespace pw::fixed_detail
