/*
 * Creates every command group of the main window and owns them through the vector. Each group
 * registers its handlers on the shell as it is constructed, so this order is the order in which
 * the handlers are set.
 */
#include "app/commands/CommandGroups.h"

#include "app/commands/CompoundCommands.h"
#include "app/commands/DataAnalysisCommands.h"
#include "app/commands/EditCommands.h"
#include "app/commands/ExportCommands.h"
#include "app/commands/FileCommands.h"
#include "app/commands/HelpCommands.h"
#include "app/commands/ImportCommands.h"
#include "app/commands/LookupCommands.h"

namespace pw::app {

// TFileCommands also makes itself the shell's file operations, which RegenerateCondensed needs to
// offer the reload.
TCommandGroups::TCommandGroups(TEditorShell& shell) {
    FGroups.push_back(std::make_unique<TFileCommands>(shell));
    FGroups.push_back(std::make_unique<TEditCommands>(shell));
    FGroups.push_back(std::make_unique<TCompoundCommands>(shell));
    FGroups.push_back(std::make_unique<TExportCommands>(shell));
    FGroups.push_back(std::make_unique<TImportCommands>(shell));
    FGroups.push_back(std::make_unique<TDataAnalysisCommands>(shell));
    FGroups.push_back(std::make_unique<TLookupCommands>(shell));
    FGroups.push_back(std::make_unique<THelpCommands>(shell));
}

TCommandGroups::~TCommandGroups() = default;

} // namespace pw::app
