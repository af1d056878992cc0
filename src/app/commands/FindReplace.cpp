/*
 * Carries out Find and Replace on the active library grid. The commands show the dialog, take the
 * active frame afresh and run FindInSelection, which gives every compound's Match field its best
 * cell value in the searched block and sorts the rows on it. ReplaceInSelection depends on that
 * state: it walks only rows whose Match the find set and only the columns recorded in the result,
 * so a find must run on the same frame just before a replace.
 */
#include "app/commands/FindReplace.h"

#include "app/dialogs/ReplaceDialog.h"
#include "app/library/LibraryFrame.h"
#include "app/services/Prompts.h"
#include "app/services/QtText.h"
#include "app/window/EditorShell.h"
#include "grid/FindText.h"

#include <algorithm>
#include <vector>

namespace pw::app {

namespace {

// Match value for no matching cell; FindInSelection resets every compound to it, so std::min keeps
// the smallest value a cell gives.
constexpr uint16_t kNoMatch = 65535;

// ReplaceInSelection uses this to pick the rows the last find marked; reset rows still hold
// kNoMatch and are skipped.
bool Marked(const TCompound& compound) {
    return compound.Match != 0 && compound.Match != kNoMatch;
}

// Shows the dialog for Find (no Replace field) or Replace; the search when it was confirmed.
bool AskSearch(TEditorShell& shell, TfmReplace& dialog, bool withReplace) {
    dialog.ShowReplaceField(withReplace);
    return shell.Prompts().RunDialog(dialog);
}

TSearch SearchOf(const TfmReplace& dialog) {
    return {QtToCompoundText(dialog.FindText()), dialog.IgnoreCase(), dialog.WholeWord()};
}

} // namespace

TFindResult FindInSelection(TfrLibrary& frame, const TSearch& search) {
    TFindResult result;
    // A grid without columns has nothing to search; the result stays at Count 0 with a default
    // Searched block.
    if (frame.ColCount() == 0) return result;
    // Saved so the horizontal scroll position can be restored after the sort.
    const int leftColumn = frame.LeftCol();
    TGridRect area = frame.Selection().Ordered();
    // A single cell or a single row means: search everything.
    if (area.Top == area.Bottom) area = {0, 1, frame.ColCount() - 1, frame.RowCount() - 1};
    // Clamps the block to the data rows (row 0 is the header) and the existing columns; e.g. a
    // selection of rows 0 to 3 searches rows 1 to 3.
    area.Top = std::max(area.Top, 1);
    area.Left = std::max(area.Left, 0);
    area.Bottom = std::min(area.Bottom, frame.RowCount() - 1);
    area.Right = std::min(area.Right, frame.ColCount() - 1);
    // Recorded so ReplaceInSelection works on the same columns.
    result.Searched = area;

    TLib& lib = frame.Lib();
    // Every compound of the library is reset, not only the searched rows, so rows outside the
    // block keep no mark from an earlier search.
    for (int i = 0; i < lib.Count(); ++i)
        lib[i].Match = kNoMatch;
    for (int row = area.Top; row <= area.Bottom; ++row) {
        TCompound& compound = *frame.GridRowToCompound(row);
        for (int column = area.Left; column <= area.Right; ++column) {
            // CellMatchValue gives 0 for no match; among the others the smallest wins, e.g. cells
            // of value 3 and 1 leave Match at 1.
            const uint16_t value = CellMatchValue(frame.GridGetText(column, row, true), search.Text,
                                                  search.IgnoreCase, search.WholeWord);
            if (value == 0) continue;
            compound.Match = std::min(compound.Match, value);
            // Count is matching cells, not rows; Editable counts those the grid lets the user
            // edit, which is the number Replace asks about.
            ++result.Count;
            if (frame.GridCanEdit(column, row)) ++result.Editable;
        }
    }

    // Reorders the rows by the Match values just set, so grid rows now map to other compounds;
    // ReplaceInSelection therefore reads the compound of each row again.
    frame.SortByField(dfMatch, false);
    // With only the header row nothing is made current; otherwise the saved left column returns
    // and the first data cell becomes current.
    if (frame.RowCount() > 1) {
        frame.ScrollToMiddle(leftColumn, 1);
        frame.SetLeftCol(leftColumn);
        frame.SetCurrentCell(0, 1);
    }
    frame.Repaint();
    return result;
}

int ReplaceInSelection(TfrLibrary& frame, const TFindResult& found, const TSearch& search,
                       const std::string& replacement) {
    int replaced = 0;
    std::vector<TCellText> cells;
    // Walks every data row because the sort moved the marked rows; each cell is tested again since
    // a row's mark only says one of its cells matched.
    for (int row = 1; row < frame.RowCount(); ++row) {
        if (!Marked(*frame.GridRowToCompound(row))) continue;
        for (int column = found.Searched.Left; column <= found.Searched.Right; ++column) {
            if (!frame.GridCanEdit(column, row)) continue;
            const std::string text = frame.GridGetText(column, row, true);
            if (CellMatchValue(text, search.Text, search.IgnoreCase, search.WholeWord) == 0) continue;
            std::string changed = ReplaceOccurrences(text, search.Text, replacement, search.IgnoreCase);
            // A cell that would read the same is left alone: writing its shown text back could turn
            // a hidden value (a negative index shown empty) into no value.
            if (changed != text) cells.push_back({column, row, std::move(changed)});
            // Counted even when the text came out the same, so the number can exceed the cells
            // written.
            ++replaced;
        }
    }
    // The changes are gathered during the scan and handed to the grid in one call.
    frame.GridSetTexts(cells);
    frame.Repaint();
    return replaced;
}

void FindCommand(TEditorShell& shell, TfmReplace& dialog) {
    // The active frame is checked before the dialog, so Find does nothing without an open library.
    if (!shell.GetActiveFrame() || !AskSearch(shell, dialog, false)) return;
    // The dialog may have let the tabs change.
    TfrLibrary* frame = shell.GetActiveFrame();
    if (!frame) return;
    const TFindResult found = FindInSelection(*frame, SearchOf(dialog));
    if (found.Count == 0)
        shell.Prompts().Message(QStringLiteral("Not found"));
    else
        shell.Prompts().Message(QStringLiteral("Found: %1").arg(found.Count));
}

void ReplaceCommand(TEditorShell& shell, TfmReplace& dialog) {
    if (!shell.GetActiveFrame() || !AskSearch(shell, dialog, true)) return;
    TfrLibrary* frame = shell.GetActiveFrame();
    if (!frame) return;
    const TSearch search = SearchOf(dialog);
    const TFindResult found = FindInSelection(*frame, search);
    if (found.Count == 0) {
        shell.Prompts().Message(QStringLiteral("Not found"));
        return;
    }
    // The count asked is the count done: matches in cells that cannot be edited are not counted.
    if (found.Editable > 0 &&
        shell.Prompts().Ask(TPromptKind::Confirmation, QStringLiteral("Replace %1 times?").arg(found.Editable),
                            TPromptButton::Ok | TPromptButton::Cancel) != TPromptAnswer::Ok)
        return;
    // The replacement text is converted the same way as the search text.
    const int replaced = ReplaceInSelection(*frame, found, search, QtToCompoundText(dialog.ReplaceText()));
    shell.Prompts().Message(QStringLiteral("Replaced %1 times").arg(replaced));
}

} // namespace pw::app
