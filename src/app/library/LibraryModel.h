#pragma once

#include "app/library/GridTypes.h"
#include "grid/ColumnList.h"
#include "grid/GridCells.h"
#include "model/Lib.h"

#include <QAbstractTableModel>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pw::app {

// The compounds of a library as a table: model row r is grid row r + 1 (grid row 0 is the header),
// model column c is column c of the column list. Reads the library by reference through the grid cells;
// every change to the compounds goes through the operations below, which tell the view with one signal
// each and report what changed through ValuesEdited and CompoundListChanged.
class TLibraryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TLibraryModel(TLib& lib, TColumnList& columns, TGridCells& cells, QObject* parent = nullptr);

    // The one mapping between grid rows and model rows.
    static int GridRow(int modelRow) { return modelRow + 1; }
    static int ModelRow(int gridRow) { return gridRow - 1; }
    static int GridRow(const QModelIndex& index) { return index.row() + 1; }
    QModelIndex CellIndex(int ACol, int ARow) const { return index(ModelRow(ARow), ACol); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Cells paint as links while the Control key is down and no editor is open; the frame sets it
    // before each paint.
    void SetLinkLook(bool on) { FLinkLook = on; }
    bool LinkLook() const { return FLinkLook; }

    // Stores a cell text; true (and ValuesEdited) when the stored value changed.
    bool SetText(int ACol, int ARow, std::string_view value);
    // Stores many cell texts: one dataChanged over the cells that changed and one ValuesEdited; true
    // when any stored value changed.
    bool SetTexts(std::span<const TCellText> cells);
    // Sets Off of the compounds of grid rows top..bottom; true (and ValuesEdited) when any changed.
    bool SetOffOfRows(int top, int bottom, bool off);
    // Removes the compounds of list positions first..last (CompoundListChanged).
    void DeleteCompounds(int first, int last);
    // Puts the compounds at list position `position`, in their order (CompoundListChanged).
    void InsertCompounds(int position, std::vector<std::unique_ptr<TCompound>> compounds);
    // Puts compounds[i] right after the compound at list position first + i (CompoundListChanged).
    void InsertAfterEach(int first, std::vector<std::unique_ptr<TCompound>> compounds);
    // The rows now show other compounds or other values (a sort, a match, an outside change).
    void CompoundsChanged();
    // The column list is about to be replaced by `columns`.
    void SetColumns(const TColumnList& columns);

signals:
    // A stored value of a compound changed.
    void ValuesEdited();
    // Compounds were added or removed: the library's condensed data must be rebuilt.
    void CompoundListChanged();

private:
    TLib& FLib;
    TColumnList& FColumns;
    TGridCells& FCells;
    bool FLinkLook = false;
};

} // namespace pw::app
