#pragma once

namespace pw::app {

class TfrLibrary;

// The keys that open, commit and discard the cell editor and move on from a cell. Moving the current
// cell selects that one cell.
// F2: the editor opens on the current cell when it may be edited.
void EditCurrentCell(TfrLibrary& frame);
// Enter, Tab and Shift+Tab commit an open editor, then move one row down, one column right or one
// column left, staying put at the grid's edge.
void EnterKey(TfrLibrary& frame);
void TabKey(TfrLibrary& frame);
void ShiftTabKey(TfrLibrary& frame);
// Escape closes an open editor without storing its text.
void EscapeKey(TfrLibrary& frame);

} // namespace pw::app
