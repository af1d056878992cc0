/*
 * Implements fill-down and on/off on the frame's current selection. Each writes through the frame
 * and then repaints.
 */
#include "app/commands/CellCommands.h"

#include "app/library/LibraryFrame.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pw::app {

void FillDown(TfrLibrary& frame) {
    const TGridRect area = frame.Selection().Ordered();
    const int top = area.Top;
    const int bottom = std::min(area.Bottom, frame.RowCount() - 1);
    // The selection needs at least two rows and a top row of 1 or more. For example, rows 1..1 do
    // nothing, and row 0 is never a source.
    if (top < 1 || top >= bottom) return;
    std::vector<TCellText> cells;
    for (int column = std::max(area.Left, 0); column <= std::min(area.Right, frame.ColCount() - 1);
         ++column) {
        // Each column's top value is collected for every editable cell below it, and all of them
        // go to the frame in one GridSetTexts call.
        const std::string value = frame.GridGetText(column, top, false);
        for (int row = top + 1; row <= bottom; ++row)
            if (frame.GridCanEdit(column, row)) cells.push_back({column, row, value});
    }
    frame.GridSetTexts(cells);
    frame.Repaint();
}

void SetOffOfSelection(TfrLibrary& frame, bool Off) {
    const TGridRect area = frame.Selection().Ordered();
    frame.SetOffOfRows(area.Top, area.Bottom, Off);
    frame.Repaint();
}

} // namespace pw::app
