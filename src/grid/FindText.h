#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pw {

// Find and replace over cell texts. Ignoring case folds the letters a..z only, the way sorting by a
// text field does, so that a cell the search reports is a cell the replacement finds its text in.

// The Match value a search gives a cell: 0 when the cell does not match; 1 when the whole cell equals
// `text`; otherwise, unless `wholeWord`, the 1-based position of the first occurrence plus one (at most
// 65534, below the value that means no match). An empty search text matches nothing, or with
// `wholeWord` every empty cell.
uint16_t CellMatchValue(std::string_view cell, std::string_view text, bool ignoreCase, bool wholeWord);

// `cell` with every occurrence of `find` replaced by `replacement`, from the left, without looking
// again into replaced text; unchanged when `find` is empty.
std::string ReplaceOccurrences(std::string_view cell, std::string_view find, std::string_view replacement,
                               bool ignoreCase);

} // namespace pw
