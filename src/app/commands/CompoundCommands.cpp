#include "app/commands/CompoundCommands.h"

#include "app/commands/ActiveFrameCommand.h"
#include "app/commands/CompoundRows.h"
#include "app/dialogs/CleanupTextFieldsDialog.h"
#include "app/library/LibraryFrame.h"
#include "app/services/Prompts.h"

namespace pw::app {

namespace {

using A = TActionId;

// The clicked compound against every open library; nothing after a press on the header.
void MatchClicked(TEditorShell& shell, TfrLibrary& frame, bool useCondense) {
    if (frame.ClickedRow < 1 || !frame.ClickedCompound) return;
    shell.MatchCompound(frame.ClickedCompound, useCondense);
}

} // namespace

TCompoundCommands::TCompoundCommands(TEditorShell& shell)
    : FShell(shell), FCleanup(std::make_unique<TfmCleanupTextFields>(shell.Settings(), &shell.Window())) {
    SetFrameHandler(shell, A::DeleteCompounds, DeleteCompounds);
    SetFrameHandler(shell, A::Duplicate, DuplicateCompounds);
    SetFrameHandler(shell, A::MatchCondense,
                    [&shell](TfrLibrary& frame) { MatchClicked(shell, frame, true); });
    SetFrameHandler(shell, A::MatchFull, [&shell](TfrLibrary& frame) { MatchClicked(shell, frame, false); });
    // Only the active library: a header double-click is what sorts them all.
    SetFrameHandler(shell, A::SortAsc,
                    [](TfrLibrary& frame) { frame.SortByField(frame.ClickedDataField, false); });
    SetFrameHandler(shell, A::SortDesc,
                    [](TfrLibrary& frame) { frame.SortByField(frame.ClickedDataField, true); });
    shell.Actions().SetHandler(A::CleanUpTextFields, [this] { CleanUpTextFields(); });
}

TCompoundCommands::~TCompoundCommands() = default;

void TCompoundCommands::CleanUpTextFields() {
    if (!FShell.Prompts().RunDialog(*FCleanup)) return;
    TfrLibrary* frame = FShell.GetActiveFrame();
    if (!frame) return;
    // An open editor would write its older text back over the cleaned one.
    frame->SaveEditor();
    const TCleanupChoices choices = FCleanup->Choices();
    const int changed =
        frame->Lib().CleanUpTextFields(choices.Name, choices.Info, choices.Company, choices.ReduceSpaces,
                                       choices.ReplaceLineBreaks, choices.ReplaceTabs);
    frame->CompoundsChanged();
    // Changed texts are changes to save.
    if (changed > 0) frame->SetModified(true);
    FShell.Prompts().Information(QStringLiteral("Changed compounds: %1").arg(changed));
}

} // namespace pw::app
