#pragma once

namespace pw::app {

class TEditorShell;

// Each time the grid context menu opens: the default item (shown in bold) proposes what a double-click
// on the pressed cell would do, and the "Copy to library" submenu offers every other open library.
void PopupMenuPopup(TEditorShell& shell);

} // namespace pw::app
