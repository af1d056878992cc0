#pragma once

namespace pw::app {

class TfrLibrary;

// The Control and Shift+Control keys with Home, End and the arrows: jumps of the current cell to the
// grid's first or last row or column, and blocks selected from the current cell to an edge. The current
// cell ends in the middle of the view. While an editor is open only Control+Home and Control+End act,
// on the caret of the popup and the plain editor.
enum class TGridJump { Home, End, Left, Right, Up, Down };

void JumpCurrentCell(TfrLibrary& frame, TGridJump jump);
void SelectToEdge(TfrLibrary& frame, TGridJump jump);

} // namespace pw::app
