#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// The clipboard text of a block of cells: one line per row, rows separated by a single LF and cells by
// a single TAB, nothing after the last row or cell. Texts are Windows-1252 bytes, like compound texts.

// A cell as it goes into the block: between double quotes when it holds a TAB, LF, CR, double quote or
// apostrophe, unchanged otherwise. Double quotes inside are doubled, so that reading the block back
// gives the text it came from.
std::string QuoteClipboardCell(std::string_view text);

// The block of `rows` x `columns` cells, row by row from the top, each row from the left.
std::string ClipboardBlockText(int rows, int columns,
                               const std::function<std::string(int column, int row)>& cell);

// Cuts text at `separator` wherever an even number of double quotes (none included) has passed since
// the last cut, so that separators inside quotes do not cut. What follows the last cut is a last piece
// only when it is not empty.
std::vector<std::string_view> SplitClipboardText(std::string_view text, char separator);

// A field as read: a field that begins with a double quote is the text up to the closing quote, two
// quotes in a row standing for one; a quote that is never closed leaves the field as it is.
std::string UnquoteClipboardField(std::string_view field);

// Clipboard text cut into lines and unquoted fields. The width is the largest number of fields of a
// line, not counting blanks and control characters at the line's end (the CR of a CR LF line end).
class TClipboardBlock {
public:
    explicit TClipboardBlock(std::string_view text);

    int LineCount() const { return static_cast<int>(FLines.size()); }
    int Width() const { return FWidth; }
    // Field `field` of line `line`, unquoted; the empty text beyond the fields of that line.
    const std::string& Field(int line, int field) const;

private:
    std::vector<std::vector<std::string>> FLines;
    int FWidth = 0;
};

} // namespace pw
