/*
 * Registers the edit commands: the clipboard, fill, on/off, editor-key and navigation commands
 * through SetFrameHandler, which gives each its frame, while find and replace go straight to the
 * action registry and share the one replace dialog owned here. The grid context menu runs
 * PopupMenuPopup each time it is about to show.
 */
#include "app/commands/EditCommands.h"

#include "app/commands/ActiveFrameCommand.h"
#include "app/commands/CellCommands.h"
#include "app/commands/ClipboardCommands.h"
#include "app/commands/EditorKeys.h"
#include "app/commands/FindReplace.h"
#include "app/commands/GridContextMenu.h"
#include "app/commands/GridNavigation.h"
#include "app/dialogs/ReplaceDialog.h"

#include <QMenu>

namespace pw::app {

namespace {

using A = TActionId;

void SetNavigationHandlers(TEditorShell& shell) {
    struct TKey {
        A Jump;
        A Select;
        TGridJump Where;
    };
    // Each entry ties a Control jump and its Shift+Control selection to one TGridJump; CtrlEnd
    // passes End to JumpCurrentCell, ShiftCtrlEnd passes it to SelectToEdge.
    const TKey keys[] = {
        {A::CtrlHome, A::ShiftCtrlHome, TGridJump::Home}, {A::CtrlEnd, A::ShiftCtrlEnd, TGridJump::End},
        {A::CtrlLeft, A::ShiftCtrlLeft, TGridJump::Left}, {A::CtrlRight, A::ShiftCtrlRight, TGridJump::Right},
        {A::CtrlUp, A::ShiftCtrlUp, TGridJump::Up},       {A::CtrlDown, A::ShiftCtrlDown, TGridJump::Down},
    };
    for (const TKey& key : keys) {
        SetFrameHandler(shell, key.Jump,
                        [where = key.Where](TfrLibrary& frame) { JumpCurrentCell(frame, where); });
        SetFrameHandler(shell, key.Select,
                        [where = key.Where](TfrLibrary& frame) { SelectToEdge(frame, where); });
    }
}

} // namespace

TEditCommands::TEditCommands(TEditorShell& shell) : FReplace(std::make_unique<TfmReplace>(&shell.Window())) {
    SetFrameHandler(shell, A::Copy, CopyCells);
    SetFrameHandler(shell, A::Paste, PasteCells);
    SetFrameHandler(shell, A::Cut, CutCells);
    SetFrameHandler(shell, A::Delete, DeleteCells);
    SetFrameHandler(shell, A::SelectAll, SelectAllCells);
    SetFrameHandler(shell, A::FillDown, FillDown);
    // On clears the off flag of the selection and Off sets it.
    SetFrameHandler(shell, A::On, [](TfrLibrary& frame) { SetOffOfSelection(frame, false); });
    SetFrameHandler(shell, A::Off, [](TfrLibrary& frame) { SetOffOfSelection(frame, true); });
    SetFrameHandler(shell, A::Edit, EditCurrentCell);
    SetFrameHandler(shell, A::Enter, EnterKey);
    SetFrameHandler(shell, A::Tab, TabKey);
    SetFrameHandler(shell, A::ShiftTab, ShiftTabKey);
    SetFrameHandler(shell, A::Escape, EscapeKey);
    SetNavigationHandlers(shell);
    shell.Actions().SetHandler(A::Find, [&shell, this] { FindCommand(shell, *FReplace); });
    shell.Actions().SetHandler(A::Replace, [&shell, this] { ReplaceCommand(shell, *FReplace); });
    // The connection ends with the group, whose dialog it is tied to.
    if (QMenu* menu = shell.GridContextMenu())
        QObject::connect(menu, &QMenu::aboutToShow, FReplace.get(), [&shell] { PopupMenuPopup(shell); });
}

TEditCommands::~TEditCommands() = default;

} // namespace pw::app
