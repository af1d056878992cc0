/*
 * Writes a synthetic library, loads it back through a host that records progress and reports, and
 * compares the result field by field. The test also checks the load flags, the kept file images
 * and the stamps. The raw CONDENSE record of each entry must match its bytes in the image.
 */
#include "model/Lib.h"
#include "model/LibSaveFixture.h"
#include "support/SyntheticLibrary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

// Synthetic values are ones the files hold exactly, so the reloaded library equals the written one.
TEST(LibLoadRoundTrip, SyntheticLibraryReadsBackFieldByField) {
    pw::test::TempDir dir;
    const std::string path = dir / "SYN.L";
    const auto written = pw::test::WriteSyntheticLibrary(path, {300, 60, 11});

    std::vector<std::tuple<int64_t, int64_t, bool>> progress;
    pw::TLibHost host;
    host.Progress = [&](int64_t p, int64_t l, bool d) { progress.emplace_back(p, l, d); };
    std::vector<std::string> reports;
    host.Report = [&](const std::string& m) { reports.push_back(m); };
    pw::TLib read(false, path, host);

    ASSERT_EQ(read.Count(), written->Count());
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(read.VarLengthFields);
    EXPECT_FALSE(read.ProcessRequired);
    EXPECT_FALSE(read.HeaderOnly);
    ASSERT_TRUE(read.msC && read.msI && read.msF);
    // The CONDENSE image holds one 116-byte record per entry.
    EXPECT_EQ(read.msC->size(), 300u * 116);
    EXPECT_EQ(read.msI->size(), 4012u);
    EXPECT_NE(read.ftC, 0);
    // Right after a load the check stamps equal the load stamps.
    EXPECT_EQ(read.ftcC, read.ftC);
    EXPECT_EQ(read.ftcI, read.ftI);
    EXPECT_EQ(read.ftcF, read.ftF);
    // One progress call per entry plus a final one marked done.
    ASSERT_EQ(progress.size(), 301u);
    EXPECT_EQ(progress.front(), std::make_tuple(int64_t(1), int64_t(300), false));
    EXPECT_EQ(progress.back(), std::make_tuple(int64_t(300), int64_t(300), true));

    pw::test::ExpectSameEntries(*written, read);
    for (int i = 0; i < read.Count(); ++i) {
        const pw::TCompound& a = (*written)[i];
        const pw::TCompound& b = read[i];
        const int k = i + 1;
        EXPECT_EQ(b.Index, k);
        EXPECT_EQ(b.HeaderIndex(), k);
        EXPECT_EQ(b.MolecularIonIndex(), a.MolecularIonIndex()) << k;
        EXPECT_EQ(b.CondSize(), a.CondSize()) << k;
        // Load sets Match and Order to 0 for every entry.
        EXPECT_EQ(b.Match, 0);
        EXPECT_EQ(b.Order, 0);
        // The raw record is the CONDENSE record of the entry, byte for byte.
        EXPECT_EQ(std::memcmp(&b.RawCondense, read.msC->data() + (b.CondenseIndex() - 1) * 116, 116), 0) << k;
    }
}
