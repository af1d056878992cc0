#pragma once

#include "app/actions/ActionRegistry.h"
#include "app/window/EditorShell.h"

#include <functional>

namespace pw::app {

// Gives a command a handler that acts on the active library frame and does nothing without one.
inline void SetFrameHandler(TEditorShell& shell, TActionId id, std::function<void(TfrLibrary&)> run) {
    shell.Actions().SetHandler(id, [&shell, run = std::move(run)] {
        if (TfrLibrary* frame = shell.GetActiveFrame()) run(*frame);
    });
}

} // namespace pw::app
