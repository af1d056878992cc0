#pragma once

namespace pw::app {

class TfrLibrary;

// Copy, Paste, Cut, Delete and Select All on a library grid. With a cell editor open each acts on the
// editor's text instead of on cells.
void CopyCells(TfrLibrary& frame);
void PasteCells(TfrLibrary& frame);
void CutCells(TfrLibrary& frame);
void DeleteCells(TfrLibrary& frame);
void SelectAllCells(TfrLibrary& frame);

} // namespace pw::app
