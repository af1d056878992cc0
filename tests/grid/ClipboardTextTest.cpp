/*
 * Tests the clipboard text format of the grid. QuoteClipboardCell wraps a cell in double quotes
 * when it holds a quote, apostrophe, tab or line break, and ClipboardBlockText joins cells with
 * tabs and rows with line feeds. SplitClipboardText cuts text at separators outside quoted runs,
 * and UnquoteClipboardField undoes the quoting. TClipboardBlock reads a pasted block into lines
 * and fields, honouring quotes the same way. The last test writes a row and reads it back to prove
 * the two directions agree.
 */
#include "grid/ClipboardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

// One parameter row: a cell's text and the exact clipboard text expected for it.
struct QuoteCase {
    std::string Cell;
    std::string Written;
};

class QuoteClipboardCellTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteClipboardCellTest, QuotesOnlyTextsThatNeedIt) {
    EXPECT_EQ(QuoteClipboardCell(GetParam().Cell), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(Cells, QuoteClipboardCellTest,
                         ::testing::Values(QuoteCase{"Benzene", "Benzene"}, QuoteCase{"", ""},
                                           QuoteCase{"78.1", "78.1"},
                                           QuoteCase{"2'-hydroxy", "\"2'-hydroxy\""},
                                           QuoteCase{"ring\nopen", "\"ring\nopen\""},
                                           QuoteCase{"a\tb", "\"a\tb\""}, QuoteCase{"a\rb", "\"a\rb\""},
                                           // Inner quotes are doubled, so the cell reads back whole.
                                           QuoteCase{"say \"hi\"", "\"say \"\"hi\"\"\""}));

// ClipboardBlockText takes the row count first, then the column count, and asks the callback for a
// column and a row. An empty last cell still leaves its tab, but no line feed follows the last
// row.
TEST(ClipboardBlockTextTest, TabsBetweenCellsAndLineFeedsBetweenRowsWithNothingAtTheEnd) {
    const std::vector<std::vector<std::string>> cells = {{"Benzene", "78.1"}, {"Toluene", ""}};
    const auto cell = [&](int column, int row) { return cells[row][column]; };
    EXPECT_EQ(ClipboardBlockText(1, 2, cell), "Benzene\t78.1");
    EXPECT_EQ(ClipboardBlockText(2, 1, cell), "Benzene\nToluene");
    EXPECT_EQ(ClipboardBlockText(2, 2, cell), "Benzene\t78.1\nToluene\t");
}

struct SplitCase {
    std::string Text;
    char Separator;
    std::vector<std::string> Pieces;
};

class SplitClipboardTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitClipboardTextTest, CutsOnlyAfterAnEvenNumberOfQuotes) {
    std::vector<std::string> pieces;
    // The pieces are views into the parameter's text, so they are copied into strings before
    // comparing.
    for (const std::string_view piece : SplitClipboardText(GetParam().Text, GetParam().Separator))
        pieces.emplace_back(piece);
    EXPECT_EQ(pieces, GetParam().Pieces);
}

// A text ending in a separator gains no empty last piece, so a lone tab yields one empty piece,
// while two separators in a row keep an empty piece between them. Quoted pieces come back with
// their quotes, doubled quotes included.
INSTANTIATE_TEST_SUITE_P(Texts, SplitClipboardTextTest,
                         ::testing::Values(SplitCase{"", '\n', {}}, SplitCase{"a\tb", '\t', {"a", "b"}},
                                           SplitCase{"a\t", '\t', {"a"}}, SplitCase{"\t", '\t', {""}},
                                           SplitCase{"a\t\tc", '\t', {"a", "", "c"}},
                                           SplitCase{"a\n\nb\n", '\n', {"a", "", "b"}},
                                           SplitCase{"\"a\tb\"\tc", '\t', {"\"a\tb\"", "c"}},
                                           SplitCase{"\"x\ny\"\tz\nw", '\n', {"\"x\ny\"\tz", "w"}},
                                           SplitCase{"\"a\"\"b\"\tc", '\t', {"\"a\"\"b\"", "c"}},
                                           // An odd quote keeps everything after it in one piece.
                                           SplitCase{"\"a\tb\nc", '\n', {"\"a\tb\nc"}},
                                           SplitCase{"\"a\tb\nc", '\t', {"\"a\tb\nc"}}));

struct UnquoteCase {
    std::string Field;
    std::string Text;
};

class UnquoteClipboardFieldTest : public ::testing::TestWithParam<UnquoteCase> {};

TEST_P(UnquoteClipboardFieldTest, ReadsQuotedFields) {
    EXPECT_EQ(UnquoteClipboardField(GetParam().Field), GetParam().Text);
}

// Only a field opening with a quote is unquoted. Inside it a doubled quote becomes one quote, and
// a carriage return after the closing quote is dropped.
INSTANTIATE_TEST_SUITE_P(Fields, UnquoteClipboardFieldTest,
                         ::testing::Values(UnquoteCase{"abc", "abc"}, UnquoteCase{"a\"b", "a\"b"},
                                           UnquoteCase{"\"abc\"", "abc"}, UnquoteCase{"\"\"", ""},
                                           UnquoteCase{"\"a\"\"b\"", "a\"b"},
                                           // A single inner quote ends the text; the rest is dropped.
                                           UnquoteCase{"\"a\"b\"", "a"}, UnquoteCase{"\"abc\"\r", "abc"},
                                           // Never closed: unchanged, unless the field ends in a quote.
                                           UnquoteCase{"\"abc", "\"abc"}, UnquoteCase{"\"abc\"\"", "abc\""},
                                           UnquoteCase{"\"", ""}));

TEST(ClipboardBlockTest, LinesFieldsAndWidth) {
    // Field takes the line first, then the column. A line shorter than the block's width reads as
    // empty past its end, as the second field of the Toluene line shows.
    const TClipboardBlock block("Benzene\t78.1\nToluene");
    ASSERT_EQ(block.LineCount(), 2);
    EXPECT_EQ(block.Width(), 2);
    EXPECT_EQ(block.Field(0, 0), "Benzene");
    EXPECT_EQ(block.Field(0, 1), "78.1");
    EXPECT_EQ(block.Field(1, 0), "Toluene");
    EXPECT_EQ(block.Field(1, 1), "");
    // Empty text gives no lines at all, as SplitClipboardText gives no pieces for it.
    EXPECT_EQ(TClipboardBlock("").LineCount(), 0);
}

TEST(ClipboardBlockTest, SpreadsheetLineEndsKeepTheirCarriageReturnButDoNotWidenTheBlock) {
    // Only the line feed separates lines, so each carriage return stays at the end of the last
    // field. The final line feed adds no third line.
    const TClipboardBlock block("a\tb\r\nc\td\r\n");
    ASSERT_EQ(block.LineCount(), 2);
    EXPECT_EQ(block.Width(), 2);
    EXPECT_EQ(block.Field(0, 1), "b\r");
    EXPECT_EQ(block.Field(1, 1), "d\r");
}

TEST(ClipboardBlockTest, AnEmptyFirstColumnCountsInTheWidth) {
    // The first field of each line is empty, yet the width still counts it, giving 2.
    const TClipboardBlock block("\tx\r\n\ty\r\n");
    EXPECT_EQ(block.Width(), 2);
    EXPECT_EQ(block.Field(0, 1), "x\r");
}

TEST(ClipboardBlockTest, AQuotedFieldKeepsItsLineBreak) {
    // The line feed inside quotes does not start a new line, and Field strips the quotes.
    const TClipboardBlock block("\"line1\nline2\"\tz");
    ASSERT_EQ(block.LineCount(), 1);
    EXPECT_EQ(block.Field(0, 0), "line1\nline2");
    EXPECT_EQ(block.Field(0, 1), "z");
}

TEST(ClipboardBlockTest, CopiedCellsReadBackUnchanged) {
    // The texts cover a lone quote, inner quotes, a line feed, a tab, an empty text and a byte
    // above 127, and each must survive writing and reading.
    const std::vector<std::string> texts = {
        "Benzene", "2'-hydroxy", "a \"quoted\" name", "two\nlines", "tab\there", "", "\"", "\xC4thanol"};
    // Written as one row of eight columns, so the callback indexes by column.
    const std::string written =
        ClipboardBlockText(1, static_cast<int>(texts.size()), [&](int column, int) { return texts[column]; });
    const TClipboardBlock block(written);
    ASSERT_EQ(block.LineCount(), 1);
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(block.Field(0, static_cast<int>(i)), texts[i]) << i;
}

} // namespace
} // namespace pw
