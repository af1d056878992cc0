#include "exchange/NumberFormat.h"

#include "platform/DecimalText.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>

namespace pw {

namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int kMaxFastDecimals = 9;

// Writes `text` right-aligned in `width` characters at p.
char* PutPadded(char* p, const char* text, size_t size, int width) {
    if (static_cast<int>(size) < width) {
        std::memset(p, ' ', static_cast<size_t>(width) - size);
        p += static_cast<size_t>(width) - size;
    }
    std::memcpy(p, text, size);
    return p + size;
}

// 10^i for the digit count of a whole number.
constexpr uint64_t kPowers[] = {1ull,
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

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the magnitude `units` (the value times 10^decimals, already rounded) as a fixed notation,
// straight into place: blanks, sign, integer digits, separator, decimals.
char* PutScaled(char* out, bool negative, uint64_t units, int decimals, char sep, int width) {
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
        const size_t pair = static_cast<size_t>(units % 100) * 2;
        units /= 100;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
    }
    if (p > out) *--p = static_cast<char>('0' + units % 10);
    return end;
}

template <class T> char* PutFixedImpl(char* out, T value, int decimals, char sep, int width) {
    if (decimals < 0) decimals = 0;
    if (width > kMaxFixedWidth) width = kMaxFixedWidth;
    if (decimals <= kMaxFastDecimals) {
        const double scaled = std::fabs(static_cast<double>(value)) * kPow10[decimals];
        if (scaled < 4.0e15) {
            const uint64_t whole = static_cast<uint64_t>(scaled); // truncation is floor here
            const double frac = scaled - static_cast<double>(whole);
            // Far enough from a half that the shortest decimal form rounds the same way.
            const double tolerance = scaled * (sizeof(T) == sizeof(float) ? 2.5e-7 : 5e-16) + 1e-300;
            if (std::fabs(frac - 0.5) > tolerance) {
                const uint64_t units = whole + (frac > 0.5 ? 1 : 0);
                return PutScaled(out, units != 0 && std::signbit(value), units, decimals, sep, width);
            }
        }
    }
    // The rare rest: the shared decimal rounding, then the padding.
    std::string text;
    AppendFixed(text, value, decimals > kMaxFastDecimals ? kMaxFastDecimals : decimals, sep);
    return PutPadded(out, text.data(), std::min(text.size(), kMaxFixedChars - kMaxFixedWidth), width);
}

} // namespace

char* PutFixedNotation(char* p, double value, int decimals, char decimalSep, int width) {
    return PutFixedImpl(p, value, decimals, decimalSep, width);
}

char* PutFixedNotation(char* p, float value, int decimals, char decimalSep, int width) {
    return PutFixedImpl(p, value, decimals, decimalSep, width);
}

void AppendFixedNotation(std::string& out, double value, int decimals, char decimalSep, int width) {
    char buf[kMaxFixedChars];
    out.append(buf, PutFixedNotation(buf, value, decimals, decimalSep, width));
}

void AppendFixedNotation(std::string& out, float value, int decimals, char decimalSep, int width) {
    char buf[kMaxFixedChars];
    out.append(buf, PutFixedNotation(buf, value, decimals, decimalSep, width));
}

void AppendInt(std::string& out, int64_t value, int minDigits) {
    char buf[32];
    char* end = buf + sizeof buf;
    char* p = end;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (end - p < minDigits && p > buf + 1)
        *--p = '0';
    if (value < 0) *--p = '-';
    out.append(p, end);
}

char LocaleDecimalSeparator() {
    const std::lconv* conv = std::localeconv();
    return conv && conv->decimal_point && conv->decimal_point[0] ? conv->decimal_point[0] : '.';
}

char EnvironmentDecimalSeparator() {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = current ? current : "C";
    std::setlocale(LC_NUMERIC, "");
    const char separator = LocaleDecimalSeparator();
    std::setlocale(LC_NUMERIC, saved.c_str());
    return separator;
}

bool DecimalSeparatorOrEnvironment(const std::string& text, char& separator) {
    if (text.empty()) {
        separator = EnvironmentDecimalSeparator();
        return true;
    }
    if (text.size() != 1) return false;
    separator = text[0];
    return true;
}

} // namespace pw
