/*
 * Runs the command-line tool's "datams" command on DATA.MS files built with WriteDataMsFile, then
 * checks its output. A good run prints 12 header lines, a column line and one tab-separated line
 * per spectrum, and exits with status 0. A damaged spectrum is marked in its line and fails the
 * run, while a damaged or missing file prints nothing and names the file on the error stream.
 */
#include "formats/DataMsFixture.h"
#include "platform/FileSystem.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace pw;
using pw::test::CliRun;
using pw::test::Lines;
using pw::test::RunCli;
using pw::test::SetSpectrumAddress;
using pw::test::WriteDataMsFile;

TEST(DatamsCli, PrintsHeaderAndOneLinePerSpectrum) {
    test::TempDir dir;
    // The command accepts the ".D" folder or the file inside it, and both print the same output
    // naming data.ms.
    ASSERT_EQ(::mkdir((dir / "RUN.D").c_str(), 0777), 0);
    WriteDataMsFile(dir / "RUN.D/data.ms",
                    {{{50, 10, 0}, {51, 99.5f, 0}, {52, 99.5f, 0}}, {}, {{73.05f, 20000, 0}}});
    for (const std::string& path : {dir / "RUN.D", dir / "RUN.D/data.ms"}) {
        SCOPED_TRACE(path);
        const CliRun result = RunCli({"datams", path});
        EXPECT_EQ(result.Status, 0) << result.Err;
        const auto lines = Lines(result.Out);
        // 16 lines: 12 header lines, the column line and three spectra.
        ASSERT_EQ(lines.size(), 16u) << result.Out;
        EXPECT_EQ(lines[0], "File: " + dir / "RUN.D/data.ms");
        EXPECT_EQ(lines[1], "FileNumber: 2");
        // No date text in the header: the file's own time, which is today.
        EXPECT_EQ(lines[10].substr(0, 11), "AcqTime: 20");
        EXPECT_EQ(lines[11], "NumSpectra: 3");
        EXPECT_EQ(lines[12], "Spectrum\tRetTime\tTotalSignal\tPeaks\tBaseMass\tBaseAbundance");
        // Spectrum 1: 10 + 99.5 + 99.5 gives a total signal of 209 over 3 peaks. The tie between
        // masses 51 and 52 gives 51 as the base peak, and its abundance of 99.5 prints as 100.
        EXPECT_EQ(lines[13], "1\t1\t209\t3\t51.00\t100");
        // The empty second spectrum prints zeros in every column after its retention time.
        EXPECT_EQ(lines[14], "2\t2\t0\t0\t0.00\t0");
        EXPECT_EQ(lines[15], "3\t3\t20000\t1\t73.05\t20000");
    }
}

TEST(DatamsCli, UnreadableSpectrumIsMarkedAndFailsTheRun) {
    test::TempDir dir;
    const std::string path = dir / "DATA.MS";
    WriteDataMsFile(path, {{{50, 10, 0}}, {{60, 5, 0}}});
    TByteImage image = ReadWholeFile(path);
    // Moving spectrum 2's address far past the end makes its peaks unreadable. Its line keeps the
    // retention time and total signal but shows "-" for peaks and base peak, the run exits with 1,
    // and only 15 lines remain.
    SetSpectrumAddress(image, 1, 0x7FFFFFFF); // spectrum 2 far past the end
    WriteWholeFile(path, image.data(), image.size());

    const CliRun result = RunCli({"datams", path});
    EXPECT_EQ(result.Status, 1);
    const auto lines = Lines(result.Out);
    ASSERT_EQ(lines.size(), 15u) << result.Out;
    EXPECT_EQ(lines[13], "1\t1\t10\t1\t50.00\t10");
    EXPECT_EQ(lines[14], "2\t2\t5\t-\t-\t-");
    EXPECT_NE(result.Err.find("Error reading spectrum 2"), std::string::npos) << result.Err;
}

TEST(DatamsCli, DamagedOrMissingFileNamesTheFile) {
    test::TempDir dir;
    const std::string path = dir / "DATA.MS";
    // 100 zero bytes are too short to read as a DATA.MS file. Both this file and the missing
    // folder give status 1, no output lines and the path in the error text.
    const uint8_t shortFile[100] = {};
    WriteWholeFile(path, shortFile, sizeof shortFile);
    for (const std::string& bad : {path, dir / "missing.D"}) {
        SCOPED_TRACE(bad);
        const CliRun result = RunCli({"datams", bad});
        EXPECT_EQ(result.Status, 1);
        EXPECT_TRUE(result.Out.empty()) << result.Out;
        EXPECT_NE(result.Err.find(bad), std::string::npos) << result.Err;
    }
}

TEST(DatamsCli, ReadsTheInstrumentRun) {
    const std::string data = test::SharedDataDir();
    const std::string file = JoinPath(data, "datams/FSFA_Diffusion_Pre_nondev_010.DATA.MS");
    // The test is skipped when the shared sample data is absent. The sample has 6532 spectra after
    // 13 lines of header and column names.
    if (data.empty() || !FileExists(file)) GTEST_SKIP() << "no DATA.MS sample";
    const CliRun result = RunCli({"datams", file});
    EXPECT_EQ(result.Status, 0) << result.Err;
    const auto lines = Lines(result.Out);
    ASSERT_EQ(lines.size(), 13u + 6532u);
    EXPECT_EQ(lines[3], "SampleName: Sample31");
    EXPECT_EQ(lines[10], "AcqTime: 2011-09-22 09:04:00");
    EXPECT_EQ(lines[13], "1\t365388\t46186\t13\t28.00\t22696");
    EXPECT_EQ(lines.back(), "6532\t1499732\t71686\t73\t28.00\t26248");
}
