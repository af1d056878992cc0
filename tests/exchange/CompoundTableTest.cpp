/*
 * Checks ParseCompoundTable, which reads a text table of "Key: value" lines into a library of
 * compounds, along with ReadCompoundTable and NominalMass. One fixture table drives a test of
 * every field. A parameterised suite feeds short faulty tables and compares the exact FileError
 * text: the path given to the parser, then the table line and the problem. A list of formulas pins
 * NominalMass, including the inputs it answers with 0.
 */
#include "exchange/CompoundTable.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

using namespace pw;

namespace {

// Blank lines and # lines may sit between or inside compounds, and a line may end in CRLF. Info
// and Peaks may repeat: Info lines are joined and Peaks lines are appended in order.
const char* const kTable = "\xEF\xBB\xBF# two compounds\n"
                           "\n"
                           "Name: Chloroform\n"
                           "Formula: CHCl3\n"
                           "CAS: 67-66-3\r\n"
                           "MW: 119.38\n"
                           "BP: 61.2\n"
                           "# a comment inside a block\n"
                           "RI: 609\n"
                           "RT: 2.4\n"
                           "UI: 7.5\n"
                           "Company: PW-STD\n"
                           "Info: Solvent\n"
                           "Info: Kept at 4 \xC2\xB0"
                           "C\n"
                           "Peaks: 47 30, 83 100, 85 64\n"
                           "Peaks: 117 9, 118 1.5, 119 9\n"
                           "\n"
                           "\n"
                           "Name: Ethanol\n"
                           "Off: yes\n"
                           "Peaks: 31 100, 45 51.25, 46 21\n";

} // namespace

TEST(CompoundTable, ReadsEveryFieldAndNumbersAsAFullSave) {
    // The text is parsed from memory; "t.txt" only appears as the path in thrown errors, as the
    // fault suite shows.
    const auto lib = ParseCompoundTable(kTable, "t.txt");
    ASSERT_EQ(lib->Count(), 2);
    const TCompound& c = (*lib)[0];
    EXPECT_EQ(c.Name(), "Chloroform");
    EXPECT_EQ(c.Formula(), "CHCl3");
    EXPECT_EQ(c.CasNumber(), "67-66-3");
    EXPECT_FLOAT_EQ(c.MolWeight(), 119.38f);
    EXPECT_FLOAT_EQ(c.BoilingPoint(), 61.2f);
    EXPECT_EQ(c.MeltingPoint(), -300.0f); // not given: not known
    EXPECT_EQ(c.RetentionIndex(), 609);
    EXPECT_EQ(c.RetentionTime(), 2.4);
    EXPECT_EQ(c.UserIndex(), 7.5);
    EXPECT_EQ(c.Company(), "PW-STD");
    EXPECT_EQ(c.MiscInfo(), "Solvent\nKept at 4 \xB0"
                            "C"); // lines joined, text in Windows-1252
    EXPECT_FALSE(c.Off());
    // The two Peaks lines make one list of six, and abundances are stored times 100, so 100
    // becomes 10000 and 1.5 (the fifth peak) becomes 150.
    ASSERT_EQ(c.Full.size(), 6u);
    EXPECT_EQ(+c.Full[1].Mass, 83);
    EXPECT_EQ(+c.Full[1].Resp, 10000);
    EXPECT_EQ(+c.Full[4].Resp, 150);
    EXPECT_EQ(c.Norm.size(), 6u);
    // The molecular ion is the nominal mass of the formula (118), not the rounded weight (119).
    ASSERT_EQ(c.Condensed.size(), 6u);
    // Worked: C 12 + H 1 + three Cl at 35 gives 12 + 1 + 105 = 118.
    EXPECT_EQ(+c.Condensed[c.MolecularIonIndex()].Mass, 118);
    // In the condensed spectrum the base peak at 83 is held as 9999, one below the full spectrum's
    // 10000.
    EXPECT_EQ(+c.Condensed[1].Resp, 9999);

    const TCompound& e = (*lib)[1];
    EXPECT_TRUE(e.Off());
    // Ethanol gives no BP, so it reads back as -300, the not-known value.
    EXPECT_EQ(e.BoilingPoint(), -300.0f);
    EXPECT_EQ(e.MiscInfo(), "");
    // 51.25 % times 100 is 5125.
    EXPECT_EQ(+e.Full[1].Resp, 5125);

    // Header indexes follow file order starting at 1, and Index agrees for the second compound.
    EXPECT_EQ(c.HeaderIndex(), 1);
    EXPECT_EQ(e.HeaderIndex(), 2);
    EXPECT_EQ(e.Index, 2);
    EXPECT_EQ(e.CondenseIndex(), 1); // high-flag mass 46 files before 119
    EXPECT_EQ(c.CondenseIndex(), 2);
}

struct TableFault {
    const char* Text;
    const char* Message;
};

class CompoundTableFault : public testing::TestWithParam<TableFault> {};

// Each case must throw FileError; the message is the path, ": ", then the expected text.
TEST_P(CompoundTableFault, NamesTableLineAndProblem) {
    try {
        ParseCompoundTable(GetParam().Text, "t.txt");
        // Reached only if parsing returned without throwing.
        FAIL() << "accepted";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), "t.txt");
        EXPECT_EQ(std::string(error.what()), std::string("t.txt: ") + GetParam().Message);
    }
}

// A fault found in a line is reported at that line, while a missing Peaks list or base peak of 100
// is reported at the compound's first line. Peaks must strictly ascend even across separate Peaks
// lines, and a trailing comma gives an empty peak.
INSTANTIATE_TEST_SUITE_P(
    Faults, CompoundTableFault,
    testing::Values(
        TableFault{"Name: A\nColour: red\n", "line 2: unknown key \"Colour\""},
        TableFault{"Name: A\nName: B\n", "line 2: \"Name\" is given twice"},
        TableFault{"Name: A\njust words\n", "line 2: expected \"Key: value\", not \"just words\""},
        TableFault{"Name:\n", "line 1: Name is empty"},
        TableFault{"\nFormula: C6H6\nPeaks: 78 100\n", "line 2: the compound has no Name"},
        TableFault{"Name: A\n\nName: B\nMW: 1\n", "line 1: A has no Peaks"},
        TableFault{"Name: A\nPeaks: 78 50\n", "line 1: A has no base peak of 100"},
        TableFault{"Name: A\nMW: 12,5\n", "line 2: MW needs a number, not \"12,5\""},
        TableFault{"Name: A\nOff: true\n", "line 2: Off is \"yes\" or \"no\", not \"true\""},
        TableFault{"Name: A\nPeaks: 78 100, 77 20\n", "line 2: peak masses must ascend: 77 follows 78"},
        TableFault{"Name: A\nPeaks: 78 100\nPeaks: 78 5\n", "line 3: peak masses must ascend: 78 follows 78"},
        TableFault{"Name: A\nPeaks: 78\n", "line 2: a peak is a mass and an abundance, not \"78\""},
        TableFault{"Name: A\nPeaks: 78 100,\n", "line 2: a peak is a mass and an abundance, not \"\""},
        TableFault{"Name: A\nPeaks: 78.5 100\n",
                   "line 2: a peak mass is a whole number from 1 to 2047, not \"78.5\""},
        TableFault{"Name: A\nPeaks: 2048 100\n",
                   "line 2: a peak mass is a whole number from 1 to 2047, not \"2048\""},
        TableFault{"Name: A\nPeaks: 78 120\n",
                   "line 2: a peak abundance is a percentage above 0 and at most 100, not \"120\""},
        TableFault{"Name: A\nPeaks: 78 0\n",
                   "line 2: a peak abundance is a percentage above 0 and at most 100, not \"0\""},
        TableFault{"Name: A\nCompany: THIRTEEN-CHAR\n", "line 2: Company holds at most 12 characters"},
        TableFault{"Name: \xCE\xB1-Pinene\n", "line 1: character U+03B1 has no Windows-1252 form"},
        TableFault{"Name: caf\xE9\n", "line 1: the text is not UTF-8"},
        // Values the library files cannot hold are refused at their compound's first line.
        TableFault{"\nName: A\nBP: 4000\nPeaks: 78 100\n",
                   "line 2: Cannot write entry 1 (A): the boiling point 4000 cannot be stored (-3276.8 to "
                   "3276.7)"}));

// A path that cannot be read throws FileError.
TEST(CompoundTable, MissingFileIsAFileError) {
    EXPECT_THROW(ReadCompoundTable("/nonexistent/table.txt"), FileError);
}

TEST(CompoundTable, NominalMass) {
    // Worked: C6H6 gives 72 + 6 = 78 and CH3Br gives 12 + 3 + 79 = 94. An empty formula, an
    // unknown symbol, lower case or a space each give 0.
    const std::pair<const char*, int> cases[] = {
        {"C6H6", 78},  {"CHCl3", 118}, {"C6H4Cl2", 146}, {"C6H18O3Si3", 222}, {"C8H10N4O2", 194},
        {"CH3Br", 94}, {"", 0},        {"C6H6Xx", 0},    {"c6h6", 0},         {"C6 H6", 0},
    };
    for (const auto& [formula, mass] : cases)
        EXPECT_EQ(NominalMass(formula), mass) << formula;
}
