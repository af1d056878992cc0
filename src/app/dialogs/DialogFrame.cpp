/*
 * Fixes a dialog's frame: title and close button only, no size grip, and a size set by its layout.
 */
#include "app/dialogs/DialogFrame.h"

#include <QDialog>
#include <QLayout>

namespace pw::app {

void UseFixedDialogFrame(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setSizeGripEnabled(false);
    if (dialog.layout()) dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace pw::app
