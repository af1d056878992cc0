/*
 * Writes floats and doubles in fixed notation with a chosen number of decimals and separator, and
 * parses decimal text with a chosen separator into a long double. Formatting rounds the text of
 * the shortest decimal form from to_chars half up, so 2.675 to 2 decimals prints 2.68 though the
 * double lies below it. Parsing takes TShortDecimal::Read's result when it succeeds; otherwise it
 * checks the syntax itself and gives a copy with a point to from_chars.
 */
#include "platform/DecimalText.h"

#include "platform/Blanks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace pw {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class T> void AppendFixedOf(std::string& out, T value, int decimals, char separator) {
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return;
    }
    if (decimals < 0) decimals = 0;
    // The shortest fixed form of the magnitude: up to 309 integer digits, or 0. and up to 324 decimals.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    // If to_chars fails nothing is appended.
    if (result.ec != std::errc()) return;
    const std::string_view shortest(buffer, static_cast<size_t>(result.ptr - buffer));
    // Without a point, find gives npos and point becomes the length, so fraction stays empty.
    const size_t point = std::min(shortest.find('.'), shortest.size());
    const std::string_view fraction =
        point < shortest.size() ? shortest.substr(point + 1) : std::string_view();

    // The kept digits without the point, then rounded up when the first dropped digit is 5 or more.
    std::string digits(shortest.substr(0, point));
    for (int i = 0; i < decimals; ++i)
        digits += static_cast<size_t>(i) < fraction.size() ? fraction[static_cast<size_t>(i)] : '0';
    bool carry =
        static_cast<size_t>(decimals) < fraction.size() && fraction[static_cast<size_t>(decimals)] >= '5';
    // The carry runs leftwards through nines: 9.96 to 1 decimal turns the digits 99 into 00 with
    // the carry left over, so a leading 1 is written, giving 10.0.
    for (size_t i = digits.size(); carry && i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            carry = false;
        }
    }
    // A result rounded to all zeros drops its sign, so -0.04 to 1 decimal prints 0.0.
    const bool zero = !carry && digits.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero) out += '-';
    if (carry) out += '1';
    out.append(digits, 0, point);
    if (decimals > 0) {
        out += separator;
        out.append(digits, point, std::string::npos);
    }
}

} // namespace

void AppendFixed(std::string& out, float value, int decimals, char separator) {
    AppendFixedOf(out, value, decimals, separator);
}

void AppendFixed(std::string& out, double value, int decimals, char separator) {
    AppendFixedOf(out, value, decimals, separator);
}

std::string FormatFixed(float value, int decimals, char separator) {
    std::string out;
    AppendFixed(out, value, decimals, separator);
    return out;
}

std::string FormatFixed(double value, int decimals, char separator) {
    std::string out;
    AppendFixed(out, value, decimals, separator);
    return out;
}

bool ParseDecimal(std::string_view text, char separator, long double& value) {
    text = TrimBlanks(text);
    if (TShortDecimal::Read(text, separator, value)) return true;
    const size_t end = text.size();

    // Rewritten with a point so that the parse does not depend on the process locale.
    std::string plain;
    plain.reserve(end);
    size_t i = 0;
    // A plus sign is accepted and dropped; digits may stand on one side of the separator only, as
    // in 5, or ,5, but at least one mantissa digit is needed.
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
    // An exponent needs digits, and any character left after it rejects the text with value
    // unchanged.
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
    // Out-of-range and non-finite results are refused.
    if (error != std::errc() || stop != plain.data() + plain.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

} // namespace pw
