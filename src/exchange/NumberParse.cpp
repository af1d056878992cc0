/*
 * Turns user-typed decimal text into a double under a chosen separator, and signed text into an
 * int, checking that the whole text matches before std::from_chars converts it.
 */
#include "exchange/NumberParse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace pw {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool ParseLocaleDouble(std::string_view text, char decimalSep, double& value) {
    if (TShortDecimal::Read(text, decimalSep, value)) return true;
    size_t i = 0;
    const size_t n = text.size();
    bool negative = false;
    // The sign is consumed here and applied after conversion, since the copy handed to from_chars
    // starts after it.
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t mantissaStart = i;
    size_t digits = 0;
    size_t sepAt = std::string_view::npos;
    for (; i < n; ++i) {
        if (IsDigit(text[i])) {
            ++digits;
        } else if (text[i] == decimalSep && sepAt == std::string_view::npos) {
            sepAt = i;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    // A second separator ends the scan, so "1.2.3" then fails the whole-text check; an exponent
    // needs at least one digit after its optional sign.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t expDigits = i;
        while (i < n && IsDigit(text[i]))
            ++i;
        if (i == expDigits) return false;
    }
    if (i != n) return false;

    // from_chars wants "." and no "+"; copy only when the separator differs.
    char small[64];
    std::string large;
    const size_t size = n - mantissaStart;
    char* buf = small;
    if (size > sizeof small) {
        large.resize(size);
        buf = large.data();
    }
    text.copy(buf, size, mantissaStart);
    // On this path "-1,5e3" with "," is copied as "1,5e3", rewritten to "1.5e3", parsed as 1500
    // and returned as -1500.
    if (sepAt != std::string_view::npos) buf[sepAt - mantissaStart] = '.';
    double parsed = 0;
    const auto r = std::from_chars(buf, buf + size, parsed);
    // Out-of-range results fail through ec or the finite check, leaving value untouched.
    if (r.ec != std::errc() || r.ptr != buf + size || !std::isfinite(parsed)) return false;
    value = negative ? -parsed : parsed;
    return true;
}

bool ParseDecimalInt(std::string_view text, int& value) {
    // from_chars accepts "-" but not "+", so a leading "+" is dropped and "+-5" is refused rather
    // than read with two signs; empty text and values outside int fail inside from_chars.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return false;
    }
    int parsed = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

} // namespace pw
