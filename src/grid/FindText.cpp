/*
 * Scores and rewrites cell texts for the grid's find and replace. Both public functions search
 * through FindFrom, which uses the plain string search when case matters and a folding std::search
 * otherwise.
 */
#include "grid/FindText.h"

#include <algorithm>

namespace pw {

namespace {

// Largest position-based Match value, one below 65535, which the grid treats as no match.
constexpr uint16_t kLastMatchValue = 65534;

char Fold(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameText(std::string_view a, std::string_view b, bool ignoreCase) {
    if (!ignoreCase) return a == b;
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

// The position of the first occurrence of `text` in `cell` at or after `from`; npos when none.
size_t FindFrom(std::string_view cell, std::string_view text, size_t from, bool ignoreCase) {
    if (!ignoreCase) return cell.find(text, from);
    // A search text longer than the cell cannot occur, so the search is skipped.
    if (text.size() > cell.size()) return std::string_view::npos;
    const auto found = std::search(cell.begin() + static_cast<std::ptrdiff_t>(from), cell.end(), text.begin(),
                                   text.end(), [](char x, char y) { return Fold(x) == Fold(y); });
    return found == cell.end() ? std::string_view::npos : static_cast<size_t>(found - cell.begin());
}

} // namespace

uint16_t CellMatchValue(std::string_view cell, std::string_view text, bool ignoreCase, bool wholeWord) {
    // Equality is tested first and scores 1 even when the text also occurs inside the cell; an
    // equal empty text scores only with wholeWord.
    if (SameText(cell, text, ignoreCase)) return wholeWord || !text.empty() ? 1 : 0;
    if (wholeWord || text.empty()) return 0;
    const size_t position = FindFrom(cell, text, 0, ignoreCase);
    if (position == std::string_view::npos) return 0;
    // The 0-based position plus 2: "cd" in "ABCD", ignoring case, is at 2 and scores 4. Very late
    // positions are capped.
    return static_cast<uint16_t>(std::min<size_t>(position + 2, kLastMatchValue));
}

std::string ReplaceOccurrences(std::string_view cell, std::string_view find, std::string_view replacement,
                               bool ignoreCase) {
    if (find.empty()) return std::string(cell);
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t found = FindFrom(cell, find, from, ignoreCase);
        if (found == std::string_view::npos) break;
        out.append(cell.substr(from, found - from));
        out.append(replacement);
        // Searching resumes after the match in the original cell, so replacing "aa" with "b" in
        // "aaa" gives "ba".
        from = found + find.size();
    }
    out.append(cell.substr(from));
    return out;
}

} // namespace pw
