#include "app/commands/CommandGroups.h"

namespace pw::app {

TCommandGroups::TCommandGroups(TEditorShell&) {}

TCommandGroups::~TCommandGroups() = default;

} // namespace pw::app
