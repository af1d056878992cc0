/*
 * Prepares the grid's context menu each time it is about to open. PopupMenuPopup reads where the
 * user pressed from the active frame (ClickedRow, ClickedDataField) to choose the bold default
 * action, then rebuilds the "Copy to library" submenu with one item for each other open library
 * tab. The items hold guarded pointers to both frames, so an item whose library was closed before
 * the click does nothing.
 */
#include "app/commands/GridContextMenu.h"

#include "app/actions/ActionRegistry.h"
#include "app/library/LibraryFrame.h"
#include "app/services/Prompts.h"
#include "app/window/EditorShell.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace pw::app {

namespace {

// The command a press on a compound row proposes: editing an editable current cell, else what a
// double-click on the pressed column does.
QAction* CompoundRowDefault(TEditorShell& shell, TfrLibrary& frame) {
    // An editable current cell wins over the pressed column; any column not listed below gives no
    // default.
    const TGridCoord current = frame.CurrentCell();
    if (frame.GridCanEdit(current.X, current.Y)) return shell.Actions().Action(TActionId::Edit);
    switch (frame.ClickedDataField) {
    case dfFull:
        return shell.Actions().Action(TActionId::MatchFull);
    case dfCondense:
        return shell.Actions().Action(TActionId::MatchCondense);
    case dfMatch:
        return shell.Actions().Action(TActionId::SortDesc);
    default:
        return nullptr;
    }
}

// On the header: the direction the next header double-click would sort.
QAction* HeaderDefault(TEditorShell& shell, TfrLibrary& frame) {
    // Ascending comes next when the pressed column is not the sort column or the sort is
    // descending; e.g. a column sorted ascending proposes descending.
    const bool ascendingNext = frame.ClickedDataField != frame.SortDataField || frame.SortDescending;
    return shell.Actions().Action(ascendingNext ? TActionId::SortAsc : TActionId::SortDesc);
}

void CopyToLibrary(TEditorShell& shell, QPointer<TfrLibrary> source, QPointer<TfrLibrary> target) {
    // QPointer becomes null when its frame is destroyed, so a library closed between filling the
    // menu and the click is skipped.
    if (!source || !target || !shell.FileOps()) return;
    // A failing copy is shown in an error box instead of leaving the menu's signal handler.
    try {
        shell.FileOps()->CopySelectedCompounds(*source, *target);
    } catch (const std::exception& error) {
        shell.Prompts().ErrorBox(QString::fromUtf8(error.what()));
    }
}

void FillCopyToLibrary(TEditorShell& shell, TfrLibrary& active) {
    QMenu* submenu = shell.Actions().CopyToLibraryMenu();
    if (!submenu) return;
    // Rebuilt on each popup since the open tabs change; the submenu stays disabled unless another
    // library is found.
    submenu->clear();
    submenu->setEnabled(false);
    for (int i = 0; i < shell.PageCount(); ++i) {
        TfrLibrary* target = shell.FrameOfPage(i);
        if (!target || target == &active) continue;
        QAction* item = submenu->addAction(shell.PageCaption(i));
        item->setData(i);
        QObject::connect(item, &QAction::triggered, item,
                         [&shell, source = QPointer<TfrLibrary>(&active),
                          target = QPointer<TfrLibrary>(target)] { CopyToLibrary(shell, source, target); });
        submenu->setEnabled(true);
    }
}

} // namespace

void PopupMenuPopup(TEditorShell& shell) {
    TfrLibrary* frame = shell.GetActiveFrame();
    QMenu* menu = shell.GridContextMenu();
    if (!frame || !menu) return;
    // Reset first so no default from an earlier popup lingers; a negative ClickedRow leaves none.
    menu->setDefaultAction(nullptr);
    if (frame->ClickedRow > 0)
        menu->setDefaultAction(CompoundRowDefault(shell, *frame));
    else if (frame->ClickedRow == 0)
        menu->setDefaultAction(HeaderDefault(shell, *frame));
    FillCopyToLibrary(shell, *frame);
}

} // namespace pw::app
