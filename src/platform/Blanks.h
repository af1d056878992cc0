#pragma once

#include <string_view>

namespace pw {

// The blank and the control characters below it: what texts typed by the user or read from files are
// trimmed of.
inline bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The text without blanks (IsBlank) at either end.
inline std::string_view TrimBlanks(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace pw
