/*
 * Works out one grid cell's brush and link font: a base colour, pink for a bad CAS number, then
 * blends for selection and read-only.
 */
#include "grid/CellColor.h"

namespace pw {

TRgb MixColors(TRgb a, TRgb b) {
    return TRgb{static_cast<uint8_t>((a.R + b.R) / 2), static_cast<uint8_t>((a.G + b.G) / 2),
                static_cast<uint8_t>((a.B + b.B) / 2)};
}

TCellLook GridCellLook(const TCellState& cell, const TSystemColors& colors) {
    TCellLook look;
    look.Brush = cell.Fixed ? colors.ButtonFace : colors.Window;
    if (cell.HasCompound && cell.Field == dfCasNumber && !cell.CasValid) look.Brush = kPink;
    // The blends stack, so a selected read-only cell ends up a quarter sky blue.
    if (cell.Selected) look.Brush = MixColors(look.Brush, kSkyBlue);
    if (!cell.Editable) look.Brush = MixColors(look.Brush, colors.ButtonFace);
    const bool linkField =
        cell.Field == dfName || cell.Field == dfCasNumber || cell.Field == dfFull || cell.Field == dfCondense;
    look.LinkFont = cell.HasCompound && !cell.EditorOpen && cell.ControlDown && linkField;
    return look;
}

} // namespace pw
