#pragma once

#include "grid/CellColor.h"
#include "grid/ColumnList.h"
#include "grid/FieldInfo.h"
#include "model/Lib.h"

#include <string>
#include <string_view>

namespace pw {

// The cells of a library grid: row 0 is the header, row r shows compound r - 1 of the library, column
// c the field of column c of the list. Every text feature of the grid reads and writes through here.
class TGridCells {
public:
    TGridCells(const TColumnList& columns, TLib& lib, char decimalSeparator = '.')
        : FColumns(columns), FLib(lib), FSeparator(decimalSeparator) {}

    char DecimalSeparator() const { return FSeparator; }
    void SetDecimalSeparator(char separator) { FSeparator = separator; }

    // The compound of a row; null for the header row and rows outside the library.
    TCompound* GridRowToCompound(int ARow) const;
    TDataField FieldOf(int ACol) const { return FColumns.DataField(ACol); }
    bool GridCanEdit(int ACol, int ARow) const;
    TEditorKind EditorType(int ACol) const { return FieldInfo(FieldOf(ACol)).Editor; }
    TCellAlign Alignment(int ACol, int ARow) const;

    // Header text on row 0, the field's text on compound rows, empty elsewhere.
    std::string GridGetText(int ACol, int ARow, bool Formatted) const;
    // Stores the text into an editable cell; true when the stored value changed (the frame then
    // raises Modified). The header, rows without a compound and other fields are left alone.
    bool GridSetText(int ACol, int ARow, std::string_view Value);

    // The look of a cell in the given draw and keyboard state.
    TCellLook CellLook(int ACol, int ARow, bool selected, bool controlDown, bool editorOpen,
                       const TSystemColors& colors) const;

private:
    const TColumnList& FColumns;
    TLib& FLib;
    char FSeparator;
};

} // namespace pw
