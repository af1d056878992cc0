/*
 * Tests the path from a typed text to a compound: NormaliseEditText cleans the text, and
 * TGridCells::GridSetText stores it in the field of the row's compound, reporting whether the
 * stored value changed. GridFixture lays out one column per field in field order, so a field value
 * also names its column, and row 1 is the single compound. The tests cover text fields, numbers
 * with their no-value defaults and the user's decimal separator, the Include flag, and cells that
 * cannot be edited. They also check that raw text from GridGetText writes back without a change.
 */
#include "grid/FieldEdit.h"
#include "grid/GridCells.h"
#include "grid/GridFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace pw {
namespace {

using test::GridFixture;

// Benzene with a few fields filled in, for the edits to change.
std::unique_ptr<TCompound> Benzene() {
    auto compound = std::make_unique<TCompound>();
    compound->SetName("Benzene");
    compound->SetBoilingPoint(80.1f);
    compound->SetMeltingPoint(5.5f);
    compound->SetFormula("C6H6");
    compound->SetMolWeight(78.114f);
    compound->SetCondenseIndex(3);
    compound->SetRetentionTime(4.5);
    compound->Match = 900;
    // Full and Condensed only need a size, so that their count columns have something to show.
    compound->Full.resize(5);
    compound->Condensed.resize(2);
    return compound;
}

TEST(NormaliseEditText, TrimsSplitsAndDropsEmptyLines) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"  Benzene \r\n\r\n  ring  ", "Benzene\nring"},
        {"one", "one"},
        {"\t one \t", "one"},
        {"a\rb\nc\r\nd", "a\nb\nc\nd"},
        {"\n\n", ""},
        {"", ""},
        {"a\n \n\tb", "a\nb"},
        {"inner  blanks stay", "inner  blanks stay"},
        {"\x01x\x1f", "x"},
        {"\xa0x\xa0", "\xa0x\xa0"}, // only codes up to the blank are trimmed
    };
    // Each line is trimmed of codes up to the blank at both ends, and CR, LF or CRLF each end a
    // line. Empty lines are dropped, and the rest are joined with a single line feed; blanks
    // inside a line stay.
    for (const auto& tc : cases)
        EXPECT_EQ(NormaliseEditText(tc.in), tc.out) << tc.in;
}

TEST(GridSetText, StoresNormalisedTextAndReportsChange) {
    GridFixture grid(Benzene());
    // The stored name is the normalised text, and the true result reports that it differs from the
    // old name.
    EXPECT_TRUE(grid.set(dfName, "  Benzene \r\n\r\n  ring  "));
    EXPECT_EQ(grid.compound().Name(), "Benzene\nring");
    EXPECT_FALSE(grid.set(dfName, "Benzene\nring")) << "same text again is no change";
    EXPECT_TRUE(grid.set(dfName, "benzene\nring")) << "texts compare case-sensitively";
    EXPECT_TRUE(grid.set(dfCasNumber, "64-17-6"));
    EXPECT_EQ(grid.compound().CasNumber(), "64-17-6") << "an invalid CAS number is stored as typed";
    EXPECT_TRUE(grid.set(dfCompany, " NIST "));
    EXPECT_EQ(grid.compound().Company(), "NIST");
    EXPECT_TRUE(grid.set(dfMiscInfo, "a\r\nb"));
    EXPECT_EQ(grid.compound().MiscInfo(), "a\nb");
}

TEST(GridSetText, NumbersAndTheirNoValueDefaults) {
    const struct {
        TDataField field;
        const char* text;
        double stored;
    } cases[] = {
        {dfBoilingPoint, "", -300},
        {dfBoilingPoint, "abc", -300},
        {dfBoilingPoint, " 100.5 ", 100.5},
        {dfMeltingPoint, "-12", -12},
        {dfMeltingPoint, "1e40", -300},
        {dfMeltingPoint, "1,5", -300},
        {dfRetentionTime, "word", 0},
        {dfRetentionTime, "12.25", 12.25},
        {dfUserIndex, "-1.5", -1.5},
        {dfRetentionIndex, "1.2e3", 1200},
        {dfRetentionIndex, "nan", 0},
        {dfUserIndex, "inf", 0},
        {dfUserIndex, "+3", 3},
        {dfUserIndex, ".5", 0.5},
        {dfUserIndex, "1e999", 0},
    };
    // No-value defaults differ by field: boiling and melting point fall back to -300, the others
    // to 0. Text that does not parse, infinities, NaN and values too large for the field all take
    // the default.
    for (const auto& tc : cases) {
        // Each case gets a fresh fixture, so one case's value cannot make another's edit look
        // unchanged.
        GridFixture grid(Benzene());
        grid.set(tc.field, tc.text);
        double stored = 0;
        switch (tc.field) {
        case dfBoilingPoint:
            stored = grid.compound().BoilingPoint();
            break;
        case dfMeltingPoint:
            stored = grid.compound().MeltingPoint();
            break;
        case dfRetentionTime:
            stored = grid.compound().RetentionTime();
            break;
        case dfUserIndex:
            stored = grid.compound().UserIndex();
            break;
        default:
            stored = grid.compound().RetentionIndex();
            break;
        }
        EXPECT_FLOAT_EQ(stored, tc.stored) << tc.field << " " << tc.text;
    }
}

TEST(GridSetText, EmptyBoilingPointReadsEmpty) {
    GridFixture grid(Benzene());
    EXPECT_TRUE(grid.set(dfBoilingPoint, ""));
    EXPECT_EQ(grid.compound().BoilingPoint(), -300);
    // Read formatted, the -300 no-value shows as an empty cell.
    EXPECT_EQ(grid.cells.GridGetText(dfBoilingPoint, 1, true), "");
}

TEST(GridSetText, DecimalSeparatorIsTheUsers) {
    GridFixture grid(Benzene());
    // With the comma set, text is parsed with it, and a point-separated number no longer parses
    // and falls back to 0.
    grid.cells.SetDecimalSeparator(',');
    grid.set(dfRetentionTime, "3,75");
    EXPECT_EQ(grid.compound().RetentionTime(), 3.75);
    grid.set(dfRetentionTime, "3.75");
    EXPECT_EQ(grid.compound().RetentionTime(), 0) << "the point is not the separator here";
}

TEST(GridSetText, NumericChangeComparesTheFullPrecisionParse) {
    GridFixture grid(Benzene());
    // 80.1 cannot be held exactly in a 32-bit float: re-entering it counts as a change.
    EXPECT_TRUE(grid.set(dfBoilingPoint, "80.1"));
    EXPECT_EQ(grid.compound().BoilingPoint(), 80.1f);
    // Values a float holds exactly compare equal.
    EXPECT_TRUE(grid.set(dfMeltingPoint, "5.25"));
    // A second entry of the same value is no change, and trailing zeros parse to the same number.
    EXPECT_FALSE(grid.set(dfMeltingPoint, "5.25"));
    EXPECT_FALSE(grid.set(dfMeltingPoint, "5.250"));
    EXPECT_FALSE(grid.set(dfRetentionTime, "4.5"));
    EXPECT_TRUE(grid.set(dfRetentionTime, "4.25"));
    // An unparsable text on a field already holding its no-value is no change.
    EXPECT_FALSE(grid.set(dfUserIndex, "x"));
}

TEST(GridSetText, IncludeReadings) {
    const struct {
        const char* text;
        bool off;
    } cases[] = {
        {"", false},     {"word", false}, {"0", true},    {"False", true},     {"FALSE", true},
        {"fAlSe", true}, {"-1", false},   {"1", false},   {"True", false},     {"true", false},
        {"0.0", true},   {" 0 ", true},   {"2.5", false}, {"\r\n0\r\n", true},
    };
    // Only texts that read as zero, such as 0, 0.0 or False in any case, switch the compound off;
    // anything else, an empty text and True included, switches it on. Each case starts in the
    // opposite state, so the first edit must report a change and the repeat must not.
    for (const auto& tc : cases) {
        GridFixture grid(Benzene());
        grid.compound().SetOff(!tc.off);
        EXPECT_TRUE(grid.set(dfInclude, tc.text)) << tc.text;
        EXPECT_EQ(grid.compound().Off(), tc.off) << tc.text;
        EXPECT_FALSE(grid.set(dfInclude, tc.text)) << tc.text;
    }
}

TEST(GridSetText, IgnoresFieldsThatAreNotEditableTheHeaderAndMissingRows) {
    const TDataField fixed[] = {dfFormula, dfMolWeight,    dfCondenseIndex, dfFull,  dfCondense,
                                dfMatch,   dfRowIndex,     dfHeaderIndex,   dfSK2MI, dfLowMass,
                                dfKVMax,   dfHighFlagMass, dfNone};
    for (TDataField field : fixed) {
        GridFixture grid(Benzene());
        // Each field is read before and after, so a rejected edit must both return false and leave
        // the value as it was.
        const std::string before = grid.cells.GridGetText(field, 1, false);
        EXPECT_FALSE(grid.set(field, "123 text")) << field;
        EXPECT_EQ(grid.cells.GridGetText(field, 1, false), before) << field;
    }
    GridFixture grid(Benzene());
    // Row 0 is the header, row 2 is past the only compound, and -1 is no column; none may write
    // anything.
    EXPECT_FALSE(grid.cells.GridSetText(dfName, 0, "header"));
    EXPECT_FALSE(grid.cells.GridSetText(dfName, 2, "past the end"));
    EXPECT_FALSE(grid.cells.GridSetText(-1, 1, "no column"));
    EXPECT_EQ(grid.cells.GridGetText(dfName, 0, true), "Name");
    EXPECT_EQ(grid.compound().Name(), "Benzene");
}

TEST(GridSetText, RawTextReadsBackToTheSameValue) {
    GridFixture grid(Benzene());
    grid.compound().SetBoilingPoint(-300);
    grid.compound().SetUserIndex(-1.5);
    grid.compound().SetRetentionIndex(0);
    // Raw text keeps values the formatted text hides, such as the -300 boiling point and the
    // negative user index. Writing it back must give the same value and report no change.
    for (TDataField field :
         {dfBoilingPoint, dfUserIndex, dfRetentionIndex, dfRetentionTime, dfInclude, dfName})
        EXPECT_FALSE(grid.set(field, grid.cells.GridGetText(field, 1, false))) << field;
}

} // namespace
} // namespace pw
