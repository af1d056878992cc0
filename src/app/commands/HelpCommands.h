#pragma once

#include "app/commands/CommandGroups.h"

#include <QString>

namespace pw::app {

class TEditorShell;
class TfmHelp;

// The Help menu: a few hints on using the editor, and what the program is.
class THelpCommands : public TCommandGroup {
public:
    explicit THelpCommands(TEditorShell& shell);
    ~THelpCommands() override;

    // The text of the About box: name and version, what the program is, and the toolkit's licence.
    static QString AboutText();
    TfmHelp& HelpDialog() { return *FHelp; }

private:
    TEditorShell& FShell;
    TfmHelp* FHelp = nullptr;
};

} // namespace pw::app
