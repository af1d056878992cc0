/*
 * Tests CellMatchValue, which scores how a search text matches a cell as a 16-bit value, and
 * ReplaceOccurrences, which replaces every match in a cell.
 */
#include "grid/FindText.h"

#include <gtest/gtest.h>

#include <string>

namespace pw {
namespace {

struct MatchCase {
    std::string Cell;
    std::string Text;
    bool IgnoreCase;
    bool WholeWord;
    uint16_t Value;
};

class CellMatchValueTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(CellMatchValueTest, GivesTheSearchValueOfACell) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(CellMatchValue(c.Cell, c.Text, c.IgnoreCase, c.WholeWord), c.Value);
}

// Results read 0 for no match, 1 for a match of the whole cell, and the match position plus 2
// otherwise. For example, zene starts at index 3 of Benzene, giving 5, and benz at index 0 gives
// 2. An empty text in an empty cell scores 0 without flags but 1 with ignore case and whole word.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellMatchValueTest,
    ::testing::Values(
        MatchCase{"Benzene", "benz", true, false, 2}, MatchCase{"Benzene", "benz", false, false, 0},
        MatchCase{"Benzene", "zene", true, false, 5}, MatchCase{"Benzene", "BENZENE", true, false, 1},
        MatchCase{"Benzene", "Benzene", false, true, 1}, MatchCase{"Benzene", "benzene", true, true, 1},
        MatchCase{"Benzene", "benzene", false, true, 0}, MatchCase{"Benzene", "Benz", true, true, 0},
        // Only a..z fold: accented letters must match exactly.
        MatchCase{"\xC4thanol", "\xE4thanol", true, true, 0}, MatchCase{"", "", false, false, 0},
        MatchCase{"", "", true, true, 1}, MatchCase{"x", "", true, true, 0},
        MatchCase{"", "a", true, false, 0}));

TEST(CellMatchValueTest, LatePositionsStayBelowTheNoMatchValue) {
    const std::string cell = std::string(70000, 'x') + "benz";
    // Here the match starts at 70000, so position plus 2 would pass 65535; the value is held at
    // 65534 instead.
    EXPECT_EQ(CellMatchValue(cell, "benz", true, false), 65534);
}

struct ReplaceCase {
    std::string Cell;
    std::string Find;
    std::string Replacement;
    bool IgnoreCase;
    std::string Result;
};

class ReplaceOccurrencesTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceOccurrencesTest, ReplacesEveryOccurrence) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceOccurrences(c.Cell, c.Find, c.Replacement, c.IgnoreCase), c.Result);
}

// Replaced text is not searched again, so replacing a with aa in aaa gives six letters. An empty
// search text leaves the cell unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cells, ReplaceOccurrencesTest,
    ::testing::Values(ReplaceCase{"Benzene benzene", "benz", "Tolu", true, "Toluene Toluene"},
                      ReplaceCase{"Benzene benzene", "benz", "Tolu", false, "Benzene Toluene"},
                      ReplaceCase{"aaa", "a", "aa", false, "aaaaaa"},
                      ReplaceCase{"Benzene", "", "x", false, "Benzene"},
                      ReplaceCase{"Benzene", "Benzene", "", false, ""},
                      ReplaceCase{"methyl", "xyz", "q", true, "methyl"}));

} // namespace
} // namespace pw
