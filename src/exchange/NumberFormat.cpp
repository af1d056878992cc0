#include "exchange/NumberFormat.h"

#include "platform/DecimalText.h"

#include <clocale>
#include <cmath>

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

// Values that the fast path does not take: the shared decimal rounding, then the padding.
template <class T> void AppendSlow(std::string& out, T value, int decimals, char sep, int width) {
    std::string text;
    AppendFixed(text, value, decimals, sep);
    AppendPadded(out, text.data(), text.size(), width);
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

void AppendFixedNotation(std::string& out, double value, int decimals, char decimalSep, int width) {
    AppendFixedImpl(out, value, decimals, decimalSep, width);
}

void AppendFixedNotation(std::string& out, float value, int decimals, char decimalSep, int width) {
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
