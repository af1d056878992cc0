#include "app/commands/EditorKeys.h"

#include "app/library/LibraryFrame.h"

#include <QTableView>

namespace pw::app {

namespace {

void CommitEditor(TfrLibrary& frame) {
    if (frame.EditorOpen()) frame.SaveEditor();
}

// Moves the current cell by (dx, dy) when the new cell lies inside the grid.
void MoveCurrentCell(TfrLibrary& frame, int dx, int dy) {
    const TGridCoord current = frame.CurrentCell();
    if (current.X < 0 || current.Y < 1) return;
    const int column = current.X + dx;
    const int row = current.Y + dy;
    if (column < 0 || column >= frame.ColCount() || row < 1 || row >= frame.RowCount()) return;
    frame.SetCurrentCell(column, row);
}

} // namespace

void EditCurrentCell(TfrLibrary& frame) {
    frame.Grid().setFocus();
    const TGridCoord current = frame.CurrentCell();
    if (frame.GridCanEdit(current.X, current.Y)) frame.OpenEditor();
}

void EnterKey(TfrLibrary& frame) {
    CommitEditor(frame);
    MoveCurrentCell(frame, 0, 1);
}

void TabKey(TfrLibrary& frame) {
    CommitEditor(frame);
    MoveCurrentCell(frame, 1, 0);
}

void ShiftTabKey(TfrLibrary& frame) {
    CommitEditor(frame);
    MoveCurrentCell(frame, -1, 0);
}

void EscapeKey(TfrLibrary& frame) {
    if (!frame.EditorOpen()) return;
    // The editor's text is discarded, and the flag never outlives the closing, even a failing one.
    struct TDiscard {
        TfrLibrary& Frame;
        explicit TDiscard(TfrLibrary& f) : Frame(f) { Frame.EscapeEditor = true; }
        ~TDiscard() { Frame.EscapeEditor = false; }
    } discard(frame);
    frame.SaveEditor();
}

} // namespace pw::app
