/*
 * Writes the fixed notation that the inline fast path declines, appends numbers and integers to
 * strings through stack buffers, and finds the decimal separator of the C locale or the
 * environment. Values that TryPutFast rejects are rounded by AppendFixed into a string, then
 * padded into the caller's kMaxFixedChars room.
 */
#include "exchange/NumberFormat.h"

#include "platform/DecimalText.h"

#include <algorithm>
#include <clocale>
#include <cstring>

namespace pw {

namespace {

// Writes `text` right-aligned in `width` characters at p.
char* PutPadded(char* p, const std::string& text, int width) {
    // Capping the text at kMaxFixedChars - kMaxFixedWidth keeps padding plus text inside
    // kMaxFixedChars, because PutSlow has already capped the width, and so the padding, at
    // kMaxFixedWidth. A negative or smaller width adds no blanks.
    const size_t size = std::min(text.size(), kMaxFixedChars - kMaxFixedWidth);
    if (static_cast<int>(size) < width) {
        std::memset(p, ' ', static_cast<size_t>(width) - size);
        p += static_cast<size_t>(width) - size;
    }
    std::memcpy(p, text.data(), size);
    return p + size;
}

// The shared decimal rounding, then the padding.
template <class T> char* PutSlow(char* out, T value, int decimals, char sep, int width) {
    std::string text;
    AppendFixed(text, value, std::clamp(decimals, 0, fixed_detail::kMaxFastDecimals), sep);
    return PutPadded(out, text, std::min(width, kMaxFixedWidth));
}

} // namespace

char* PutFixedNotationSlow(char* p, double value, int decimals, char decimalSep, int width) {
    return PutSlow(p, value, decimals, decimalSep, width);
}

char* PutFixedNotationSlow(char* p, float value, int decimals, char decimalSep, int width) {
    return PutSlow(p, value, decimals, decimalSep, width);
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
    // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude has no int64_t form.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // Zero padding stops one byte short of the buffer start so the sign always has room; -5 with
    // minDigits 3 gives "-005".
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
    // The name is copied because the string setlocale returns may be overwritten by the next
    // setlocale call; a null name restores "C". Between the two calls the whole process runs in
    // the environment's numeric locale.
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
    // Longer text is refused and leaves separator as it was.
    if (text.size() != 1) return false;
    separator = text[0];
    return true;
}

} // namespace pw
