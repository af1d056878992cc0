#pragma once

class QDialog;

namespace pw::app {

// A fixed-size dialog frame whose title bar holds only the close box; called once the dialog's layout
// is in place, which then decides the size.
void UseFixedDialogFrame(QDialog& dialog);

} // namespace pw::app
