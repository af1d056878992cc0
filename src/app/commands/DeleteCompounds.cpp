/*
 * Deletes the selected rows' compounds, then sets a selection over the same screen rows with the
 * horizontal scroll kept.
 */
#include "app/commands/CompoundRows.h"

#include "app/library/LibraryFrame.h"

namespace pw::app {

void DeleteCompounds(TfrLibrary& frame) {
    const int leftColumn = frame.LeftCol();
    TGridRect block = frame.Selection().Ordered();
    const int lastRow = frame.RowCount() - 1;
    // A selection that includes the header row deletes nothing, but processing is still required.
    if (block.Top >= 1 && block.Bottom <= lastRow) {
        frame.DeleteRows(block.Top, block.Bottom);
        const int newLastRow = frame.RowCount() - 1;
        // Example: 10 rows, deleting rows 8..9 leaves last row 7, so the selection becomes row 7
        // alone.
        if (block.Bottom > newLastRow) block.Top = block.Bottom = newLastRow;
        if (newLastRow >= 1) {
            frame.ScrollToMiddle(leftColumn, block.Bottom);
            frame.SetLeftCol(leftColumn);
            frame.SetSelection(block, {block.Left, block.Top});
            frame.GridSelectionChanged();
        }
    }
    frame.Repaint();
    frame.SetProcessRequired(true);
}

} // namespace pw::app
