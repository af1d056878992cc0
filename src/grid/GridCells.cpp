/*
 * Maps grid coordinates onto the library and the column list: a row becomes a compound by an
 * offset of one, and a column becomes a data field. Each text, edit and look query then defers to
 * the per-field helpers with the stored decimal separator.
 */
#include "grid/GridCells.h"

#include "grid/CasNumber.h"
#include "grid/FieldEdit.h"
#include "grid/FieldText.h"

namespace pw {

TCompound* TGridCells::GridRowToCompound(int ARow) const {
    // Computed in long long so that ARow - 1 cannot overflow an int. Row 0 gives -1, and row
    // Count() + 1 falls past the end; both give null.
    const long long i = static_cast<long long>(ARow) - 1;
    return i >= 0 && i < FLib.Count() ? &FLib[static_cast<int>(i)] : nullptr;
}

bool TGridCells::GridCanEdit(int ACol, int ARow) const {
    return GridRowToCompound(ARow) != nullptr && FieldInfo(FieldOf(ACol)).Editable;
}

TCellAlign TGridCells::Alignment(int ACol, int ARow) const {
    // The header row is centred whatever the field's own alignment.
    if (ARow == 0) return TCellAlign::Centre;
    if (GridRowToCompound(ARow) == nullptr) return TCellAlign::Default;
    return FieldInfo(FieldOf(ACol)).Align;
}

std::string TGridCells::GridGetText(int ACol, int ARow, bool Formatted) const {
    const TDataField field = FieldOf(ACol);
    if (ARow == 0) return FieldInfo(field).Header;
    const TCompound* compound = GridRowToCompound(ARow);
    return compound ? FieldText(*compound, field, Formatted, FSeparator) : std::string();
}

bool TGridCells::GridSetText(int ACol, int ARow, std::string_view Value) {
    // Passing this check also means the compound pointer dereferenced below is non-null.
    if (!GridCanEdit(ACol, ARow)) return false;
    return SetFieldText(*GridRowToCompound(ARow), FieldOf(ACol), Value, FSeparator);
}

TCellLook TGridCells::CellLook(int ACol, int ARow, bool selected, bool controlDown, bool editorOpen,
                               const TSystemColors& colors) const {
    const TCompound* compound = GridRowToCompound(ARow);
    TCellState cell;
    cell.Field = FieldOf(ACol);
    cell.Fixed = ARow == 0;
    cell.HasCompound = compound != nullptr;
    cell.Selected = selected;
    cell.Editable = GridCanEdit(ACol, ARow);
    // Only a compound's CAS cell can be marked invalid; header cells, rows without a compound and
    // other fields count as valid.
    cell.CasValid = !(compound && cell.Field == dfCasNumber) || CasNumberValid(compound->CasNumber());
    cell.ControlDown = controlDown;
    cell.EditorOpen = editorOpen;
    return GridCellLook(cell, colors);
}

} // namespace pw
