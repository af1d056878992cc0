/*
 * Carries out the grid's clipboard commands, each first handing off to an open cell editor and
 * otherwise working on the selected cells of the library grid. Copying builds one text block from
 * the selected cells through ClipboardBlockText and puts it on the system clipboard. Pasting
 * parses the clipboard into a TClipboardBlock and writes it, repeated to fill the target, in one
 * GridSetTexts call. Deleting writes empty texts into the editable selected cells only. Row 0 is
 * the header, so every cell range starts at row 1 and is clamped to the grid's size.
 */
#include "app/commands/ClipboardCommands.h"

#include "app/commands/CellEditorText.h"
#include "app/library/LibraryFrame.h"
#include "app/services/QtText.h"
#include "grid/ClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <vector>

namespace pw::app {

namespace {

// The open editor when it is one the clipboard commands act on; null when none is open.
QWidget* TextEditorOf(const TfrLibrary& frame) {
    // An open editor of another kind also gives null, and the callers still return after their
    // editor branch, so such an editor leaves the cells untouched.
    if (!frame.EditorOpen()) return nullptr;
    return HasTextEditor(frame.GetEditorType()) ? frame.Editor() : nullptr;
}

// Row 0 is the header, so more than one row means at least one compound row exists.
bool HasCompoundRows(const TfrLibrary& frame) {
    return frame.RowCount() > 1 && frame.ColCount() > 0;
}

// The selection with ordered corners, kept to the cells of the grid.
TGridRect SelectedCells(const TfrLibrary& frame) {
    // Example: a selection of rows 0..50 on a grid of 11 rows gives Top 1 and Bottom 10; a
    // selection wholly outside gives Top above Bottom.
    TGridRect area = frame.Selection().Ordered();
    area.Top = std::max(area.Top, 1);
    area.Left = std::max(area.Left, 0);
    area.Bottom = std::min(area.Bottom, frame.RowCount() - 1);
    area.Right = std::min(area.Right, frame.ColCount() - 1);
    return area;
}

void CopySelection(const TfrLibrary& frame) {
    if (!HasCompoundRows(frame)) return;
    const TGridRect area = SelectedCells(frame);
    if (area.Top > area.Bottom || area.Left > area.Right) return;
    const std::string text =
        ClipboardBlockText(area.Bottom - area.Top + 1, area.Right - area.Left + 1, [&](int column, int row) {
            return frame.GridGetText(area.Left + column, area.Top + row, true);
        });
    QGuiApplication::clipboard()->setText(CompoundTextToQt(text));
}

void DeleteSelection(TfrLibrary& frame) {
    if (!HasCompoundRows(frame)) return;
    const TGridRect area = SelectedCells(frame);
    std::vector<TCellText> cells;
    for (int column = area.Left; column <= area.Right; ++column)
        for (int row = area.Top; row <= area.Bottom; ++row)
            if (frame.GridCanEdit(column, row)) cells.push_back({column, row, {}});
    frame.GridSetTexts(cells);
}

} // namespace

void CopyCells(TfrLibrary& frame) {
    if (frame.EditorOpen()) {
        EditorCopy(TextEditorOf(frame));
        return;
    }
    CopySelection(frame);
}

void PasteCells(TfrLibrary& frame) {
    if (frame.EditorOpen()) {
        EditorPaste(TextEditorOf(frame));
        return;
    }
    if (!HasCompoundRows(frame)) return;
    const TClipboardBlock block(QtToCompoundText(QGuiApplication::clipboard()->text()));
    // An empty clipboard has no lines, and nothing is pasted.
    if (block.LineCount() == 0) return;
    // A line of blanks alone is one empty cell.
    const int width = std::max(block.Width(), 1);

    const TGridRect saved = frame.Selection();
    TGridRect area = saved.Ordered();
    // A single selected cell is only the anchor: the area grows to the block's size. Example: a
    // block of 3 lines by 2 fields pasted at column 4, row 5 fills columns 4..5 and rows 5..7. A
    // larger selection keeps its own size.
    if (area.Top == area.Bottom && area.Left == area.Right) {
        area.Bottom = area.Top + block.LineCount() - 1;
        area.Right = area.Left + width - 1;
    }
    // The grid never grows: the block is cut at its last row and column.
    area.Bottom = std::min(area.Bottom, frame.RowCount() - 1);
    area.Right = std::min(area.Right, frame.ColCount() - 1);
    // Top is clamped to 1 so the header row is never written.
    area.Top = std::max(area.Top, 1);
    area.Left = std::max(area.Left, 0);
    if (area.Top > area.Bottom || area.Left > area.Right) return;
    // The selection shows the pasted area, with the current cell at its top-left.
    frame.SetSelection(area, {area.Left, area.Top});

    std::vector<TCellText> cells;
    cells.reserve(static_cast<size_t>(area.Bottom - area.Top + 1) *
                  static_cast<size_t>(area.Right - area.Left + 1));
    for (int row = area.Top; row <= area.Bottom; ++row) {
        const int line = (row - area.Top) % block.LineCount();
        for (int column = area.Left; column <= area.Right; ++column)
            cells.push_back({column, row, block.Field(line, (column - area.Left) % width)});
    }
    frame.GridSetTexts(cells);

    const TGridRect ordered = saved.Ordered();
    // The earlier selection comes back only when it spanned more than one row and more than one
    // column; otherwise the pasted area stays selected.
    if (ordered.Bottom > ordered.Top && ordered.Right > ordered.Left)
        frame.SetSelection(saved, frame.CurrentCell());
}

void CutCells(TfrLibrary& frame) {
    if (frame.EditorOpen()) {
        EditorCut(TextEditorOf(frame));
        return;
    }
    // Cut copies every selected cell but clears only the editable ones, so read-only cells keep
    // their text.
    CopySelection(frame);
    DeleteSelection(frame);
}

void DeleteCells(TfrLibrary& frame) {
    if (frame.EditorOpen()) {
        EditorDeleteSelection(TextEditorOf(frame));
        return;
    }
    DeleteSelection(frame);
}

void SelectAllCells(TfrLibrary& frame) {
    if (frame.EditorOpen()) {
        EditorSelectAll(TextEditorOf(frame));
        return;
    }
    if (!HasCompoundRows(frame)) return;
    const TGridCoord current = frame.CurrentCell();
    // Every compound row and every column is selected; the current cell is kept, raised to at
    // least column 0 and row 1.
    frame.SetSelection({0, 1, frame.ColCount() - 1, frame.RowCount() - 1},
                       {std::max(current.X, 0), std::max(current.Y, 1)});
}

} // namespace pw::app
