/*
 * Holds the fixed description of every command and of every menu as constexpr tables, handed out
 * as spans. kActions gives each command its object name, caption, portable key text and Data
 * Analysis flag. Compile-time checks require one row per TActionId, in enum order, which
 * ActionSpec's plain indexing relies on. The menu arrays list commands, separators and the one
 * submenu filled at run time, and the registry turns them into QMenus. kEditingCommands names the
 * commands whose keys the registry may take while a cell editor is open.
 */
#include "app/actions/ActionTable.h"

#include <array>

namespace pw::app {

namespace {

using A = TActionId;

// Ctrl+M runs "Match Full": the MSL export keeps its menu items but not the key, so that one key never
// names two commands.
constexpr TActionSpec kActions[] = {
    {A::LibraryOpen, "ActionLibraryOpen", "&Open ...", "Ctrl+O", false},
    {A::NewLibrary, "ActionNewLibrary", "New Library", "Ctrl+N", false},
    {A::LibrarySaveAs, "ActionLibrarySaveAs", "Save As ...", "Ctrl+S", false},
    {A::LibraryClose, "ActionLibraryClose", "&Close", "Ctrl+F4", false},
    {A::Reload, "ActionReload", "Reload ...", "Ctrl+L", false},
    {A::RegenerateCondensed, "ActionRegenerateCondensed", "Regenerate Condensed Spectra ...", "", true},
    {A::ClearLibraryLock, "ActionClearLibraryLock", "Clear Library Lock", "", false},
    {A::LockLibrary, "ActionLockLibrary", "Lock Library", "", false},
    {A::MRU1, "ActionMRU1", "", "", false},
    {A::MRU2, "ActionMRU2", "", "", false},
    {A::MRU3, "ActionMRU3", "", "", false},
    {A::MRU4, "ActionMRU4", "", "", false},
    {A::CreateFromIntegratedPeaks, "ActionCreateFromIntegratedPeaks", "DataAnalysis Integrated Peaks",
     "Ctrl+P", false},
    {A::ImportLibraryFromJCAMP, "ActionImportLibraryFromJCAMP", "JCAMP ...", "", false},
    {A::ImportLibraryFromMsp, "ActionImportLibraryFromMsp", "AMDIS MSP ...", "", false},
    {A::ExportLibraryToJCAMP, "ActionExportLibraryToJCAMP", "Export Library to JCAMP ...", "Ctrl+J", false},
    {A::ExportLibraryToMsl, "ActionExportLibraryToMsl", "Export library to MSL ...", "", false},
    {A::ExportLibraryToMsp, "ActionExportLibraryToMsp", "Export library to MSP ...", "Shift+Ctrl+M", false},
    {A::ExportLibraryToCid, "ActionExportLibraryToCid", "Export library to CID ...", "Ctrl+E", false},
    {A::ExportLibraryToMassHunterXml, "ActionExportLibraryToMassHunterXml",
     "Export library to MassHunter XML ...", "", false},
    {A::Cut, "ActionCut", "Cu&t", "Ctrl+X", false},
    {A::Copy, "ActionCopy", "&Copy", "Ctrl+C", false},
    {A::Paste, "ActionPaste", "&Paste", "Ctrl+V", false},
    {A::SelectAll, "ActionSelectAll", "Select &All", "Ctrl+A", false},
    {A::Delete, "ActionDelete", "&Delete", "Del", false},
    {A::Edit, "ActionEdit", "Edit", "F2", false},
    {A::FillDown, "ActionFillDown", "Fill Down", "Ctrl+B", false},
    {A::On, "ActionOn", "On", "Ctrl+Y", false},
    {A::Off, "ActionOff", "Off", "Shift+Ctrl+Y", false},
    {A::Find, "ActionFind", "Find ...", "Ctrl+F", false},
    {A::Replace, "ActionReplace", "Replace ...", "Ctrl+H", false},
    {A::CleanUpTextFields, "ActionCleanUpTextFields", "Clean up text fields ...", "Shift+Ctrl+F", false},
    {A::Enter, "ActionEnter", "Enter", "Return; Enter", false},
    {A::Tab, "ActionTab", "ActionTab", "Tab", false},
    {A::ShiftTab, "ActionShiftTab", "ActionShiftTab", "Shift+Tab; Shift+Backtab", false},
    {A::Escape, "ActionEscape", "Escape", "Esc", false},
    {A::CtrlHome, "ActionCtrlHome", "CtrlHome", "Ctrl+Home", false},
    {A::CtrlEnd, "ActionCtrlEnd", "CtrlEnd", "Ctrl+End", false},
    {A::CtrlLeft, "ActionCtrlLeft", "CtrlLeft", "Ctrl+Left", false},
    {A::CtrlRight, "ActionCtrlRight", "CtrlRight", "Ctrl+Right", false},
    {A::CtrlUp, "ActionCtrlUp", "CtrlUp", "Ctrl+Up", false},
    {A::CtrlDown, "ActionCtrlDown", "CtrlDown", "Ctrl+Down", false},
    {A::ShiftCtrlHome, "ActionShiftCtrlHome", "ShiftCtrlHome", "Shift+Ctrl+Home", false},
    {A::ShiftCtrlEnd, "ActionShiftCtrlEnd", "ShiftCtrlEnd", "Shift+Ctrl+End", false},
    {A::ShiftCtrlLeft, "ActionShiftCtrlLeft", "ShiftCtrlLeft", "Shift+Ctrl+Left", false},
    {A::ShiftCtrlRight, "ActionShiftCtrlRight", "ShiftCtrlRight", "Shift+Ctrl+Right", false},
    {A::ShiftCtrlUp, "ActionShiftCtrlUp", "ShiftCtrlUp", "Shift+Ctrl+Up", false},
    {A::ShiftCtrlDown, "ActionShiftCtrlDown", "ShiftCtrlDown", "Shift+Ctrl+Down", false},
    {A::ShowSpectra, "ActionShowSpectra", "Show Spectrum", "Ctrl+W", false},
    {A::DeleteCompounds, "ActionDeleteCompounds", "Delete Compounds", "Ctrl+Del", false},
    {A::Duplicate, "ActionDuplicate", "Duplicate", "Shift+Ctrl+D", false},
    {A::CopyToNewLibrary, "ActionCopyToNewLibrary", "Copy to New Library", "Ctrl+T", false},
    {A::CopyCondensedSpectrumToChemStation, "ActionCopyCondensedSpectrumToChemStation",
     "Copy Condensed Spectrum to Chemstation", "", true},
    {A::SearchCondensedSpectrumInChemStation, "ActionSearchCondensedSpectrumInChemStation",
     "Search Condensed Spectrum in ChemStation", "", true},
    {A::CopyFullSpectrumToChemStation, "ActionCopyFullSpectrumToChemStation",
     "Copy Full Spectrum to Chemstation", "", true},
    {A::SearchFullSpectrumInChemStation, "ActionSearchFullSpectrumInChemStation",
     "Search Full Spectrum in ChemStation", "", true},
    {A::LookupCAS, "ActionLookupCAS", "Internet Lookup CAS", "Ctrl+I", false},
    {A::LookupName, "ActionLookupName", "Internet Lookup Name", "Ctrl+U", false},
    {A::MatchCondense, "ActionMatchCondense", "Match Condense", "", false},
    {A::MatchFull, "ActionMatchFull", "Match Full", "Ctrl+M", false},
    {A::SortAsc, "ActionSortAsc", "Sort Ascending", "", false},
    {A::SortDesc, "ActionSortDesc", "Sort Descending", "", false},
    {A::ConfigLookup, "ActionConfigLookup", "Internet Lookup ...", "", false},
    {A::ExportOptions, "miExportOptions", "Export ...", "", false},
    {A::Help, "ActionHelp", "Help", "", false},
    {A::About, "ActionAbout", "About", "", false},
};
// Compilation fails when the row count differs from the number of TActionId commands, for example
// after adding an enumerator without a row.
static_assert(std::size(kActions) == kActionCount, "one entry per command");

// Evaluated at compile time. It returns false at the first row whose Id differs from its index:
// swapping the Cut and Copy rows would put Copy (21) at index 20.
constexpr bool InIdOrder() {
    for (int i = 0; i < kActionCount; ++i)
        if (static_cast<int>(kActions[i].Id) != i) return false;
    return true;
}
// With the size check, this guarantees kActions[i].Id == i for every command, so ActionSpec can
// index without searching.
static_assert(InIdOrder(), "entries in the order of TActionId");

using K = TMenuEntry::TKind;
// Shorthand for a menu line that shows a command.
constexpr TMenuEntry Act(TActionId id) {
    return {K::Action, id};
}
// Separator and submenu lines carry A::Count as Id, because Fill reads Id only for Action lines
// and Count names no action.
constexpr TMenuEntry kSeparator{K::Separator, A::Count};
constexpr TMenuEntry kCopyToLibrary{K::CopyToLibrarySubmenu, A::Count};

// The Library menu. NewLibrary is in none of these menu tables, so Ctrl+N is its only way in.
constexpr TMenuEntry kLibraryMenu[] = {
    Act(A::LibraryOpen),
    Act(A::LibrarySaveAs),
    Act(A::LibraryClose),
    Act(A::Reload),
    Act(A::RegenerateCondensed),
    kSeparator,
    Act(A::ClearLibraryLock),
    Act(A::LockLibrary),
    kSeparator,
    Act(A::MRU1),
    Act(A::MRU2),
    Act(A::MRU3),
    Act(A::MRU4),
};
// The Import menu, whose first item reads peaks from Data Analysis rather than a file.
constexpr TMenuEntry kImportMenu[] = {Act(A::CreateFromIntegratedPeaks), Act(A::ImportLibraryFromJCAMP),
                                      Act(A::ImportLibraryFromMsp)};
// The Export menu. ExportLibraryToMsp appears here but not in the grid context menu.
constexpr TMenuEntry kExportMenu[] = {Act(A::ExportLibraryToJCAMP), Act(A::ExportLibraryToMsl),
                                      Act(A::ExportLibraryToMsp), Act(A::ExportLibraryToCid),
                                      Act(A::ExportLibraryToMassHunterXml)};
// Separators split the groups: clipboard, cell editing, on/off, find/replace, and text clean-up.
constexpr TMenuEntry kEditMenu[] = {
    Act(A::Cut),    Act(A::Copy),    Act(A::Paste), Act(A::SelectAll),
    Act(A::Delete), kSeparator,      Act(A::Edit),  Act(A::FillDown),
    kSeparator,     Act(A::On),      Act(A::Off),   kSeparator,
    Act(A::Find),   Act(A::Replace), kSeparator,    Act(A::CleanUpTextFields),
};
// The Windows menu, with its single Show Spectrum item.
constexpr TMenuEntry kWindowsMenu[] = {Act(A::ShowSpectra)};
// The Compounds menu has LookupCAS but not LookupName, which only the grid context menu shows.
constexpr TMenuEntry kCompoundsMenu[] = {
    Act(A::DeleteCompounds),
    Act(A::Duplicate),
    Act(A::CopyToNewLibrary),
    Act(A::CopyCondensedSpectrumToChemStation),
    Act(A::SearchCondensedSpectrumInChemStation),
    Act(A::CopyFullSpectrumToChemStation),
    Act(A::SearchFullSpectrumInChemStation),
    Act(A::LookupCAS),
};
// Match, Sort, Options and Help each hold two commands.
constexpr TMenuEntry kMatchMenu[] = {Act(A::MatchCondense), Act(A::MatchFull)};
constexpr TMenuEntry kSortMenu[] = {Act(A::SortAsc), Act(A::SortDesc)};
constexpr TMenuEntry kOptionsMenu[] = {Act(A::ConfigLookup), Act(A::ExportOptions)};
constexpr TMenuEntry kHelpMenu[] = {Act(A::Help), Act(A::About)};

// The order here is the menu bar's left-to-right order. Library must stay first, because
// BuildMainMenu finds the Library menu by position.
constexpr TMenuSpec kMainMenus[] = {
    {"Library1", "&Library", kLibraryMenu}, {"Import1", "Import", kImportMenu},
    {"Export1", "Export", kExportMenu},     {"Edit1", "Edit", kEditMenu},
    {"Windows1", "Windows", kWindowsMenu},  {"Compounds1", "Compounds", kCompoundsMenu},
    {"Match1", "Match", kMatchMenu},        {"Sort1", "Sort", kSortMenu},
    {"Options1", "Options", kOptionsMenu},  {"Help1", "Help", kHelpMenu},
};

// The grid context menu reuses the main menu's QActions, so enabled state and keys are shared. Its
// last line is the Copy to library submenu, whose pointer the registry keeps when it fills this
// menu.
constexpr TMenuEntry kGridContextMenu[] = {
    Act(A::Cut),
    Act(A::Copy),
    Act(A::Paste),
    Act(A::SelectAll),
    Act(A::Delete),
    kSeparator,
    Act(A::FillDown),
    Act(A::Edit),
    kSeparator,
    Act(A::On),
    Act(A::Off),
    kSeparator,
    Act(A::MatchCondense),
    Act(A::MatchFull),
    kSeparator,
    Act(A::SortAsc),
    Act(A::SortDesc),
    kSeparator,
    Act(A::Find),
    Act(A::Replace),
    kSeparator,
    Act(A::ShowSpectra),
    Act(A::CopyFullSpectrumToChemStation),
    Act(A::SearchFullSpectrumInChemStation),
    kSeparator,
    Act(A::LookupCAS),
    Act(A::LookupName),
    kSeparator,
    Act(A::DeleteCompounds),
    Act(A::ExportLibraryToJCAMP),
    Act(A::ExportLibraryToMsl),
    Act(A::ExportLibraryToCid),
    kSeparator,
    Act(A::Duplicate),
    Act(A::CopyToNewLibrary),
    kCopyToLibrary,
};

// The tab context menu holds commands that act on a library as a whole.
constexpr TMenuEntry kTabContextMenu[] = {Act(A::LibrarySaveAs), Act(A::LibraryClose),
                                          Act(A::ExportLibraryToJCAMP), Act(A::Reload),
                                          Act(A::RegenerateCondensed)};

// The editing commands: their keys reach them also while a cell editor is open.
// clang-format off
constexpr TActionId kEditingCommands[] = {
    A::Copy, A::Paste, A::Cut, A::Delete, A::SelectAll, A::FillDown, A::On, A::Off,
    A::Edit, A::Enter, A::Tab, A::ShiftTab, A::Escape, A::Find, A::Replace,
    A::CtrlHome, A::CtrlEnd, A::CtrlLeft, A::CtrlRight, A::CtrlUp, A::CtrlDown,
    A::ShiftCtrlHome, A::ShiftCtrlEnd, A::ShiftCtrlLeft, A::ShiftCtrlRight, A::ShiftCtrlUp, A::ShiftCtrlDown};
// clang-format on

} // namespace

// id must be a command and not Count, since kActions has exactly kActionCount rows.
const TActionSpec& ActionSpec(TActionId id) {
    return kActions[static_cast<int>(id)];
}

// Each span refers to a static constexpr array, so it stays valid for the whole program.
std::span<const TActionId> EditingCommands() {
    return kEditingCommands;
}

// The main-menu specs, in menu-bar order.
std::span<const TMenuSpec> MainMenuSpecs() {
    return kMainMenus;
}

// The grid context menu's lines, from top to bottom.
std::span<const TMenuEntry> GridContextMenuEntries() {
    return kGridContextMenu;
}

// The tab context menu's lines, from top to bottom.
std::span<const TMenuEntry> TabContextMenuEntries() {
    return kTabContextMenu;
}

} // namespace pw::app
