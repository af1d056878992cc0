#include "exchange/NumberFormat.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>

namespace pw {

namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int kMaxFastDecimals = 9;

void AppendPadded(std::string& out, const char* text, size_t size, int width) {
    if (static_cast<int>(size) < width) out.append(static_cast<size_t>(width) - size, ' ');
    out.append(text, size);
}

// Writes the magnitude `units` (the value times 10^decimals, already rounded) as a fixed notation.
void AppendScaled(std::string& out, bool negative, uint64_t units, int decimals, char sep, int width) {
    char buf[48];
    char* end = buf + sizeof buf;
    char* p = end;
    int written = 0;
    do {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
        ++written;
        if (written == decimals) *--p = sep;
    } while (units != 0 || written <= decimals);
    if (negative) *--p = '-';
    AppendPadded(out, p, static_cast<size_t>(end - p), width);
}

// Rounds the decimal number 0.d1d2d3... x 10^point to `decimals` places, halves away from zero.
void AppendRoundedDigits(std::string& out, bool negative, std::string_view digits, int point, int decimals,
                         char sep, int width) {
    std::string kept;
    const int keep = point + decimals;
    if (keep >= 0) {
        kept.assign(digits.substr(0, std::min<size_t>(digits.size(), static_cast<size_t>(keep))));
        kept.append(static_cast<size_t>(keep) - kept.size(), '0');
        if (static_cast<size_t>(keep) < digits.size() && digits[static_cast<size_t>(keep)] >= '5') {
            int i = keep - 1;
            for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i)
                kept[static_cast<size_t>(i)] = '0';
            if (i >= 0) {
                ++kept[static_cast<size_t>(i)];
            } else {
                kept.insert(kept.begin(), '1');
                ++point;
            }
        }
    }
    const int intDigits = std::max(point, 0);
    std::string text;
    if (intDigits == 0) text = "0";
    for (int i = 0; i < intDigits; ++i)
        text += static_cast<size_t>(i) < kept.size() ? kept[static_cast<size_t>(i)] : '0';
    if (decimals > 0) {
        text += sep;
        for (int i = 0; i < decimals; ++i) {
            const int k = point + i; // index into kept of this fraction digit
            text += k >= 0 && static_cast<size_t>(k) < kept.size() ? kept[static_cast<size_t>(k)] : '0';
        }
    }
    if (negative && text.find_first_not_of(std::string("0") + sep) != std::string::npos) text.insert(0, "-");
    AppendPadded(out, text.data(), text.size(), width);
}

template <class T> void AppendSlow(std::string& out, T value, int decimals, char sep, int width) {
    char buf[512];
    if (!std::isfinite(value)) {
        const auto r = std::to_chars(buf, buf + sizeof buf, value);
        AppendPadded(out, buf, static_cast<size_t>(r.ptr - buf), width);
        return;
    }
    const bool negative = std::signbit(value);
    const T magnitude = std::fabs(value);
    // From 2^digits on every value is a whole number: write it exactly.
    if (magnitude >= std::ldexp(T(1), std::numeric_limits<T>::digits)) {
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
        std::string text(buf, r.ptr);
        if (const auto dot = text.find('.'); dot != std::string::npos) text[dot] = sep;
        AppendPadded(out, text.data(), text.size(), width);
        return;
    }
    // Shortest round-trip form "d.ddde+XX": its digits and decimal exponent.
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exponent = 0;
    std::string_view exp = sci.substr(e + 1);
    if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    AppendRoundedDigits(out, negative, digits, exponent + 1, decimals, sep, width);
}

template <class T> void AppendFixedImpl(std::string& out, T value, int decimals, char sep, int width) {
    if (decimals < 0) decimals = 0;
    if (decimals <= kMaxFastDecimals) {
        const double scaled = std::fabs(static_cast<double>(value)) * kPow10[decimals];
        if (scaled < 4.0e15) {
            const double whole = std::floor(scaled);
            const double frac = scaled - whole;
            // Far enough from a half that the shortest decimal form rounds the same way.
            const double tolerance = scaled * (sizeof(T) == sizeof(float) ? 2.5e-7 : 5e-16) + 1e-300;
            if (std::fabs(frac - 0.5) > tolerance) {
                const uint64_t units = static_cast<uint64_t>(whole) + (frac > 0.5 ? 1 : 0);
                AppendScaled(out, units != 0 && std::signbit(value), units, decimals, sep, width);
                return;
            }
        }
    }
    AppendSlow(out, value, decimals, sep, width);
}

} // namespace

void AppendFixed(std::string& out, double value, int decimals, char decimalSep, int width) {
    AppendFixedImpl(out, value, decimals, decimalSep, width);
}

void AppendFixed(std::string& out, float value, int decimals, char decimalSep, int width) {
    AppendFixedImpl(out, value, decimals, decimalSep, width);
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

} // namespace pw
