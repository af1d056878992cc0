/*
 * Implements the Control and Shift+Control jumps of a library grid. Both functions act only on
 * data cells: row 0 is the header, so the grid needs at least two rows and one column, and a
 * current cell left of or above the data is first pulled to column 0, row 1. JumpCurrentCell moves
 * the current cell, SelectToEdge stretches a block from it to an edge, and both end by scrolling
 * the current cell to the middle of the view.
 */
#include "app/commands/GridNavigation.h"

#include "app/commands/CellEditorText.h"
#include "app/library/LibraryFrame.h"

#include <algorithm>

namespace pw::app {

namespace {

// Row 0 holds the column headers, so data starts at row 1.
constexpr int kFirstRow = 1;
constexpr int kFirstColumn = 0;

struct TGridEdges {
    int LastRow;
    int LastColumn;
};

bool HasCells(const TfrLibrary& frame) {
    return frame.RowCount() > 1 && frame.ColCount() > 0;
}

TGridEdges EdgesOf(const TfrLibrary& frame) {
    return {frame.RowCount() - 1, frame.ColCount() - 1};
}

// Control+Home and Control+End move the caret of the editors that hold free text.
void MoveEditorCaret(TfrLibrary& frame, TGridJump jump) {
    // Other editor kinds ignore these keys.
    const TEditorKind kind = frame.GetEditorType();
    if (kind != TEditorKind::PopupMemo && kind != TEditorKind::Plain) return;
    if (jump == TGridJump::Home) EditorCaretToStart(frame.Editor());
    if (jump == TGridJump::End) EditorCaretToEnd(frame.Editor());
}

void ShowInMiddle(TfrLibrary& frame) {
    const TGridCoord current = frame.CurrentCell();
    frame.ScrollToMiddle(current.X, current.Y);
}

} // namespace

void JumpCurrentCell(TfrLibrary& frame, TGridJump jump) {
    // While an editor is open the grid's current cell never moves; only the caret may.
    if (frame.EditorOpen()) {
        MoveEditorCaret(frame, jump);
        return;
    }
    if (!HasCells(frame)) return;
    const TGridEdges edges = EdgesOf(frame);
    TGridCoord cell = frame.CurrentCell();
    // Clamped so a jump from the header row lands on data; e.g. current (2,0) with Right gives
    // (LastColumn,1).
    cell.X = std::max(cell.X, kFirstColumn);
    cell.Y = std::max(cell.Y, kFirstRow);
    switch (jump) {
    case TGridJump::Home:
        cell = {kFirstColumn, kFirstRow};
        break;
    case TGridJump::End:
        cell = {edges.LastColumn, edges.LastRow};
        break;
    case TGridJump::Left:
        cell.X = kFirstColumn;
        break;
    case TGridJump::Right:
        cell.X = edges.LastColumn;
        break;
    case TGridJump::Up:
        cell.Y = kFirstRow;
        break;
    case TGridJump::Down:
        cell.Y = edges.LastRow;
        break;
    }
    frame.SetCurrentCell(cell.X, cell.Y);
    ShowInMiddle(frame);
}

void SelectToEdge(TfrLibrary& frame, TGridJump jump) {
    if (frame.EditorOpen() || !HasCells(frame)) return;
    const TGridEdges edges = EdgesOf(frame);
    TGridCoord current = frame.CurrentCell();
    current.X = std::max(current.X, kFirstColumn);
    current.Y = std::max(current.Y, kFirstRow);
    // The existing block's extent across the jump is kept: rows 3 to 5 selected, current (2,4),
    // Right selects columns 2 to LastColumn on rows 3 to 5.
    const TGridRect selection = frame.Selection().Ordered();
    // The block runs from the first corner to the second, which becomes the current cell.
    TGridCoord from = current;
    TGridCoord to = current;
    switch (jump) {
    case TGridJump::Home:
        // Shift+Control+Home selects nothing: it only moves the current cell to the first data
        // cell.
        frame.SetCurrentCell(kFirstColumn, kFirstRow);
        ShowInMiddle(frame);
        return;
    case TGridJump::End:
        // End selects from the current cell to the last cell of the grid.
        to = {edges.LastColumn, edges.LastRow};
        break;
    case TGridJump::Left:
        from = {current.X, selection.Top};
        to = {kFirstColumn, selection.Bottom};
        break;
    case TGridJump::Right:
        from = {current.X, selection.Top};
        to = {edges.LastColumn, selection.Bottom};
        break;
    case TGridJump::Up:
        from = {selection.Left, current.Y};
        to = {selection.Right, kFirstRow};
        break;
    case TGridJump::Down:
        from = {selection.Left, current.Y};
        to = {selection.Right, edges.LastRow};
        break;
    }
    // The far corner is made current, so a following Shift+Control key starts from it.
    frame.SetSelection({from.X, from.Y, to.X, to.Y}, to);
    ShowInMiddle(frame);
}

} // namespace pw::app
