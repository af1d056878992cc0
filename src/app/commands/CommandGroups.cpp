#include "app/commands/CommandGroups.h"

#include "app/commands/FileCommands.h"

namespace pw::app {

TCommandGroups::TCommandGroups(TEditorShell& shell) {
    FGroups.push_back(std::make_unique<TFileCommands>(shell));
}

TCommandGroups::~TCommandGroups() = default;

} // namespace pw::app
