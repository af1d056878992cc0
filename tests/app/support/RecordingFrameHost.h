#pragma once

#include "app/library/FrameHost.h"
#include "app/support/ScriptedPrompts.h"

#include <string>
#include <utility>
#include <vector>

namespace pw::app::test {

// A main window stand-in for frame tests: records every call, and acts on the frames registered with it
// as the window acts on its tabs (sorting, matching and forgetting compounds in all of them).
class TRecordingFrameHost : public TFrameHost {
public:
    void UpdateStatusBar() override { ++StatusUpdates; }
    void GridBroadcastColumns(TfrLibrary& source) override { Broadcasts.push_back(&source); }
    void SortByField(TDataField field, bool desc) override;
    void MatchCompound(const TCompound* compound, bool useCondense) override;
    void SetCompound2(const TCompound& compound, bool useCondense) override {
        Compound2.emplace_back(&compound, useCondense);
    }
    void ExecuteAction(TActionId id) override { Actions.push_back(id); }
    bool IsEditingCommandKey(const QKeySequence&) const override { return false; }
    void ForgetCompounds(const TCompoundSet& doomed) override;

    const std::string& UserName() const override { return User; }
    void SetDiskWatchEnabled(bool enabled) override { DiskWatch.push_back(enabled); }
    TLibHost LibHost() override { return TLibHost{{}, {}, {}, User}; }
    TPrompts& Prompts() override { return ScriptedPrompts; }
    bool ShiftKeyDown() const override { return Shift; }
    bool ControlKeyDown() const override { return Control; }

    // The frames the stand-in window holds, in tab order.
    std::vector<TfrLibrary*> Frames;

    std::string User = "tester@bench";
    bool Shift = false;
    bool Control = false;
    TScriptedPrompts ScriptedPrompts;

    int StatusUpdates = 0;
    std::vector<TfrLibrary*> Broadcasts;
    std::vector<std::pair<TDataField, bool>> Sorts;
    std::vector<std::pair<const TCompound*, bool>> Matches;
    std::vector<std::pair<const TCompound*, bool>> Compound2;
    std::vector<TActionId> Actions;
    std::vector<bool> DiskWatch;
    // Whether each ForgetCompounds call named the compound watched here.
    const TCompound* Watched = nullptr;
    std::vector<bool> ForgotWatched;
};

} // namespace pw::app::test
