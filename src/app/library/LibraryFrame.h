#pragma once

#include "app/library/GridTypes.h"
#include "grid/ColumnList.h"
#include "grid/FieldInfo.h"
#include "grid/GridCells.h"
#include "model/Lib.h"

#include <QWidget>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QMenu;
class QTableView;

namespace pw::app {

class TCompoundSet;
class TFrameHost;
class TLibraryGrid;
class TLibraryModel;

// One open library in a tab: the grid that shows and edits it, its columns, and the rules of sorting,
// matching, clicking and saving. Grid coordinates count the header as row 0 (see TGridCoord); the
// mapping to the view's rows lives in the model and the grid, nowhere else.
class TfrLibrary : public QWidget {
    Q_OBJECT
public:
    // A frame for the library folder `libraryPath`: takes its lock when nobody holds it and loads it
    // (header fields only while Shift is held). Throws, with the core's message naming the file, when
    // the library cannot be read; the disk watch is switched on again on every exit.
    TfrLibrary(TFrameHost& host, const std::string& libraryPath, QWidget* parent = nullptr);
    // A frame for a new, empty library; its caller names it through Lib().LibraryPath.
    explicit TfrLibrary(TFrameHost& host, QWidget* parent = nullptr);
    // Clears the library's lock when this user or nobody holds it; every reference to the library's
    // compounds is cleared (TFrameHost::ForgetCompounds) before they are destroyed.
    ~TfrLibrary() override;

    TLib& Lib() { return *FLib; }
    const TLib& Lib() const { return *FLib; }
    std::string GetPath() const { return FLib->LibraryPath; }
    TFrameHost& Host() const { return FHost; }

    // The grid widget and the model behind it.
    QTableView& Grid() const;
    TLibraryModel& Model() const { return *FModel; }
    // The grid's right-button menu (the main window's grid context menu).
    void SetContextMenu(QMenu* menu);

    // Columns, their widths in pixels, and a new layout (from another frame) applied at once.
    const TColumnList& ColumnList() const { return FColumns; }
    std::vector<int> ColumnWidths() const;
    void SetColumns(const TColumnList& columns, const std::vector<int>& widths);

    // Cell texts: every text feature reads and writes through these. GridSetText raises Modified when
    // the stored value changed and repaints the cell.
    std::string GridGetText(int ACol, int ARow, bool Formatted) const;
    void GridSetText(int ACol, int ARow, std::string_view Value);
    // Many cells at once, each as GridSetText would store it, with one model signal and one Modified
    // rule for all of them; an open editor is committed first.
    void GridSetTexts(std::span<const TCellText> cells);
    TCompound* GridRowToCompound(int ARow) const;
    bool GridCanEdit(int ACol, int ARow) const;
    // The editor kind of the current cell.
    TEditorKind GetEditorType() const;
    int RowCount() const { return 1 + FLib->Count(); }
    int ColCount() const { return FColumns.Count(); }

    bool Modified() const { return FModified; }
    void SetModified(bool value);
    bool ProcessRequired() const { return FProcessRequired; }
    // Also sets Modified to the same value; true drops the library's load images.
    void SetProcessRequired(bool value);

    // Selection (one block) and current cell, in grid coordinates.
    TGridRect Selection() const;
    // Selects the block; the current cell moves to `current` (a corner of the block).
    void SetSelection(const TGridRect& block, TGridCoord current);
    TGridCoord CurrentCell() const;
    // Makes the cell current and the selection that single cell.
    void SetCurrentCell(int ACol, int ARow);
    // Scrolls the cell into the middle of the view.
    void ScrollToMiddle(int ACol, int ARow);
    int LeftCol() const;
    void SetLeftCol(int ACol);
    void Repaint();

    // The in-place editor.
    bool EditorOpen() const;
    // The open editor widget (a QLineEdit or a QPlainTextEdit); null when none is open.
    QWidget* Editor() const;
    // Opens the editor on the current cell when the cell may be edited.
    void OpenEditor();
    // Closes an open editor through the validation path: its text is stored unless EscapeEditor is set.
    void SaveEditor();
    bool EscapeEditor = false;

    // Operations on the library.
    void SortByField(TDataField DataField, bool Desc);
    void Match(const TCompound* Compound, bool UseCondense);
    // Saves to Path under the lock rules; false when another user's lock refused the save (the
    // warning was shown). A failing write throws after the clean-up, Modified unchanged.
    bool SaveAs(const std::string& Path);

    // Changes to the compound list, each one model signal: references to removed compounds are
    // cleared first. Rows are grid rows; positions are list positions.
    void DeleteRows(int top, int bottom);
    void InsertCompounds(int position, std::vector<std::unique_ptr<TCompound>> compounds);
    // Puts compounds[i] right after the compound at list position first + i, for every i.
    void InsertAfterEach(int first, std::vector<std::unique_ptr<TCompound>> compounds);
    // Sets Off of the compounds of rows top..bottom; true when any of them changed.
    bool SetOffOfRows(int top, int bottom, bool off);
    // The compounds' texts or numbers were changed outside GridSetText: repaint every row.
    void CompoundsChanged();
    // Lets go of references to compounds about to be destroyed (ClickedCompound and the like).
    void ForgetCompounds(const TCompoundSet& doomed);

    // The last mouse press: its row (0 = header), the field of its column and the compound of its row.
    int ClickedRow = 0;
    TDataField ClickedDataField = dfRowIndex;
    TCompound* ClickedCompound = nullptr;
    // The last sort and the direction of the last header sort.
    TDataField SortDataField = dfNone;
    bool SortDescending = true;
    // Where the left button went down, or (-1, -1) when no drag is in progress.
    TGridCoord MouseDownCell;
    TGridRect PrevGridSelection;

    // The selection changed: the spectra window follows the current row.
    void GridSelectionChanged();

    // The grid's events, in grid coordinates; the grid calls them.
    // A mouse button went down on `cell` (the view has already handled a left press); `before` is the
    // selection as it was before the press.
    void GridMouseDown(Qt::MouseButton button, TGridCoord cell, const TGridRect& before);
    // The pointer moved over `cell` ((-1, -1) outside the cells); `dragCell` is the cell a drag reaches.
    void GridMouseMove(Qt::MouseButtons buttons, TGridCoord cell, TGridCoord dragCell);
    void GridDblClick(TGridCoord cell);
    void GridKeyDown();
    void GridKeyUp();
    void GridColumnSize();
    // Before the grid paints: whether Control-clickable cells show as links.
    void BeforeGridPaint();

    // The cell whose editor was opened last.
    TGridCoord EditCell;
    // A key was released since the last key press was seen.
    bool KeyWasUp = false;

private:
    std::unique_ptr<TLib> OpenLibrary(const std::string& libraryPath, std::string& reports);
    void BuildGrid();
    // Pixels the "#" column needs for the largest entry number, in the current cell's bold font.
    int WidestIndexWidth() const;
    void ApplyWidths(const std::vector<int>& widths, bool fitHeaders);
    void ClearLockIfMine();
    void RunLink(TDataField field);

    TFrameHost& FHost;
    std::unique_ptr<TLib> FLib;
    TColumnList FColumns;
    std::unique_ptr<TGridCells> FCells;
    TLibraryModel* FModel = nullptr;
    TLibraryGrid* FGrid = nullptr;
    bool FModified = false;
    bool FProcessRequired = false;
    // Column widths set by the frame itself are not the user's resizing: nothing is broadcast.
    bool FSettingColumns = true;
};

} // namespace pw::app
