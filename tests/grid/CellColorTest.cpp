/*
 * Checks how GridCellLook turns a cell's state into a background brush and a link-font flag, and
 * that TGridCells::CellLook builds that state from a real column list and library. Brushes come
 * from the two system colours in kColors, blended by MixColors with kSkyBlue for selection; kPink
 * marks a CAS number that fails its check.
 */
#include "grid/CellColor.h"
#include "grid/GridCells.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

// Two distinct system colours, so a brush built from Window can be told apart from one built from
// ButtonFace.
const TSystemColors kColors{{240, 240, 240}, {255, 255, 255}};

TEST(GridCellLook, BrushFollowsFixedCasSelectionAndEditability) {
    const TRgb window = kColors.Window, face = kColors.ButtonFace;
    const struct {
        const char* what;
        TCellState cell;
        TRgb brush;
    } cases[] = {
        {"editable cell", {dfName, false, true, false, true}, window},
        {"header", {dfName, true, false, false, false}, face},
        {"read-only cell", {dfFormula, false, true, false, false}, MixColors(window, face)},
        {"selected editable", {dfName, false, true, true, true}, MixColors(window, kSkyBlue)},
        {"selected read-only",
         {dfMatch, false, true, true, false},
         MixColors(MixColors(window, kSkyBlue), face)},
        {"bad CAS", {dfCasNumber, false, true, false, true, false}, kPink},
        {"bad CAS selected", {dfCasNumber, false, true, true, true, false}, MixColors(kPink, kSkyBlue)},
        {"bad CAS flag outside CAS column", {dfName, false, true, false, true, false}, window},
        {"row without compound", {dfCasNumber, false, false, false, false, false}, MixColors(window, face)},
    };
    // Selection is blended in before the read-only face, so a selected read-only cell is a mix of
    // the window-and-sky-blue mix with the face. Pink applies only in the CAS column, and a CAS
    // cell on a row without a compound falls back to the read-only blend.
    for (const auto& tc : cases)
        EXPECT_EQ(GridCellLook(tc.cell, kColors).Brush, tc.brush) << tc.what;
    // Channels are averaged and rounded down.
    EXPECT_EQ(MixColors({255, 192, 203}, {166, 202, 240}), (TRgb{210, 197, 221}));
    // 1 and 0 average to 0, not 1, and 0 and 255 average to 127, so the half is dropped on each
    // channel.
    EXPECT_EQ(MixColors({1, 0, 255}, {0, 1, 0}), (TRgb{0, 0, 127}));
}

TEST(GridCellLook, LinkFontOnlyWithControlOnLinkFieldsWithoutEditor) {
    for (int f = 0; f < kDataFieldCount; ++f) {
        const auto field = static_cast<TDataField>(f);
        const bool linkField =
            field == dfName || field == dfCasNumber || field == dfFull || field == dfCondense;
        // The cell starts with ControlDown and HasCompound set and no editor open. Each step below
        // breaks one of those conditions and restores it before the next, so each condition is
        // tested alone.
        TCellState cell{field, false, true, false, false, true, true, false};
        EXPECT_EQ(GridCellLook(cell, kColors).LinkFont, linkField) << f;
        cell.EditorOpen = true;
        EXPECT_FALSE(GridCellLook(cell, kColors).LinkFont) << f;
        cell.EditorOpen = false;
        cell.ControlDown = false;
        EXPECT_FALSE(GridCellLook(cell, kColors).LinkFont) << f;
        cell.ControlDown = true;
        cell.HasCompound = false;
        EXPECT_FALSE(GridCellLook(cell, kColors).LinkFont) << f;
    }
}

TEST(GridCellLook, GridCellsFeedsTheCasCheck) {
    TColumnList columns;
    TLib lib;
    auto compound = std::make_unique<TCompound>();
    compound->SetCasNumber("64-17-6");
    lib.Add(std::move(compound));
    TGridCells cells(columns, lib);
    int casColumn = 0;
    // Searches the default columns for the CAS column, relying on the default list holding one.
    while (columns.DataField(casColumn) != dfCasNumber)
        ++casColumn;
    // Row 1 is the first compound, whose CAS number fails the check, so its cell is pink. After
    // the edit below it passes, and the cell shows the plain window colour.
    EXPECT_EQ(cells.CellLook(casColumn, 1, false, false, false, kColors).Brush, kPink);
    lib[0].SetCasNumber("64-17-5");
    EXPECT_EQ(cells.CellLook(casColumn, 1, false, false, false, kColors).Brush, kColors.Window);
    // Row 0 is the header row and takes the button face.
    EXPECT_EQ(cells.CellLook(casColumn, 0, false, false, false, kColors).Brush, kColors.ButtonFace);
    EXPECT_TRUE(cells.CellLook(casColumn, 1, false, true, false, kColors).LinkFont);
}

} // namespace
} // namespace pw
