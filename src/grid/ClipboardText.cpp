/*
 * Turns grid cells into TAB/LF clipboard text and back. Writing quotes each cell that needs it and
 * joins the cells. Reading splits the text at LF, then each line at TAB, with both splits passing
 * over separators inside quotes, and then unquotes each field. The block keeps the fields of each
 * line and its width.
 */
#include "grid/ClipboardText.h"

#include "platform/Blanks.h"

#include <algorithm>

namespace pw {

namespace {

constexpr char kQuote = '"';

// Apostrophes also cause quoting, although only double quotes are doubled inside.
bool NeedsQuotes(std::string_view text) {
    return text.find_first_of("\t\n\r\"'") != std::string_view::npos;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string QuoteClipboardCell(std::string_view text) {
    if (!NeedsQuotes(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 2);
    out += kQuote;
    for (const char c : text) {
        // For example a"b becomes "a""b", which UnquoteClipboardField reads back as a"b.
        if (c == kQuote) out += kQuote;
        out += c;
    }
    out += kQuote;
    return out;
}

std::string ClipboardBlockText(int rows, int columns,
                               const std::function<std::string(int column, int row)>& cell) {
    std::string out;
    for (int row = 0; row < rows; ++row) {
        if (row > 0) out += '\n';
        for (int column = 0; column < columns; ++column) {
            if (column > 0) out += '\t';
            out += QuoteClipboardCell(cell(column, row));
        }
    }
    return out;
}

std::vector<std::string_view> SplitClipboardText(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    bool insideQuotes = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each quote flips the state, so a doubled quote leaves it unchanged and a TAB inside
        // "a<TAB>b" does not cut.
        if (text[i] == kQuote) {
            insideQuotes = !insideQuotes;
        } else if (text[i] == separator && !insideQuotes) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // An empty tail is dropped: text ending in a separator gives no empty last piece, and empty
    // text gives no pieces.
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

std::string UnquoteClipboardField(std::string_view field) {
    if (field.empty() || field.front() != kQuote) return std::string(field);
    std::string out;
    size_t i = 1;
    bool closed = false;
    while (i < field.size()) {
        if (field[i] != kQuote) {
            out += field[i++];
        } else if (i + 1 < field.size() && field[i + 1] == kQuote) {
            out += kQuote;
            i += 2;
        } else {
            closed = true;
            break;
        }
    }
    // An unclosed field is kept raw unless it ends in a quote: "a"" ends the loop unclosed but
    // still gives a".
    if (!closed && field.back() != kQuote) return std::string(field);
    return out;
}

TClipboardBlock::TClipboardBlock(std::string_view text) {
    for (const std::string_view line : SplitClipboardText(text, '\n')) {
        std::vector<std::string>& fields = FLines.emplace_back();
        for (const std::string_view field : SplitClipboardText(line, '\t'))
            fields.push_back(UnquoteClipboardField(field));
        // Blanks at the line's start stay: a leading empty cell is a cell of the block.
        const int counted = static_cast<int>(SplitClipboardText(WithoutTrailingBlanks(line), '\t').size());
        // Lines shorter than the width read as empty cells through Field.
        FWidth = std::max(FWidth, counted);
    }
}

const std::string& TClipboardBlock::Field(int line, int field) const {
    static const std::string kEmpty;
    const std::vector<std::string>& fields = FLines[static_cast<size_t>(line)];
    return field >= 0 && field < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(field)]
                                                                 : kEmpty;
}

} // namespace pw
