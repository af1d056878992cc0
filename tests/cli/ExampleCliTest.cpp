/*
 * Runs the example command, which builds a library folder from the committed compound table, and
 * checks its result three ways. The freshly written folder must match the committed example
 * library byte for byte. The command must refuse an existing target and must report errors in the
 * table by file and line. The committed library, opened directly, must hold the same entries as
 * the table. ReadCompoundTable reads the table and TLib reads the library, so both sides go
 * through the product's own readers.
 */
#include "exchange/CompoundTable.h"
#include "grid/CasNumber.h"
#include "model/Lib.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

using namespace pw;
using namespace pw::test;

namespace {

// The example folder comes from the PW_EXAMPLE_DIR macro, and the table and the committed library
// both live in it.
const std::string kExampleDir = PW_EXAMPLE_DIR;
const std::string kTable = kExampleDir + "/compounds.txt";
const std::string kLibrary = kExampleDir + "/_TEST_IN_.L";

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
    // Keying by file name makes the comparison independent of the order the directory iterator
    // yields entries. Only the folder's top level is read.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadText(entry.path().string());
    return files;
}

} // namespace

// The committed example library is exactly what the generator writes from the committed table: edit the
// table, then write the folder again (the table's head says how).
TEST(ExampleCli, CommittedLibraryIsWhatTheTableGives) {
    TempDir dir;
    const std::string path = dir / "_TEST_IN_.L";
    const CliRun run = RunCli({"example", kTable, path});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out,
              "Wrote " + std::to_string(ReadCompoundTable(kTable)->Count()) + " entries to " + path + "\n");
    const auto written = FolderFiles(path);
    const auto committed = FolderFiles(kLibrary);
    // Equal sizes, plus every written name being found among the committed ones, mean both folders
    // hold exactly the same set of file names, since map keys are unique.
    ASSERT_EQ(written.size(), committed.size());
    for (const auto& [name, bytes] : written) {
        ASSERT_EQ(committed.count(name), 1u) << name << " is not committed";
        // Using EXPECT_TRUE on == keeps a failure message down to the file name instead of
        // printing both files' contents.
        EXPECT_TRUE(committed.at(name) == bytes) << name << " differs from the committed file";
    }
}

TEST(ExampleCli, RefusesToWriteOverALibraryAndNamesTableFaults) {
    TempDir dir;
    const std::string path = dir / "LIB.L";
    ASSERT_EQ(RunCli({"example", kTable, path}).Status, 0);
    const CliRun again = RunCli({"example", kTable, path});
    EXPECT_EQ(again.Status, 1);
    EXPECT_NE(again.Err.find("already holds a library"), std::string::npos) << again.Err;

    const std::string table = dir / "bad.txt";
    WriteText(table, "Name: A\nPeaks: 78 100, 77 5\n");
    const CliRun bad = RunCli({"example", table, dir / "BAD.L"});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_EQ(bad.Err, table + ": line 2: peak masses must ascend: 77 follows 78\n");
    // A rejected table leaves no library folder behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "BAD.L"));
}

// The library opens without asking for processing, reads back to what the table says, and shows what it
// is there to show: one CAS number with a wrong check digit, one excluded compound, a multi-line Info.
TEST(ExampleCli, CommittedLibraryReadsBackAsTheTable) {
    const auto table = ReadCompoundTable(kTable);
    const TLib lib(false, kLibrary);
    // The committed library needs no processing before use and uses fixed-length fields.
    EXPECT_FALSE(lib.ProcessRequired);
    EXPECT_FALSE(lib.VarLengthFields);
    ASSERT_EQ(lib.Count(), table->Count());
    int invalidCas = 0, off = 0, multiLine = 0;
    for (int i = 0; i < lib.Count(); ++i) {
        const TCompound& got = lib[i];
        const TCompound& want = (*table)[i];
        SCOPED_TRACE(want.Name());
        EXPECT_EQ(got.Name(), want.Name());
        EXPECT_EQ(got.CasNumber(), want.CasNumber());
        EXPECT_EQ(got.MiscInfo(), want.MiscInfo());
        EXPECT_EQ(got.BoilingPoint(), want.BoilingPoint());
        EXPECT_EQ(got.RetentionTime(), want.RetentionTime());
        EXPECT_EQ(got.CondenseIndex(), want.CondenseIndex());
        EXPECT_EQ(got.HighFlagMass(), want.HighFlagMass());
        EXPECT_EQ(got.SK2MI(), want.SK2MI());
        EXPECT_EQ(got.CondSize(), want.CondSize());
        ASSERT_EQ(got.Condensed.size(), want.Condensed.size());
        for (size_t p = 0; p < got.Condensed.size(); ++p) {
            // Unary plus turns each field into a plain promoted value before comparing, so the
            // assertion compares and prints numbers.
            EXPECT_EQ(+got.Condensed[p].Mass, +want.Condensed[p].Mass);
            EXPECT_EQ(+got.Condensed[p].Resp, +want.Condensed[p].Resp);
        }
        ASSERT_EQ(got.Full.size(), want.Full.size());
        for (size_t p = 0; p < got.Full.size(); ++p) {
            EXPECT_EQ(+got.Full[p].Mass, +want.Full[p].Mass);
            EXPECT_EQ(+got.Full[p].Resp, +want.Full[p].Resp);
        }
        // These counts run across the whole library: exactly one invalid CAS number and exactly
        // one excluded entry are expected, plus at least one Info text that spans lines.
        invalidCas += !CasNumberValid(got.CasNumber());
        off += got.Off();
        multiLine += got.MiscInfo().find('\n') != std::string::npos;
    }
    EXPECT_EQ(invalidCas, 1);
    EXPECT_EQ(off, 1);
    EXPECT_GE(multiLine, 1);
}
