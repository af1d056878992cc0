#pragma once

#include <memory>
#include <vector>

namespace pw::app {

class TEditorShell;

// One group of commands: it gives its commands their handlers and owns the dialogs they show.
class TCommandGroup {
public:
    virtual ~TCommandGroup() = default;
};

// Every command group of the main window, created with the window (after its own commands) and
// destroyed before it.
class TCommandGroups {
public:
    explicit TCommandGroups(TEditorShell& shell);
    ~TCommandGroups();

private:
    std::vector<std::unique_ptr<TCommandGroup>> FGroups;
};

} // namespace pw::app
