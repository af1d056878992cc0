#include "grid/CasNumber.h"

#include "platform/Blanks.h"

#include <cstdio>

namespace pw {

namespace {

// A part is decimal digits, optionally between blanks; long digit runs are out of range, not wrapped.
bool ReadPart(std::string_view part, long long& value) {
    part = TrimBlanks(part);
    if (part.empty()) return false;
    value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > 99999999) return false;
    }
    return true;
}

} // namespace

bool CasNumberValid(std::string_view text) {
    bool blank = true;
    for (char c : text)
        blank = blank && IsBlank(c);
    if (blank) return true;

    // "-", CR, LF and CR LF each end a part; a break at the very end opens no further part.
    long long parts[3] = {};
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find_first_of("-\r\n", start);
        if (stop == std::string_view::npos) stop = text.size();
        if (count == 3) return false;
        if (!ReadPart(text.substr(start, stop - start), parts[count])) return false;
        ++count;
        if (stop + 1 < text.size() && text[stop] == '\r' && text[stop + 1] == '\n') ++stop;
        start = stop + 1;
    }
    if (count != 3) return false;
    const long long p1 = parts[0], p2 = parts[1], p3 = parts[2];
    if (p1 < 50 || p1 > 9999999 || p2 > 99 || p3 > 9) return false;

    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%lld%.2lld", p1, p2);
    long long sum = 0;
    for (int i = length - 1, weight = 1; i >= 0; --i, ++weight)
        sum += (digits[i] - '0') * weight;
    return sum % 10 == p3;
}

} // namespace pw
