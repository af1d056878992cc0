/*
 * Tests how TGridCells shows a compound's fields as text and which cells it lets the user edit.
 * GridGetText gives either a formatted text for display, which leaves out no-value and some zero
 * or negative values, or a raw text that spells them out. Row 0 gives the column headers, and rows
 * from 1 map to the library's compounds through GridRowToCompound; any other row or column gives
 * empty text. Each case uses a fresh GridFixture holding an empty compound and sets one field
 * through a lambda.
 */
#include "grid/GridCells.h"
#include "grid/GridFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace pw {
namespace {

using test::GridFixture;

// A field, a setter that puts one value into the compound, and the texts expected with formatting
// on and off.
struct TextCase {
    const char* what;
    TDataField field;
    std::function<void(TCompound&)> set;
    const char* formatted;
    const char* raw;
};

TEST(GridGetText, CellTextsFormattedAndRaw) {
    const std::string ones16(16, '1');
    // Rounding differs by field: retention index rounds 1234.5 up to 1235 and molecular weight
    // rounds 0.25 to 0.3, while high flag mass rounds halves to even, 2.5 to 2 and 3.5 to 4. Bit
    // fields show a five-digit number and its binary form, 16 digits for SK2MI and KVMax and 32
    // for high flag mass, where -1 shows as -00001 with all 32 low bits set.
    const TextCase cases[] = {
        {"BP none", dfBoilingPoint, [](TCompound& c) { c.SetBoilingPoint(-300); }, "", "-300.0"},
        {"BP value", dfBoilingPoint, [](TCompound& c) { c.SetBoilingPoint(80.1f); }, "80.1", "80.1"},
        {"BP near none", dfBoilingPoint, [](TCompound& c) { c.SetBoilingPoint(-299.9f); }, "-299.9",
         "-299.9"},
        {"MP none", dfMeltingPoint, [](TCompound& c) { c.SetMeltingPoint(-300); }, "", "-300.0"},
        {"MP zero", dfMeltingPoint, [](TCompound& c) { c.SetMeltingPoint(0); }, "0.0", "0.0"},
        {"UI zero", dfUserIndex, [](TCompound& c) { c.SetUserIndex(0); }, "", "0.000"},
        {"UI negative", dfUserIndex, [](TCompound& c) { c.SetUserIndex(-1.5); }, "", "-1.500"},
        {"UI value", dfUserIndex, [](TCompound& c) { c.SetUserIndex(12.3456); }, "12.346", "12.346"},
        {"RI zero", dfRetentionIndex, [](TCompound& c) { c.SetRetentionIndex(0); }, "", "0"},
        {"RI value", dfRetentionIndex, [](TCompound& c) { c.SetRetentionIndex(1234); }, "1234", "1234"},
        {"RI half", dfRetentionIndex, [](TCompound& c) { c.SetRetentionIndex(1234.5); }, "1235", "1235"},
        {"RT zero", dfRetentionTime, [](TCompound& c) { c.SetRetentionTime(0); }, "", "0.000"},
        {"RT value", dfRetentionTime, [](TCompound& c) { c.SetRetentionTime(7.25); }, "7.250", "7.250"},
        {"MW", dfMolWeight, [](TCompound& c) { c.SetMolWeight(78.114f); }, "78.1", "78.1"},
        {"MW half away from zero", dfMolWeight, [](TCompound& c) { c.SetMolWeight(0.25f); }, "0.3", "0.3"},
        {"Match 0", dfMatch, [](TCompound& c) { c.Match = 0; }, "", ""},
        {"Match none", dfMatch, [](TCompound& c) { c.Match = 65535; }, "", ""},
        {"Match 1000", dfMatch, [](TCompound& c) { c.Match = 1000; }, "1000", "1000"},
        {"Match 65534", dfMatch, [](TCompound& c) { c.Match = 65534; }, "65534", "65534"},
        {"Include on", dfInclude, [](TCompound& c) { c.SetOff(false); }, "-1", "-1"},
        {"Include off", dfInclude, [](TCompound& c) { c.SetOff(true); }, "0", "0"},
        {"row index", dfRowIndex, [](TCompound& c) { c.Index = 42; }, "42", "42"},
        {"CI", dfCondenseIndex, [](TCompound& c) { c.SetCondenseIndex(-7); }, "-7", "-7"},
        {"Entry", dfHeaderIndex, [](TCompound& c) { c.SetHeaderIndex(350000); }, "350000", "350000"},
        {"Full count", dfFull, [](TCompound& c) { c.Full.resize(3); }, "3", "3"},
        {"Cond count", dfCondense, [](TCompound& c) { c.Condensed.resize(26); }, "26", "26"},
        {"SK2MI", dfSK2MI, [](TCompound& c) { c.SetSK2MI(5); }, "00005 0000000000000101",
         "00005 0000000000000101"},
        {"KVMax all ones", dfKVMax, [](TCompound& c) { c.SetKVMax(65535); }, "65535 1111111111111111",
         "65535 1111111111111111"},
        {"MolIonIdx", dfMolecularIonIndex, [](TCompound& c) { c.SetMolecularIonIndex(17); }, "00017",
         "00017"},
        {"LowMass", dfLowMass, [](TCompound& c) { c.SetLowMass(35); }, "35", "35"},
        {"HFM half to even", dfHighFlagMass, [](TCompound& c) { c.SetHighFlagMass(2.5f); },
         "00002 00000000000000000000000000000010", "00002 00000000000000000000000000000010"},
        {"HFM 3.5 to even", dfHighFlagMass, [](TCompound& c) { c.SetHighFlagMass(3.5f); },
         "00004 00000000000000000000000000000100", "00004 00000000000000000000000000000100"},
        {"HFM bucket", dfHighFlagMass, [](TCompound& c) { c.SetHighFlagMass(1003); },
         "01003 00000000000000000000001111101011", "01003 00000000000000000000001111101011"},
        {"HFM negative, low 32 bits", dfHighFlagMass, [](TCompound& c) { c.SetHighFlagMass(-1); },
         "-00001 11111111111111111111111111111111", "-00001 11111111111111111111111111111111"},
        {"Name as stored", dfName, [](TCompound& c) { c.SetName("Benzene\nring"); }, "Benzene\nring",
         "Benzene\nring"},
        {"CAS as stored", dfCasNumber, [](TCompound& c) { c.SetCasNumber("71-43-2"); }, "71-43-2", "71-43-2"},
        {"none", dfNone, [](TCompound&) {}, "", ""},
    };
    // Formatted text empties the -300 no-value of both temperatures, zero or negative user index,
    // and zero retention index and time. Raw text shows them, with one decimal for the
    // temperatures and three for user index and time. Match 0 and 65535 are empty in both.
    for (const TextCase& tc : cases) {
        GridFixture grid;
        tc.set(grid.compound());
        EXPECT_EQ(grid.text(tc.field, true), tc.formatted) << tc.what;
        EXPECT_EQ(grid.text(tc.field, false), tc.raw) << tc.what;
    }
}

TEST(GridGetText, DecimalSeparatorIsTheUsers) {
    GridFixture grid;
    grid.cells.SetDecimalSeparator(',');
    grid.compound().SetBoilingPoint(-300);
    grid.compound().SetRetentionTime(12.5);
    EXPECT_EQ(grid.text(dfBoilingPoint, false), "-300,0");
    // Both raw and formatted number texts use the chosen separator.
    EXPECT_EQ(grid.text(dfRetentionTime, true), "12,500");
}

TEST(GridGetText, HeaderRowAndRowsWithoutCompound) {
    GridFixture grid;
    // Row 0 reads the field's header whether or not formatting is asked for. dfNone, column -1,
    // row 2 past the one compound and row -1 all give an empty text.
    EXPECT_EQ(grid.cells.GridGetText(dfBoilingPoint, 0, true), "BP");
    EXPECT_EQ(grid.cells.GridGetText(dfHighFlagMass, 0, false), "HFM");
    EXPECT_EQ(grid.cells.GridGetText(dfNone, 0, true), "");
    EXPECT_EQ(grid.cells.GridGetText(-1, 0, true), "");
    EXPECT_EQ(grid.cells.GridGetText(dfName, 2, true), "");
    EXPECT_EQ(grid.cells.GridGetText(dfName, -1, true), "");
}

TEST(GridRowToCompound, OnlyRowsOfTheLibrary) {
    GridFixture grid;
    grid.lib.Add(std::make_unique<TCompound>());
    // Row n is compound n-1. The header row and rows outside 1 to Count give nullptr, including
    // INT32_MIN, where n-1 would overflow an int.
    EXPECT_EQ(grid.cells.GridRowToCompound(0), nullptr);
    EXPECT_EQ(grid.cells.GridRowToCompound(1), &grid.lib[0]);
    EXPECT_EQ(grid.cells.GridRowToCompound(2), &grid.lib[1]);
    EXPECT_EQ(grid.cells.GridRowToCompound(grid.lib.Count() + 1), nullptr);
    EXPECT_EQ(grid.cells.GridRowToCompound(-1), nullptr);
    EXPECT_EQ(grid.cells.GridRowToCompound(INT32_MIN), nullptr);
}

TEST(GridCells, EditabilityAndAlignmentFollowTheField) {
    GridFixture grid;
    const TDataField editable[] = {dfName,           dfMiscInfo,     dfCompany, dfCasNumber,
                                   dfBoilingPoint,   dfMeltingPoint, dfInclude, dfUserIndex,
                                   dfRetentionIndex, dfRetentionTime};
    // Only the listed fields are editable, and only on row 1; the header row and row 2, which has
    // no compound, never are.
    for (int f = 0; f < kDataFieldCount; ++f) {
        const bool expected = std::find(std::begin(editable), std::end(editable), f) != std::end(editable);
        EXPECT_EQ(grid.cells.GridCanEdit(f, 1), expected) << f;
        EXPECT_FALSE(grid.cells.GridCanEdit(f, 0)) << f;
        EXPECT_FALSE(grid.cells.GridCanEdit(f, 2)) << f;
    }
    // Headers are centred and data cells align by field; dfNone or a row without a compound keeps
    // the default.
    EXPECT_EQ(grid.cells.Alignment(dfName, 0), TCellAlign::Centre);
    EXPECT_EQ(grid.cells.Alignment(dfName, 1), TCellAlign::Left);
    EXPECT_EQ(grid.cells.Alignment(dfInclude, 1), TCellAlign::Centre);
    EXPECT_EQ(grid.cells.Alignment(dfCasNumber, 1), TCellAlign::Right);
    EXPECT_EQ(grid.cells.Alignment(dfNone, 1), TCellAlign::Default);
    EXPECT_EQ(grid.cells.Alignment(dfName, 2), TCellAlign::Default);
    // Include, which GridCanEdit allows above, still has no editor kind.
    EXPECT_EQ(grid.cells.EditorType(dfName), TEditorKind::PopupMemo);
    EXPECT_EQ(grid.cells.EditorType(dfBoilingPoint), TEditorKind::FloatingPoint);
    EXPECT_EQ(grid.cells.EditorType(dfInclude), TEditorKind::None);
    EXPECT_EQ(grid.cells.EditorType(dfCompany), TEditorKind::Plain);
}

} // namespace
} // namespace pw
