/*
 * Tests the TLib load constructor on library files built by the fixtures. It checks progress
 * reporting, entry order by HEADER.IND slot, Norm built by BuildNorm, the VarLengthFields and
 * ProcessRequired flags, and header-only loads. It also checks the errors for missing files, the
 * stamps, and what happens to damaged FULL.D and HEADER data. A damaged spectrum is reported and
 * loading goes on; a damaged header record ends the load.
 */
#include "formats/PbmFixture.h"
#include "model/Lib.h"
#include "model/Normalise.h"
#include "platform/Error.h"
#include "platform/ReportCollector.h"
#include "support/SyntheticLibrary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

using namespace pw;
using namespace pw::test;

namespace {

using Progress = std::vector<std::tuple<int64_t, int64_t, bool>>;

// Returns a host whose callbacks append to the caller's vectors, which must outlive the load.
TLibHost Recording(Progress& progress, std::vector<std::string>& reports) {
    TLibHost host;
    host.Progress = [&](int64_t p, int64_t l, bool d) { progress.emplace_back(p, l, d); };
    host.Report = [&](const std::string& m) { reports.push_back(m); };
    return host;
}

} // namespace

TEST(LibLoad, EmptyLibraryReportsProgressOnce) {
    TempDir dir;
    Progress progress;
    std::vector<std::string> reports;
    TLib lib(false, Built(dir, SimpleLibrary(0)), Recording(progress, reports));
    EXPECT_EQ(lib.Count(), 0);
    // With no entries only the final done call comes, and the file images are still held.
    EXPECT_EQ(progress, (Progress{{0, 0, true}}));
    EXPECT_TRUE(lib.msC && lib.msI && lib.msF);
}

TEST(LibLoad, EntriesComeInSlotOrderWhateverTheirPlaceInHeader) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(3);
    // Records lie in HEADER as entry 3, 1, 2.
    std::vector<Bytes> records = {files.Records[2], files.Records[0], files.Records[1]};
    // Records start at byte 5 of HEADER and follow one another, so a, b and c are the offsets of
    // the records of entries 3, 1 and 2.
    const uint32_t a = 5, b = a + static_cast<uint32_t>(records[0].size()),
                   c = b + static_cast<uint32_t>(records[1].size());
    files.Records = records;
    // Slot k points at the record of entry k: entry 1 at b, 2 at c, 3 at a.
    files.Slots = {b, c, a};
    Progress progress;
    std::vector<std::string> reports;
    TLib lib(false, Built(dir, files), Recording(progress, reports));
    ASSERT_EQ(lib.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lib[i].Name(), "Entry " + std::to_string(i + 1));
        EXPECT_EQ(lib[i].Index, i + 1);
        EXPECT_EQ(lib[i].HeaderIndex(), i + 1);
        EXPECT_EQ(lib[i].Match, 0);
        EXPECT_EQ(lib[i].Order, 0);
        ASSERT_EQ(lib[i].Full.size(), 1u);
        EXPECT_EQ(+lib[i].Full[0].Mass, 41.0f + i); // spectrum k of FULL.D belongs to entry k
    }
    EXPECT_EQ(progress, (Progress{{1, 3, false}, {2, 3, false}, {3, 3, false}, {3, 3, true}}));
    EXPECT_FALSE(lib.VarLengthFields);
    EXPECT_FALSE(lib.ProcessRequired);
}

TEST(LibLoad, NormScalesTheBasePeakTo10000) {
    // With a base of 2000, 500 becomes 500 / 2000 * 10000 = 2500. A single peak of 3 becomes
    // 10000, and an empty spectrum stays empty.
    const std::pair<TMassRespArray, std::vector<float>> cases[] = {
        {{{50, 500, 0}, {51, 2000, 0}, {52, 1000, 0}}, {2500, 10000, 5000}},
        {{{50, 0, 0}, {51, 0, 0}}, {0, 0}}, // no base peak: abundances stay 0
        {{}, {}},
        {{{50, 3, 0}}, {10000}},
    };
    for (const auto& [full, expected] : cases) {
        TMassRespArray norm;
        BuildNorm(full, norm);
        ASSERT_EQ(norm.size(), expected.size());
        for (size_t i = 0; i < norm.size(); ++i) {
            EXPECT_EQ(+norm[i].Resp, expected[i]);
            EXPECT_EQ(+norm[i].Mass, +full[i].Mass);
        }
    }
    // Divided first, then multiplied, in double: 1/3 of the base is 3333.3333 rounded once to float.
    TMassRespArray norm;
    BuildNorm({{1, 1, 0}, {2, 3, 0}}, norm);
    EXPECT_EQ(+norm[0].Resp, static_cast<float>(1.0 / 3.0 * 10000.0));
}

TEST(LibLoad, LoadedEntryHasItsNorm) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(1);
    files.Spectra[0] = {{50, 500, 0}, {51, 2000, 0}, {52, 1000, 0}};
    TLib lib(false, Built(dir, files));
    ASSERT_EQ(lib[0].Norm.size(), 3u);
    EXPECT_EQ(+lib[0].Norm[0].Resp, 2500.0f);
    EXPECT_EQ(+lib[0].Norm[1].Resp, 10000.0f);
    EXPECT_EQ(+lib[0].Norm[2].Resp, 5000.0f);
}

TEST(LibLoad, ProcessRequiredAndVarLengthFieldsDescribeTheFiles) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(2);
    // Entry 2 gets a CONDENSE record with CondSize 0x00FF, and entry 1 gets a name with an
    // explicit length; the load must set both flags.
    files.Condensed[1] = CondenseRecord(2, 0, 40, 0, 0x00FF, {});
    HeaderFields f;
    f.CondenseIndex = 1;
    f.NameLength = 7;
    f.Name = "BENZENE";
    files.Records[0] = HeaderRecord(f);
    TLib lib(false, Built(dir, files));
    EXPECT_TRUE(lib.ProcessRequired);
    EXPECT_TRUE(lib.VarLengthFields);
    EXPECT_EQ(lib[0].Name(), "BENZENE");
    EXPECT_EQ(lib[1].CondSize(), 0x00FF);
}

TEST(LibLoad, HeaderOnlyFillsHeaderFieldsOnly) {
    TempDir dir;
    const std::string path = dir / "SYN.L";
    const auto source = WriteSyntheticLibrary(path, {5, 20, 4});
    // A header-only load leaves spectra, condensed data and the CONDENSE-derived fields at zero.
    TLib lib(true, path);
    ASSERT_EQ(lib.Count(), 5);
    EXPECT_TRUE(lib.HeaderOnly);
    for (int i = 0; i < 5; ++i) {
        const TCompound& c = lib[i];
        EXPECT_EQ(c.Name(), (*source)[i].Name());
        EXPECT_EQ(c.CasNumber(), (*source)[i].CasNumber());
        EXPECT_EQ(c.BoilingPoint(), (*source)[i].BoilingPoint());
        EXPECT_EQ(c.CondenseIndex(), (*source)[i].CondenseIndex());
        EXPECT_TRUE(c.Full.empty() && c.Norm.empty() && c.Condensed.empty());
        EXPECT_EQ(c.HighFlagMass(), 0.0f);
        EXPECT_EQ(c.SK2MI(), 0);
        EXPECT_EQ(c.KVMax(), 0);
        EXPECT_EQ(c.CondSize(), 0);
        EXPECT_EQ(c.RawCondense.MassCount, 0);
    }
    // The images of the other files are still kept, for a save that rewrites the headers only.
    ASSERT_TRUE(lib.msC && lib.msI && lib.msF);
    // The images are the files' bytes unchanged.
    EXPECT_EQ(*lib.msC, ReadBytes(JoinPath(path, "CONDENSE")));
    EXPECT_EQ(*lib.msF, ReadBytes(JoinPath(path, "FULL.D")));
    EXPECT_NE(lib.ftF, 0);
}

TEST(LibLoad, HeaderOnlyStillNeedsBothCondenseFiles) {
    for (const char* missing : {"CONDENSE", "CONDENSE.IND"}) {
        TempDir dir;
        const std::string path = Built(dir, SimpleLibrary(2));
        std::filesystem::remove(JoinPath(path, missing));
        try {
            TLib lib(true, path);
            FAIL() << "opened without " << missing;
        } catch (const FileError& e) {
            // The error names the file that was missing.
            EXPECT_EQ(e.Path(), JoinPath(path, missing));
        }
    }
}

TEST(LibLoad, MissingFullD) {
    TempDir dir;
    const std::string path = Built(dir, SimpleLibrary(1));
    std::filesystem::remove(JoinPath(path, "FULL.D"));
    for (bool headerOnly : {false, true}) {
        try {
            TLib lib(headerOnly, path);
            FAIL() << "opened without FULL.D";
        } catch (const PwError& e) {
            // FULL.D is needed even for a header-only load, and its absence gives this exact
            // message.
            EXPECT_EQ(std::string(e.what()), "Missing file\n" + path + "/FULL.D");
        }
    }
}

TEST(LibLoad, StampsAndFreeStreams) {
    TempDir dir;
    const std::string path = Built(dir, SimpleLibrary(2));
    // The path is kept without the trailing "/", so file paths are joined correctly.
    TLib lib(false, path + "/"); // a trailing separator is dropped
    EXPECT_EQ(lib.LibraryPath, path);
    EXPECT_EQ(lib.ftC, LastWriteTime(JoinPath(path, "CONDENSE")));
    EXPECT_EQ(lib.ftI, LastWriteTime(JoinPath(path, "CONDENSE.IND")));
    EXPECT_EQ(lib.ftF, LastWriteTime(JoinPath(path, "FULL.D")));
    EXPECT_EQ(std::tie(lib.ftcC, lib.ftcI, lib.ftcF), std::tie(lib.ftC, lib.ftI, lib.ftF));
    EXPECT_EQ(*lib.msI, ReadBytes(JoinPath(path, "CONDENSE.IND")));
    EXPECT_FALSE(lib.ModifiedOnDisk());
    EXPECT_FALSE(lib.ModifiedOnDiskCheck());
    lib.FreeStreams();
    EXPECT_FALSE(lib.msC || lib.msI || lib.msF);
    // FreeStreams drops the images and zeroes all six stamps.
    EXPECT_EQ(lib.ftC + lib.ftI + lib.ftF + lib.ftcC + lib.ftcI + lib.ftcF, 0);
}

TEST(LibLoad, DamagedFullDReportsEachSpectrumAndTheHostShowsThemOnce) {
    TempDir dir;
    const std::string path = Built(dir, SimpleLibrary(25));
    // Every directory entry points past the end of the file.
    Bytes full = ReadBytes(JoinPath(path, "FULL.D"));
    for (size_t k = 0; k < 25; ++k)
        SetSpectrumAddress(full, k, 0x7FFFFFF0);
    WriteWholeFile(JoinPath(path, "FULL.D"), full.data(), full.size());
    // The collector keeps all 25 reports but lists only the first 3 in its summary.
    TReportCollector reports(3);
    TLibHost host;
    host.Report = reports.Fn();
    TLib lib(false, path, host);
    ASSERT_EQ(lib.Count(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(lib[i].Full.empty() && lib[i].Norm.empty());
    // A spectrum that cannot be read does not stop its entry's CONDENSE data from loading.
    EXPECT_EQ(lib[24].Condensed.size(), 1u); // the rest of each entry is read as usual
    EXPECT_EQ(reports.Count(), 25u);
    EXPECT_EQ(reports.Summary(),
              "Error reading spectrum 1\nError reading spectrum 2\nError reading spectrum 3\n"
              "... and 22 more (25 in all)");
}

TEST(LibLoad, ADamagedHeaderRecordEndsTheLoad) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(3);
    // Two slots at the same offset load, but the third points far past HEADER's end and throws
    // FileError.
    files.Slots = {5, 5, 999999};
    Progress progress;
    std::vector<std::string> reports;
    EXPECT_THROW(TLib(false, Built(dir, files), Recording(progress, reports)), FileError);
    EXPECT_EQ(progress.size(), 3u); // reports up to the failing entry, no "done"
}

// Larger than the window in which HEADER is read in passing.
TEST(LibLoad, ManyEntriesReadBackAcrossHeaderWindows) {
    TempDir dir;
    const std::string path = dir / "BIG.L";
    // 6000 entries go past the HEADER reading window, so records are read across window
    // boundaries.
    const auto source = WriteSyntheticLibrary(path, {6000, 3, 9});
    TLib lib(false, path);
    ASSERT_EQ(lib.Count(), 6000);
    for (int i = 0; i < 6000; ++i) {
        // ASSERT stops at the first wrong entry instead of reporting thousands.
        ASSERT_EQ(lib[i].Name(), (*source)[i].Name()) << i;
        ASSERT_EQ(lib[i].MiscInfo(), (*source)[i].MiscInfo()) << i;
        ASSERT_EQ(lib[i].Full.size(), (*source)[i].Full.size()) << i;
    }
}
