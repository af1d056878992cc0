#pragma once

#include "app/commands/CommandGroups.h"

#include <memory>

namespace pw::app {

class TEditorShell;
class TfmReplace;

// The clipboard and cell editing commands: copy, paste, cut, delete, select all, fill down, on and
// off, the editor keys, the Control-key navigation, find and replace, and the grid context menu's
// default item and library submenu. Owns the find and replace dialog.
class TEditCommands : public TCommandGroup {
public:
    explicit TEditCommands(TEditorShell& shell);
    ~TEditCommands() override;

    TfmReplace& ReplaceDialog() const { return *FReplace; }

private:
    std::unique_ptr<TfmReplace> FReplace;
};

} // namespace pw::app
