/*
 * Hooks the Help and About actions to the shell's prompts; the help dialog is created once, with
 * the main window as parent, and shown again on every Help.
 */
#include "app/commands/HelpCommands.h"

#include "app/actions/ActionRegistry.h"
#include "app/dialogs/HelpDialog.h"
#include "app/services/ProgramInfo.h"
#include "app/services/Prompts.h"
#include "app/window/EditorShell.h"

#include <QtGlobal>

namespace pw::app {

THelpCommands::THelpCommands(TEditorShell& shell) : FShell(shell), FHelp(new TfmHelp(&shell.Window())) {
    // The handlers capture this, so the object must outlive the registered actions.
    shell.Actions().SetHandler(TActionId::Help, [this] { FShell.Prompts().RunDialog(*FHelp); });
    shell.Actions().SetHandler(TActionId::About, [this] {
        FShell.Prompts().Ask(TPromptKind::Information, AboutText(), TPromptButton::Ok);
    });
}

THelpCommands::~THelpCommands() {
    delete FHelp;
}

QString THelpCommands::AboutText() {
    // Shows both the Qt version built against and the one loaded at run time, which can differ.
    return kProgramName + QStringLiteral(" ") + kVersionText + QStringLiteral("\n\n") + kProgramPurpose +
           QStringLiteral("\n\nBuilt with Qt %1, running on Qt %2. Qt is used under the terms of the GNU "
                          "Lesser General Public License, version 3.")
               .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()));
}

} // namespace pw::app
