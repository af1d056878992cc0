// The frame's answers to mouse and key events of its grid.

#include "app/library/FrameHost.h"
#include "app/library/LibraryFrame.h"
#include "app/library/LibraryGrid.h"
#include "app/library/LibraryModel.h"

namespace pw::app {

namespace {

// The fields whose cells act as Control-click links; these are the four fields RunLink acts on, so
// the link cursor and link look appear only where a Control-click does something.
bool IsLinkField(TDataField field) {
    return field == dfName || field == dfCasNumber || field == dfFull || field == dfCondense;
}

} // namespace

void TfrLibrary::GridMouseDown(Qt::MouseButton button, TGridCoord cell, const TGridRect& before) {
    // Presses outside every cell come as (-1, -1) and are ignored; row 0 is the header, which is
    // handled but has no compound.
    if (cell.X < 0 || cell.Y < 0) return;
    const TDataField field = FColumns.DataField(cell.X);
    TCompound* compound = GridRowToCompound(cell.Y);

    if (button == Qt::RightButton) {
        PrevGridSelection = Selection();
        if (compound) FHost.SetCompound2(*compound, field == dfCondense);
        // A right press inside the selection keeps it for the context menu.
        if (cell.Y > 0 && !Selection().Contains(cell.X, cell.Y)) SetCurrentCell(cell.X, cell.Y);
    }
    if (button == Qt::LeftButton) MouseDownCell = cell;
    // A header press selects its whole column from row 1 down, and the click is still recorded
    // below for a possible double click.
    if (cell.Y == 0 && ColCount() > 0) FGrid->SelectColumns(cell.X, cell.X);

    // GridDblClick reads ClickedRow and ClickedDataField rather than its own cell, so a double
    // click acts on where its first press landed.
    ClickedRow = cell.Y;
    ClickedDataField = field;
    ClickedCompound = compound;

    // A click on the Include cell of a row that was selected already, and still is, switches it.
    if (compound && field == dfInclude && button == Qt::LeftButton && GridCanEdit(cell.X, cell.Y) &&
        before.Contains(cell.X, cell.Y) && Selection().Contains(cell.X, cell.Y)) {
        // The Include cell stores "0" or "-1": a formatted "0" becomes "-1", and any other text
        // becomes "0"; SaveEditor then closes an open editor through the validation path.
        GridSetText(cell.X, cell.Y, GridGetText(cell.X, cell.Y, true) == "0" ? "-1" : "0");
        SaveEditor();
    }

    if (compound && FHost.ControlKeyDown()) {
        // The editor is saved first so the looked-up action sees the stored text of the row.
        SaveEditor();
        RunLink(field);
    }
}

void TfrLibrary::RunLink(TDataField field) {
    switch (field) {
    case dfName:
        FHost.ExecuteAction(TActionId::LookupName);
        break;
    case dfCasNumber:
        FHost.ExecuteAction(TActionId::LookupCAS);
        break;
    case dfFull:
        FHost.ExecuteAction(TActionId::SearchFullSpectrumInChemStation);
        break;
    case dfCondense:
        FHost.ExecuteAction(TActionId::SearchCondensedSpectrumInChemStation);
        break;
    default:
        break;
    }
}

void TfrLibrary::GridMouseMove(Qt::MouseButtons buttons, TGridCoord cell, TGridCoord dragCell) {
    // A move without the left button ends any drag, so a release missed by the view cannot leave a
    // drag running.
    if (!buttons.testFlag(Qt::LeftButton)) MouseDownCell = {};
    if (dragCell.X >= 0 && dragCell.Y >= 0) {
        // A drag that began in column 0 selects whole rows; the reached row is kept at 1 or below
        // it, so the header is never selected. Pressing row 5 and dragging onto the header selects
        // rows 1 to 5.
        if (MouseDownCell.X == 0) {
            const int row = std::max(dragCell.Y, 1);
            FGrid->SelectRows(std::min(MouseDownCell.Y, row), std::max(MouseDownCell.Y, row));
        }
        // A drag that began in the header selects whole columns between the pressed column and the
        // reached one.
        if (MouseDownCell.Y == 0) {
            const int col = std::max(dragCell.X, 0);
            FGrid->SelectColumns(std::min(MouseDownCell.X, col), std::max(MouseDownCell.X, col));
        }
    }
    // The same Control-and-no-editor test as BeforeGridPaint, narrowed to a compound row in a link
    // field.
    const bool link = cell.X >= 0 && GridRowToCompound(cell.Y) && IsLinkField(FColumns.DataField(cell.X)) &&
                      !EditorOpen() && FHost.ControlKeyDown();
    FGrid->SetLinkCursor(link);
}

void TfrLibrary::GridDblClick(TGridCoord cell) {
    if (ClickedRow == 0) {
        // Double-clicking the field of the last sort flips the direction; any other field starts
        // ascending (false). Double-clicking Name twice sorts ascending, then descending.
        SortDescending = ClickedDataField == SortDataField ? !SortDescending : false;
        FHost.SortByField(ClickedDataField, SortDescending);
        return;
    }
    if (cell.X < 0 || cell.Y < 1) return;
    switch (FColumns.DataField(cell.X)) {
    case dfFull:
        FHost.MatchCompound(ClickedCompound, false);
        FHost.ExecuteAction(TActionId::ShowSpectra);
        break;
    case dfCondense:
        FHost.MatchCompound(ClickedCompound, true);
        FHost.ExecuteAction(TActionId::ShowSpectra);
        break;
    case dfMatch: {
        // Best matches first, then the current column moves to row 1 (column 0 when there is no
        // current cell) and is centred.
        FHost.SortByField(dfMatch, true);
        const int col = std::max(CurrentCell().X, 0);
        SetCurrentCell(col, 1);
        ScrollToMiddle(col, 1);
        break;
    }
    default: {
        // Any open editor is stored before a new one opens on the current cell.
        SaveEditor();
        OpenEditor();
        break;
    }
    }
}

void TfrLibrary::GridKeyDown() {
    // Only the first press after a release repaints, so a held key's auto-repeat does not repaint
    // on every repeat.
    if (KeyWasUp && !EditorOpen()) Repaint();
    KeyWasUp = false;
}

void TfrLibrary::GridKeyUp() {
    KeyWasUp = true;
    if (!EditorOpen()) Repaint();
}

void TfrLibrary::GridSelectionChanged() {
    if (!FGrid) return; // the grid is still being built
    PrevGridSelection = Selection();
    const TGridCoord current = CurrentCell();
    if (const TCompound* compound = GridRowToCompound(current.Y))
        FHost.SetCompound2(*compound, FColumns.DataField(current.X) == dfCondense);
}

void TfrLibrary::GridColumnSize() {
    // Widths the frame sets itself are not broadcast; only the user's resizing reaches the other
    // frames.
    if (!FSettingColumns) FHost.GridBroadcastColumns(*this);
}

void TfrLibrary::BeforeGridPaint() {
    FModel->SetLinkLook(!EditorOpen() && FHost.ControlKeyDown());
}

} // namespace pw::app
