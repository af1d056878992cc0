// The clipboard text parser on any text, and the promise that a block of cells written as clipboard
// text reads back to the same cells.
#include "grid/ClipboardText.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pw::TClipboardBlock block(text);
    for (int line = 0; line < block.LineCount(); ++line)
        for (int field = 0; field <= block.Width(); ++field)
            block.Field(line, field);

    // The same bytes as cells: a zero byte ends a cell, two columns per row.
    std::vector<std::string> cells(1);
    for (const char c : text) {
        if (c == '\0')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    for (const std::string& cell : cells)
        if (pw::UnquoteClipboardField(pw::QuoteClipboardCell(cell)) != cell) std::abort();
    return 0;
}
