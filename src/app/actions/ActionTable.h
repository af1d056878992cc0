#pragma once

#include "app/actions/ActionId.h"

#include <span>

namespace pw::app {

// What a command is, apart from what it does.
struct TActionSpec {
    TActionId Id;
    const char* ObjectName;
    const char* Caption;
    // Key sequences in portable text ("Ctrl+O"); several are separated by "; ".
    const char* Shortcuts;
    // Available only where the Data Analysis program was found.
    bool NeedsDataAnalysis;
};

const TActionSpec& ActionSpec(TActionId id);

// The editing commands whose keys reach them also while a cell editor has the focus, instead of the
// editor's own handling of those keys (each command has its own behaviour for an open editor).
std::span<const TActionId> EditingCommands();

// One line of a menu: a command, a separator, or a submenu filled while the program runs.
struct TMenuEntry {
    enum class TKind { Action, Separator, CopyToLibrarySubmenu };
    TKind Kind;
    TActionId Id;
};

struct TMenuSpec {
    const char* ObjectName;
    const char* Title;
    std::span<const TMenuEntry> Entries;
};

std::span<const TMenuSpec> MainMenuSpecs();
std::span<const TMenuEntry> GridContextMenuEntries();
std::span<const TMenuEntry> TabContextMenuEntries();

} // namespace pw::app
