#include "platform/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pw {

namespace {

// Digits beyond the requested ones that are printed exactly before our own rounding; enough that a
// value lying just below a half is not mistaken for one.
constexpr int kGuardDigits = 20;

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void AppendFixed(std::string& out, double value, int decimals, char separator) {
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return;
    }
    if (decimals < 0) decimals = 0;
    // The largest double has 309 integer digits.
    char buffer[400];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals + kGuardDigits, std::fabs(value));
    if (length <= 0 || length >= static_cast<int>(sizeof buffer)) return;
    const char* point = buffer;
    while (*point != '.')
        ++point;
    const int integerDigits = static_cast<int>(point - buffer);

    // The kept digits without the point, then rounded up when the first dropped digit is 5 or more.
    char digits[400];
    int count = 0;
    for (int i = 0; i < integerDigits; ++i)
        digits[count++] = buffer[i];
    for (int i = 0; i < decimals; ++i)
        digits[count++] = point[1 + i];
    bool carry = point[1 + decimals] >= '5';
    for (int i = count - 1; carry && i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            carry = false;
        }
    }
    bool allZero = !carry;
    for (int i = 0; allZero && i < count; ++i)
        allZero = digits[i] == '0';

    if (value < 0 && !allZero) out += '-';
    if (carry) out += '1';
    out.append(digits, static_cast<size_t>(integerDigits));
    if (decimals > 0) {
        out += separator;
        out.append(digits + integerDigits, static_cast<size_t>(decimals));
    }
}

std::string FormatFixed(double value, int decimals, char separator) {
    std::string out;
    AppendFixed(out, value, decimals, separator);
    return out;
}

bool ParseDecimal(std::string_view text, char separator, long double& value) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;

    // Rewritten with a point so that the parse does not depend on the process locale.
    std::string plain;
    plain.reserve(end - begin);
    size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < end && IsDigit(text[i])) {
        plain += text[i++];
        ++mantissaDigits;
    }
    if (i < end && text[i] == separator) {
        plain += '.';
        ++i;
        while (i < end && IsDigit(text[i])) {
            plain += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        int exponentDigits = 0;
        while (i < end && IsDigit(text[i])) {
            plain += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0) return false;
    }
    if (i != end) return false;

    long double parsed = 0;
    const auto [stop, error] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
    if (error != std::errc() || stop != plain.data() + plain.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

} // namespace pw
