/*
 * Numbers every command of the main window from 0, in declaration order. The enum is used to index
 * per-command arrays sized by kActionCount, and the command table in ActionTable.cpp must list its
 * rows in this same order. Adding or moving an enumerator therefore needs the matching row there.
 */
#pragma once

namespace pw::app {

// Every command of the main window.
enum class TActionId {
    // Library
    LibraryOpen,
    NewLibrary,
    LibrarySaveAs,
    LibraryClose,
    Reload,
    RegenerateCondensed,
    ClearLibraryLock,
    LockLibrary,
    MRU1,
    MRU2,
    MRU3,
    MRU4,
    // Import and export
    CreateFromIntegratedPeaks,
    ImportLibraryFromJCAMP,
    ImportLibraryFromMsp,
    ExportLibraryToJCAMP,
    ExportLibraryToMsl,
    ExportLibraryToMsp,
    ExportLibraryToCid,
    ExportLibraryToMassHunterXml,
    // Edit
    Cut,
    Copy,
    Paste,
    SelectAll,
    Delete,
    Edit,
    FillDown,
    On,
    Off,
    Find,
    Replace,
    CleanUpTextFields,
    // Keys without a menu item
    Enter,
    Tab,
    ShiftTab,
    Escape,
    CtrlHome,
    CtrlEnd,
    CtrlLeft,
    CtrlRight,
    CtrlUp,
    CtrlDown,
    ShiftCtrlHome,
    ShiftCtrlEnd,
    ShiftCtrlLeft,
    ShiftCtrlRight,
    ShiftCtrlUp,
    ShiftCtrlDown,
    // Windows
    ShowSpectra,
    // Compounds
    DeleteCompounds,
    Duplicate,
    CopyToNewLibrary,
    CopyCondensedSpectrumToChemStation,
    SearchCondensedSpectrumInChemStation,
    CopyFullSpectrumToChemStation,
    SearchFullSpectrumInChemStation,
    LookupCAS,
    LookupName,
    // Match and sort
    MatchCondense,
    MatchFull,
    SortAsc,
    SortDesc,
    // Options and help
    ConfigLookup,
    ExportOptions,
    Help,
    About,
    // Count must stay last: it is not a command but the number of commands.
    Count
};

constexpr int kActionCount = static_cast<int>(TActionId::Count);

} // namespace pw::app
