#pragma once

#include "app/actions/ActionId.h"
#include "model/Compound.h"
#include "model/DataField.h"
#include "model/Lib.h"

#include <QKeySequence>

#include <string>

namespace pw::app {

class TCompoundSet;
class TfrLibrary;
class TPrompts;

// What a library frame asks of the main window: the few services it calls back into. The main window
// implements it; frame tests use a stand-in.
class TFrameHost {
public:
    virtual ~TFrameHost() = default;

    // After every change of a frame's Modified flag.
    virtual void UpdateStatusBar() = 0;
    // After the user moved or resized a column of `source`: the other frames follow.
    virtual void GridBroadcastColumns(TfrLibrary& source) = 0;
    // Sort or match every open library (header and spectrum double-clicks).
    virtual void SortByField(TDataField field, bool desc) = 0;
    virtual void MatchCompound(const TCompound* compound, bool useCondense) = 0;
    // The lower plot of the spectra window follows the grid's current row.
    virtual void SetCompound2(const TCompound& compound, bool useCondense) = 0;
    // Runs a command of the main window (show the spectra window, the look-ups and searches that
    // Control-clicks start); nothing happens when it is disabled.
    virtual void ExecuteAction(TActionId id) = 0;
    // Whether a key runs a command of the main window also while a cell editor has the focus; the
    // editor then leaves the key to the command.
    virtual bool IsEditingCommandKey(const QKeySequence& key) const = 0;
    // Compounds are about to be destroyed: every reference to them is cleared first.
    virtual void ForgetCompounds(const TCompoundSet& doomed) = 0;

    // The identity lock files are written with.
    virtual const std::string& UserName() const = 0;
    // The watch for libraries changed on disk pauses while a frame loads or saves.
    virtual void SetDiskWatchEnabled(bool enabled) = 0;
    // Progress, messages and pauses for the loads and saves of a frame's library.
    virtual TLibHost LibHost() = 0;
    virtual TPrompts& Prompts() = 0;
    // Whether the keys are held down at this moment, read from the keyboard.
    virtual bool ShiftKeyDown() const = 0;
    virtual bool ControlKeyDown() const = 0;
};

} // namespace pw::app
