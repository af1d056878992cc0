/*
 * Tests the text exporters, first one entry at a time through AppendMspEntry, AppendMslEntry and
 * AppendCidEntry, then whole libraries written to files through ExportToCid, ExportToMsp and
 * ExportToMsl. The helper Msp builds one MSP entry with a chosen retention-index field, and
 * PeakTextOf cuts that entry down to its peak part. The file tests check entry order, the progress
 * callback, the path carried by a FileError, and what is left on disk when a write fails. The
 * failure test installs a process-wide hook with SetFileOpHook, so it has to clear it with nullptr
 * before the test ends.
 */
#include "exchange/MspExport.h"

#include "ExportFixtures.h"
#include "platform/Error.h"
#include "platform/OutputFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace pw;
using pw::test::Benzene;
using pw::test::Peaks;

namespace {

// n is the entry number written on the DB line; in WholeEntry, 7 gives "DB: 000007".
std::string Msp(const TCompound& c, int field = riRetentionIndex, int n = 1) {
    std::string out;
    TExportOptions options;
    options.RetentionIndexField = field;
    AppendMspEntry(out, c, n, options);
    return out;
}

// Returns the entry from "NUM PEAKS: " on, so peak checks do not depend on the header lines;
// riNone keeps the RI line out of the entry.
std::string PeakTextOf(const TMassRespArray& norm) {
    TCompound c;
    c.Norm = norm;
    const std::string entry = Msp(c, riNone);
    return entry.substr(entry.find("NUM PEAKS: "));
}

} // namespace

// Each line ends with CR LF and an empty line closes the entry. A peak group is "(" plus the mass
// right-aligned in three columns, a blank, and the abundance right-aligned in four columns.
TEST(MspExport, WholeEntry) {
    EXPECT_EQ(Msp(*Benzene(), riRetentionIndex, 7), "NAME: Benzene\r\n"
                                                    "COMMENTS: Aromatic\r\n"
                                                    "FORMULA: C6H6\r\n"
                                                    "MW: 78.0\r\n"
                                                    "CAS: 71-43-2\r\n"
                                                    "DB: 000007\r\n"
                                                    "RI: 650\r\n"
                                                    "NUM PEAKS: 3\r\n"
                                                    "( 51  120) ( 77  200) ( 78 1000) \r\n"
                                                    "\r\n");
}

TEST(MspExport, PeakGroups) {
    // The written abundance is the stored one divided by ten and rounded: 50 gives 5 and 10000
    // gives 1000. A four-digit mass takes all its columns, so no blank follows "(".
    EXPECT_EQ(PeakTextOf(Peaks({{39, 50}})), "NUM PEAKS: 1\r\n( 39    5) \r\n\r\n");
    EXPECT_EQ(PeakTextOf(Peaks({{1000, 10000}})), "NUM PEAKS: 1\r\n(1000 1000) \r\n\r\n");
    // 0.1 % of the base peak is the threshold; 15 rounds half away from zero.
    EXPECT_EQ(PeakTextOf(Peaks({{40, 9.99f}, {41, 10}, {42, 15}})),
              "NUM PEAKS: 2\r\n( 41    1) ( 42    2) \r\n\r\n");
    // Seven peaks show the break after every fifth group; each line keeps the blank after its last
    // group.
    EXPECT_EQ(PeakTextOf(Peaks({{1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}, {7, 100}})),
              "NUM PEAKS: 7\r\n(  1   10) (  2   10) (  3   10) (  4   10) (  5   10) \r\n(  6   10) (  7   "
              "10) \r\n\r\n");
    // An empty list still writes the count line, then an empty peak line and the closing blank
    // line.
    EXPECT_EQ(PeakTextOf({}), "NUM PEAKS: 0\r\n\r\n\r\n");
}

// The chosen field decides which stored value goes on the RI line, written as a whole number: the
// melting point 5.5 appears as 6, and the boiling point -300 is written rather than left out.
TEST(MspExport, RetentionIndexFieldChoosesTheValue) {
    auto c = Benzene();
    c->SetBoilingPoint(-300);
    c->SetMeltingPoint(5.5f);
    const struct {
        int Field;
        const char* Line;
    } cases[] = {{riUserIndex, "RI: 13\r\n"},
                 {riRetentionIndex, "RI: 650\r\n"},
                 {riBoilingPoint, "RI: -300\r\n"},
                 {riMeltingPoint, "RI: 6\r\n"},
                 {riRetentionTime, "RI: 3\r\n"}};
    for (const auto& k : cases)
        EXPECT_NE(Msp(*c, k.Field).find(std::string("DB: 000001\r\n") + k.Line + "NUM PEAKS"),
                  std::string::npos)
            << k.Field;
    // riNone and the unknown field numbers 5 and 99 all drop the RI line instead of failing.
    for (int none : {int(riNone), 5, 99})
        EXPECT_EQ(Msp(*c, none).find("RI:"), std::string::npos) << none;
}

// CR LF in the name becomes two blanks and LF one blank; the 200-character comment is cut to 120.
TEST(MspExport, CleanedTexts) {
    TCompound c;
    c.SetName("two\r\nlines\nhere");
    c.SetMiscInfo(std::string(200, 'i'));
    const std::string entry = Msp(c);
    EXPECT_NE(entry.find("NAME: two  lines here\r\n"), std::string::npos);
    EXPECT_NE(entry.find("COMMENTS: " + std::string(120, 'i') + "\r\n"), std::string::npos);
}

// MSL uses FORM and CASNO labels, appends "-N" and the six-digit entry number to the CAS number,
// and writes empty RT, RC, RF and RSN lines. Default options still write the RI line, and a bare
// compound leaves every text field empty.
TEST(MslExport, WholeEntryAndMissingCas) {
    std::string out;
    AppendMslEntry(out, *Benzene(), 2, {});
    EXPECT_EQ(out, "NAME: Benzene\r\n"
                   "COMMENTS: Aromatic\r\n"
                   "FORM: C6H6\r\n"
                   "CASNO: 71-43-2-N000002\r\n"
                   "RI: 650\r\n"
                   "RT:\r\nRC:\r\nRF:\r\nRSN:\r\n"
                   "NUM PEAKS: 3\r\n"
                   "( 51  120) ( 77  200) ( 78 1000) \r\n"
                   "\r\n");
    TCompound bare;
    out.clear();
    TExportOptions options;
    options.RetentionIndexField = riNone;
    AppendMslEntry(out, bare, 3, options);
    EXPECT_EQ(out, "NAME: \r\nCOMMENTS: \r\nFORM: \r\nCASNO: -N000003\r\nRT:\r\nRC:\r\nRF:\r\nRSN:\r\n"
                   "NUM PEAKS: 0\r\n\r\n\r\n");
}

// A CID entry is two lines: "|C", the CAS number with its "-N" entry suffix, " |RI" and the index
// with two decimals in the chosen separator, then the name. With riNone only the "RI" label
// remains, and an empty CAS leaves just "-N000012".
TEST(CidExport, TwoLinesPerEntry) {
    auto c = Benzene();
    c->SetRetentionIndex(650.5);
    TExportOptions options;
    std::string out;
    AppendCidEntry(out, *c, 1, options);
    EXPECT_EQ(out, "|C71-43-2-N000001 |RI650.50\r\nBenzene\r\n");
    options.DecimalSeparator = ',';
    out.clear();
    AppendCidEntry(out, *c, 1, options);
    EXPECT_EQ(out, "|C71-43-2-N000001 |RI650,50\r\nBenzene\r\n");
    options.RetentionIndexField = riNone;
    c->SetCasNumber("");
    c->SetName("a\nb");
    out.clear();
    AppendCidEntry(out, *c, 12, options);
    EXPECT_EQ(out, "|C-N000012 |RI\r\na b\r\n");
}

// A compound marked off is still exported, and numbering follows list position. The progress
// callback gets (position, length, done): one call per compound, then one final call with done
// set.
TEST(TextExports, WholeLibraryInListOrderWithProgress) {
    test::TempDir dir;
    TLib lib;
    lib.Add(Benzene());
    auto second = Benzene();
    second->SetName("Toluene");
    second->SetOff(true);
    lib.Add(std::move(second));
    std::vector<std::tuple<int64_t, int64_t, bool>> calls;
    TExportOptions options;
    options.Progress = [&](int64_t p, int64_t l, bool done) { calls.emplace_back(p, l, done); };
    ExportToCid(lib, dir / "out.cid", options);
    EXPECT_EQ(test::ReadText(dir / "out.cid"),
              "|C71-43-2-N000001 |RI650.00\r\nBenzene\r\n|C71-43-2-N000002 |RI650.00\r\nToluene\r\n");
    const std::vector<std::tuple<int64_t, int64_t, bool>> expected = {
        {1, 2, false}, {2, 2, false}, {2, 2, true}};
    EXPECT_EQ(calls, expected);

    ExportToMsp(lib, dir / "out.msp", options);
    const std::string msp = test::ReadText(dir / "out.msp");
    EXPECT_EQ(msp.find("NAME: Benzene\r\n"), 0u);
    EXPECT_NE(msp.find("\r\n\r\nNAME: Toluene\r\n"), std::string::npos);
    EXPECT_NE(msp.find("DB: 000002"), std::string::npos);
    ExportToMsl(lib, dir / "out.msl", options);
    EXPECT_NE(test::ReadText(dir / "out.msl").find("CASNO: 71-43-2-N000002\r\n"), std::string::npos);

    // An empty library still gives a file, and that file has no text.
    TLib empty;
    ExportToMsp(empty, dir / "empty.msp");
    EXPECT_EQ(test::ReadText(dir / "empty.msp"), "");
}

// A target inside a missing folder makes the export throw a FileError whose Path() is exactly the
// target path.
TEST(TextExports, UnwritableTargetNamesTheFile) {
    test::TempDir dir;
    TLib lib;
    lib.Add(Benzene());
    const std::string path = dir / "no-folder/out.msp";
    try {
        ExportToMsp(lib, path);
        FAIL() << "exported into a missing folder";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), path);
    }
}

// The 20000 copies first give a reference export that fills several buffers. The hook then throws
// on the second write to the target, so only the first buffer reaches disk.
TEST(TextExports, WriteFailureKeepsWhatWasWritten) {
    test::TempDir dir;
    TLib lib;
    for (int i = 0; i < 20000; ++i) // several buffers full
        lib.Add(Benzene());
    ExportToMsp(lib, dir / "whole.msp");
    const std::string whole = test::ReadText(dir / "whole.msp");
    const std::string path = dir / "out.msp";
    int writes = 0;
    SetFileOpHook([&](const char* operation, const std::string& p) {
        if (std::string(operation) == "write" && p == path && ++writes >= 2) throw FileError(p, "disk full");
    });
    int64_t doneAt = -1;
    TExportOptions options;
    options.Progress = [&](int64_t position, int64_t, bool done) {
        if (done) doneAt = position;
    };
    EXPECT_THROW(ExportToMsp(lib, path, options), FileError);
    // The hook is cleared before ReadText, so reading the partial file is not intercepted.
    SetFileOpHook(nullptr);
    const std::string text = test::ReadText(path);
    EXPECT_GT(text.size(), 0u);
    EXPECT_LT(text.size(), whole.size());
    // The file must hold a proper, non-empty prefix of the full text. Progress must still end with
    // a done call, at a position between 0 and the compound count.
    EXPECT_EQ(whole.compare(0, text.size(), text), 0);
    EXPECT_GT(doneAt, 0);
    EXPECT_LT(doneAt, lib.Count());
}
