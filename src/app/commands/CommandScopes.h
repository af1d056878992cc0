#pragma once

#include "app/window/EditorShell.h"

#include <QApplication>
#include <QCursor>

namespace pw::app {

// The status bar follows the command's outcome, whichever way the command ends.
class TStatusRefresh {
public:
    explicit TStatusRefresh(TEditorShell& shell) : FShell(shell) {}
    ~TStatusRefresh() { FShell.UpdateStatusBar(); }
    TStatusRefresh(const TStatusRefresh&) = delete;
    TStatusRefresh& operator=(const TStatusRefresh&) = delete;

private:
    TEditorShell& FShell;
};

// The busy cursor while long work runs; the normal one again on every way out.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace pw::app
