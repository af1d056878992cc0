#pragma once

#include "app/commands/CommandGroups.h"

#include <memory>

namespace pw::app {

class TEditorShell;
class TfmCleanupTextFields;

// The commands on whole compounds of the active library: delete, duplicate, match the clicked compound
// against every open library, sort by the clicked column, and clean up the text fields. Owns the text
// clean-up dialog.
class TCompoundCommands : public TCommandGroup {
public:
    explicit TCompoundCommands(TEditorShell& shell);
    ~TCompoundCommands() override;

    TfmCleanupTextFields& CleanupDialog() const { return *FCleanup; }

private:
    void CleanUpTextFields();

    TEditorShell& FShell;
    std::unique_ptr<TfmCleanupTextFields> FCleanup;
};

} // namespace pw::app
