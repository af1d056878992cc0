/*
 * Tests ReadMspCompounds through test::ImportWith, which collects the imported compounds in a
 * library and the refused entries in Imported.Refused. The tests cover the label variants of
 * several MSP dialects, the state of compounds right after import, abundance scaling, refusals
 * with their line and reason, random bytes, and sample files when a shared data folder exists.
 */
#include "exchange/MspImport.h"

#include "ImportFixtures.h"
#include "support/Files.h"
#include "support/Spectra.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace pw;
using pw::test::Imported;
using pw::test::Pairs;
using pw::test::Peaks;

namespace {

// Runs the reader over the text with a fresh collector; a[i] then gives the i-th imported
// compound.
Imported Import(std::string_view text) {
    return test::ImportWith([](std::string_view t, TImportCollector& c) { ReadMspCompounds(t, c); }, text);
}

} // namespace

// The first entry joins "Comments" and "Comment" with "; ", reads "78,11" with a decimal comma,
// stops the "CAS#:" value at ";" so the NIST number is left out, and stores "Source" as the
// company. Peaks are read as given and then sorted by mass.
TEST(MspImport, LabelsOfNistMoNAGolmAndOurOwnFiles) {
    const Imported a = Import("NAME: Benzene\r\n"
                              "Comments: from NIST\r\n"
                              "Comment: second\r\n"
                              "Formula: C6H6\r\n"
                              "MW: 78,11\r\n"
                              "CAS#: 71-43-2;  NIST#: 12345\r\n"
                              "Source: SYN\r\n"
                              "BP: 80.1\r\n"
                              "RI: 650\r\n"
                              "RT: 3.25\r\n"
                              "DB: 000001\r\n"
                              "Num Peaks: 2\r\n"
                              "(78  999) (77  200)\r\n"
                              "\r\n"
                              "Name: Golm\n"
                              "Synon: RI: 959,45\n"
                              "CASNO: 64-17-5-N000002\n"
                              "Num Peaks: 1\n"
                              "70:10\n"
                              "Name: Both\n"
                              "Synon: RI: 1\n"
                              "RI: 2\n"
                              "Synon: RI: 3\n"
                              "CAS: NA\n"
                              "Num Peaks: 0\n"
                              "\n");
    // On a wrong count the refusal lines are printed, so the failure shows why entries were
    // dropped.
    ASSERT_EQ(a.Lib->Count(), 3) << testing::PrintToString(test::RefusalLines(a));
    EXPECT_EQ(a[0].Name(), "Benzene");
    EXPECT_EQ(a[0].MiscInfo(), "from NIST; second");
    EXPECT_EQ(a[0].Formula(), "C6H6");
    EXPECT_EQ(a[0].MolWeight(), 78.11f);
    EXPECT_EQ(a[0].CasNumber(), "71-43-2");
    EXPECT_EQ(a[0].Company(), "SYN");
    EXPECT_EQ(a[0].BoilingPoint(), 80.1f);
    EXPECT_EQ(a[0].MeltingPoint(), -300.0f); // none given
    EXPECT_EQ(a[0].RetentionIndex(), 650);
    EXPECT_EQ(a[0].RetentionTime(), 3.25);
    EXPECT_EQ(Pairs(a[0].Full), (std::vector<std::pair<float, float>>{{77, 200}, {78, 999}})); // ascending
    // Golm writes the index as "Synon: RI: 959,45" with a decimal comma, and its CASNO value loses
    // the "-N000002" suffix. Its peaks use the "mass:abundance" form.
    EXPECT_EQ(a[1].RetentionIndex(), 959.45);
    EXPECT_EQ(a[1].CasNumber(), "64-17-5");
    EXPECT_EQ(a[1].MolWeight(), 0.0f);   // none given
    EXPECT_EQ(a[2].RetentionIndex(), 2); // an "RI:" line wins over synonyms
    // "NA" as a CAS number gives an empty one, and "Num Peaks: 0" still imports a compound with no
    // peaks.
    EXPECT_EQ(a[2].CasNumber(), "");
    EXPECT_TRUE(a[2].Full.empty());
    EXPECT_TRUE(a.Refused.empty());
}

// Imported compounds are not yet processed: the condensed spectrum is empty, CondSize is 0x00FF,
// and the derived values are zero. The mass range comes from the full list, where 39 is the lowest
// mass. HeaderIndex counts entries from 1, and an empty spectrum gives the masses 0 and 1.
TEST(MspImport, EntriesAwaitProcessingWithValuesFromTheFullSpectrum) {
    const Imported a =
        Import("Name: A\nNum Peaks: 4\n1500 0; 41 20; 1200 999; 39 5\n\nName: Empty\nNum Peaks: 0\n\n");
    ASSERT_EQ(a.Lib->Count(), 2);
    const TCompound& c = a[0];
    EXPECT_TRUE(c.Condensed.empty());
    EXPECT_EQ(c.CondSize(), 0x00FF);
    EXPECT_EQ(c.SK2MI(), 0);
    EXPECT_EQ(c.MolecularIonIndex(), 0);
    EXPECT_EQ(c.KVMax(), 0);
    EXPECT_EQ(c.LowMass(), 39.0f);
    EXPECT_EQ(c.HighFlagMass(), 1001.0f); // the highest mass that has an abundance, within the index
    EXPECT_EQ(a[1].LowMass(), 0.0f);
    EXPECT_EQ(a[1].HighFlagMass(), 1.0f);
    EXPECT_EQ(a[0].HeaderIndex(), 1);
    EXPECT_EQ(a[1].HeaderIndex(), 2);
}

// Each case is one two-peak entry. When the abundances are scaled, the base peak becomes 10000 and
// the other peaks keep their ratio to it: 2.66 against 100 becomes 266, and 1e7 against 2e7
// becomes 5000.
TEST(MspImport, AbundancesTheLibraryCannotHoldWellAreScaled) {
    const struct {
        const char* Peaks;
        std::vector<std::pair<float, float>> Expected;
    } cases[] = {
        {"51 2.66\n55 100", {{51, 266}, {55, 10000}}},        // percent with fractions
        {"51 2\n55 100", {{51, 2}, {55, 100}}},               // whole numbers stay
        {"51 1.5\n55 20000.5", {{51, 1.5f}, {55, 20000.5f}}}, // large enough as given
        {"51 1e7\n55 2e7", {{51, 5000}, {55, 10000}}},        // above what FULL.D stores
    };
    for (const auto& c : cases) {
        const Imported a = Import(std::string("Name: X\nNum Peaks: 2\n") + c.Peaks + "\n");
        ASSERT_EQ(a.Lib->Count(), 1) << c.Peaks;
        EXPECT_EQ(Pairs(a[0].Full), c.Expected) << c.Peaks;
    }
}

// The input has one entry for each kind of fault. A refused entry is skipped whole, and reading
// goes on with the next entry, so only "Good" is imported. A refusal names the line of the fault
// where there is one. Otherwise it names the line that opened the list or the entry: 35 for the
// second list, 38 for the Name of "Hot", and 47 for the list that the end of the file cuts short.
TEST(MspImport, HostileEntriesAreRefusedWithLineAndReasonTheRestImported) {
    const Imported a = Import("junk before any entry\n"
                              "Num Peaks: 1\n" // 2: a list outside any entry
                              "1 2\n"
                              "\n"
                              "Name: Longer\n" // 5
                              "Num Peaks: 1\n" // 6
                              "41 999 42 100\n"
                              "\n"
                              "Name: Word\n" // 9
                              "Num Peaks: 2\n"
                              "41 999\n"
                              "42 lots\n" // 12
                              "\n"
                              "Name: Odd\n"
                              "Num Peaks: 2\n" // 15
                              "41 999 42\n"
                              "\n"
                              "Name: Absurd\n"
                              "Num Peaks: 2\n"
                              "41 999\n"
                              "99999 5\n" // 21
                              "\n"
                              "Name: Negative\n"
                              "Num Peaks: 1\n"
                              "41 -5\n" // 25
                              "\n"
                              "Name: Good\n"
                              "Num Peaks: 1\n"
                              "41 999\n"
                              "\n"
                              "Name: Twice\n"
                              "Num Peaks: 1\n"
                              "41 999\n"
                              "\n"
                              "Num Peaks: 1\n" // 35
                              "41 999\n"
                              "\n"
                              "Name: Hot\n"
                              "BP: 5000\n"
                              "Num Peaks: 1\n"
                              "41 999\n"
                              "\n"
                              "Name: No peaks\n" // 43
                              "MW: 12\n"
                              "\n"
                              "Name: Truncated\n"
                              "Num Peaks: 3\n" // 47
                              "41 999 42 100\n");
    ASSERT_EQ(a.Lib->Count(), 1);
    EXPECT_EQ(a[0].Name(), "Good");
    EXPECT_EQ(test::RefusalLines(a), (std::vector<std::string>{
                                         "2: a peak list (\"Num Peaks:\") outside any entry",
                                         "6: \"Num Peaks:\" states 1 peaks but the list holds 2",
                                         "12: \"lots\" in the peak list is not a number",
                                         "15: the peak list ends with a mass without abundance",
                                         "21: mass 99999 is outside 0 to 3276.75, the range a library stores",
                                         "25: abundance -5 at mass 41 is not one a library stores",
                                         "35: a second peak list (\"Num Peaks:\") in the same entry",
                                         "38: the boiling point 5000 cannot be stored (-3276.8 to 3276.7)",
                                         "43: no peak list (\"Num Peaks:\" line)",
                                         "47: \"Num Peaks:\" states 3 peaks but the list holds 2",
                                     }));
    // Refused[1] is "Longer", entry 1: the text before the first Name line counts as no entry.
    // ImportRefusalText prefixes the file name and line, then the entry number and name.
    EXPECT_EQ(a.Refused[1].Entry, 1);
    EXPECT_EQ(a.Refused[1].Name, "Longer");
    EXPECT_EQ(ImportRefusalText("f.msp", a.Refused[1]),
              "f.msp:6: entry 1 (Longer): \"Num Peaks:\" states 1 peaks but the list holds 2");
}

// The multiply-add loop makes the same 300000 bytes on every run. Importing them must simply
// return.
TEST(MspImport, BinaryGarbageImportsNothingAndNeverBreaks) {
    std::string garbage;
    uint32_t x = 12345;
    for (int i = 0; i < 300000; ++i) {
        x = x * 1103515245 + 12345;
        garbage += static_cast<char>(x >> 16);
    }
    Import(garbage);
    // "G" comes before the garbage, so it has to be imported whole and come first.
    const Imported tail =
        Import("Name: G\r\nNum Peaks: 1\r\n41 999\r\n\r\nName: H\r\nNum Peaks: 5\r\n" + garbage);
    ASSERT_GE(tail.Lib->Count(), 1);
    EXPECT_EQ(tail[0].Name(), "G");
}

// Skipped when no shared data folder is configured.
TEST(MspImport, RealFiles) {
    const std::string data = test::SharedDataDir();
    if (data.empty()) GTEST_SKIP() << "no shared sample files";
    const Imported mona = Import(test::ReadText(data + "/msp/MoNA-export-GC-MS-first10.msp"));
    ASSERT_EQ(mona.Lib->Count(), 10);
    EXPECT_TRUE(mona.Refused.empty());
    EXPECT_EQ(mona[0].Name(), "1-NITROPYRENE");
    EXPECT_EQ(mona[0].Formula(), "C16H9NO2");
    EXPECT_EQ(mona[0].MolWeight(), 247.063328528f);
    EXPECT_EQ(mona[0].Full.size(), 75u);
    EXPECT_EQ(mona[0].MiscInfo().substr(0, 20), "\"accession=JP000001\"");
    // Percent abundances with fractions: scaled to a base peak of 10000.
    EXPECT_EQ(+mona[0].Full[0].Mass, 51.0f);
    EXPECT_NEAR(mona[0].Full[0].Resp, 266, 0.1);

    const Imported golm = Import(test::ReadText(data + "/msp/golm.msp"));
    ASSERT_EQ(golm.Lib->Count(), 3);
    EXPECT_EQ(golm[0].Full.size(), 50u);
    EXPECT_EQ(+golm[0].Full[2].Mass, 77.0f);
    EXPECT_EQ(+golm[0].Full[2].Resp, 1000.0f);
    EXPECT_EQ(golm[1].RetentionIndex(), 986.97);
    EXPECT_EQ(golm[1].MolWeight(), 175.301f);
    // Golm compounds, like every imported one, keep CondSize 0x00FF until processing.
    for (int i = 0; i < golm.Lib->Count(); ++i)
        EXPECT_EQ(golm[i].CondSize(), 0x00FF);
}
