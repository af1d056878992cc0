/*
 * Tests TDataMsWriter by reading words and longs at fixed offsets of its output and by reading
 * files back through TDataMs. The writer is used as Open, then Append per spectrum, then Close,
 * and it is built with the announced spectrum count. Each record follows the 754 leading bytes or
 * the previous record, with points reversed and values encoded as mass x 20 and a
 * mantissa/exponent abundance. A 12-byte-per-spectrum directory ends the file. Refused input
 * throws PwError naming the 1-based spectrum, and file failures surface as FileError.
 */
#include "formats/DataMsWriter.h"
#include "formats/DataMs.h"
#include "formats/DataMsFixture.h"
#include "platform/BigEndian.h"
#include "platform/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pw;
using pw::test::Peaks;
using pw::test::WriteDataMsFile;

namespace {

uint16_t Word(const TByteImage& image, size_t offset) {
    return GetBE16(image.data() + offset);
}
uint32_t Long(const TByteImage& image, size_t offset) {
    return GetBE32(image.data() + offset);
}

} // namespace

// Checked against the byte offsets of the layout, not through our own decoder.
TEST(DataMsWriter, OneSpectrumByteByByte) {
    test::TempDir dir;
    const TByteImage image = WriteDataMsFile(dir / "FULL.D", {Peaks({{50, 10}, {51, 99.5f}, {52, 99.5f}})});
    // 754 leading bytes, an 18-byte record head, 4 bytes per point and one 12-byte directory
    // entry.
    ASSERT_EQ(image.size(), 754u + 18 + 3 * 4 + 12);

    // Header.
    EXPECT_EQ(image[0], 1);
    EXPECT_EQ(image[1], '2');
    // The 30-byte record ends at byte 784, where the directory starts: (754 + 30) / 2 + 1 = 393.
    EXPECT_EQ(Long(image, 260), (754u + 30) / 2 + 1); // Dir_Offset
    EXPECT_EQ(Long(image, 264), 378u);                // Data_Offset
    EXPECT_EQ(Long(image, 268), 0u);
    EXPECT_EQ(Long(image, 272), 0u);
    EXPECT_EQ(Word(image, 276), 0u);
    EXPECT_EQ(Long(image, 278), 1u); // Num_Data_Records
    EXPECT_EQ(Long(image, 282), 1u); // Start_Ret_Time
    EXPECT_EQ(Long(image, 286), 1u); // End_Ret_Time
    // Max_Signal is the rounded sum of the raw abundances, 10 + 99.5 + 99.5 = 209, not the sum of
    // the rounded ones, 210.
    EXPECT_EQ(Long(image, 290), 209u);
    EXPECT_EQ(Long(image, 294), 0u);
    for (size_t i = 2; i < 754; ++i)
        if (i < 260 || i >= 298) {
            EXPECT_EQ(image[i], 0) << "byte " << i;
        }

    // Record: the first maximum is the base peak, points in reverse order, 99.5 rounds to 100.
    const size_t r = 754;
    // Record length in words: 9 for the 18-byte head plus 2 per point.
    EXPECT_EQ(Word(image, r + 0), 2 * 3 + 9);
    EXPECT_EQ(Long(image, r + 2), 1u);
    EXPECT_EQ(Word(image, r + 6), 2 * 3 + 6);
    EXPECT_EQ(Word(image, r + 8), 0);
    EXPECT_EQ(Word(image, r + 10), 0);
    EXPECT_EQ(Word(image, r + 12), 3);
    // 51 and 52 both round to 100. The first maximum in source order wins, so the base mass word
    // is 51 x 20 = 1020.
    EXPECT_EQ(Word(image, r + 14), 1020);
    EXPECT_EQ(Word(image, r + 16), 100);
    // Reversed order: masses 52, 51 and 50 become 1040, 1020 and 1000.
    const uint16_t expected[][2] = {{1040, 100}, {1020, 100}, {1000, 10}};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(Word(image, r + 18 + 4 * k), expected[k][0]) << "point " << k;
        EXPECT_EQ(Word(image, r + 20 + 4 * k), expected[k][1]) << "point " << k;
    }

    // Directory.
    EXPECT_EQ(Long(image, 784), 378u);
    EXPECT_EQ(Long(image, 788), 1u);
    EXPECT_EQ(Long(image, 792), 209u);
}

TEST(DataMsWriter, FileSizes) {
    test::TempDir dir;
    const TByteImage empty = WriteDataMsFile(dir / "empty", {});
    ASSERT_EQ(empty.size(), 754u);
    // With no spectra the directory starts right at byte 754, word 378, and holds nothing.
    EXPECT_EQ(Long(empty, 260), 378u);
    EXPECT_EQ(Long(empty, 278), 0u);
    EXPECT_EQ(Long(empty, 286), 0u);

    // 754 + 18 + 8 + 12 = 792.
    EXPECT_EQ(WriteDataMsFile(dir / "two", {Peaks({{41, 1}, {43, 2}})}).size(), 792u);
    // No peaks at all is a valid record of 18 bytes.
    EXPECT_EQ(WriteDataMsFile(dir / "none", {{}, Peaks({{41, 1}})}).size(), 754u + 18 + 22 + 24);
}

TEST(DataMsWriter, RoundsHalvesToEvenAndEncodesLargeAbundances) {
    struct Case {
        float mass, resp;
        uint16_t massWord, abundanceWord;
        uint32_t readBack;
    };
    // Masses are multiplied by 20 and both values round half to even. Above 16383, the abundance
    // is divided by 8, 64 or 512 and the remainder dropped: 8387000 / 512 = 16380.8 is stored as
    // 16380.
    const Case cases[] = {
        {10.125f, 2.5f, 202, 2, 2},                             // 202.5 -> 202, 2.5 -> 2
        {10.375f, 3.5f, 208, 4, 4},                             // 207.5 -> 208, 3.5 -> 4
        {100.05f, 16383, 2001, 16383, 16383},                   // largest plain mantissa
        {100, 20000, 2000, (1 << 14) | 2500, 20000},            // 20000 = 2500 x 8
        {100, 131071, 2000, (1 << 14) | 16383, 131064},         // remainder of the division dropped
        {100, 131072, 2000, (2 << 14) | 2048, 131072},          // 2048 x 64
        {3276.75f, 8387000, 65535, (3 << 14) | 16380, 8386560}, // last mass word; 16380 x 512
        {0, 0, 0, 0, 0},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resp);
        const TByteImage image = WriteDataMsFile(dir / "f", {Peaks({{c.mass, c.resp}})});
        EXPECT_EQ(Word(image, 754 + 18), c.massWord);
        EXPECT_EQ(Word(image, 754 + 20), c.abundanceWord);
        TDataMs reader(dir / "f", image, nullptr);
        ASSERT_TRUE(reader.ReadSpectrum(0));
        EXPECT_EQ(reader.SpecAbundance(0), c.readBack);
    }
}

TEST(DataMsWriter, TotalSignalAndMaximumOverSpectra) {
    test::TempDir dir;
    const TByteImage image = WriteDataMsFile(
        dir / "f", {Peaks({{50, 0.25f}, {51, 0.25f}}), Peaks({{60, 1000.5f}, {61, 1.5f}}), Peaks({{70, 5}})});
    TDataMs reader(dir / "f", image, nullptr);
    ASSERT_EQ(reader.NumSpectra(), 3);
    EXPECT_EQ(reader.TotalSignal(0), 0u); // 0.5 -> 0
    // 1000.5 + 1.5 sums to exactly 1002, though 1000.5 alone would round to 1000.
    EXPECT_EQ(reader.TotalSignal(1), 1002u);
    EXPECT_EQ(reader.TotalSignal(2), 5u);
    EXPECT_EQ(reader.Header().Max_Signal, 1002u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(reader.RetTime(k), uint32_t(k + 1));
    // Every record follows the previous one without a gap.
    EXPECT_EQ(reader.Dir()[1].Spectrum_Offset, reader.Dir()[0].Spectrum_Offset + (18 + 8) / 2);
    EXPECT_EQ(reader.Dir()[2].Spectrum_Offset, reader.Dir()[1].Spectrum_Offset + (18 + 8) / 2);
}

TEST(DataMsWriter, BasePeakOfSpectrumWithoutPositiveAbundanceIsZero) {
    test::TempDir dir;
    const TByteImage image = WriteDataMsFile(dir / "f", {Peaks({{50, 0}, {51, 0}})});
    // With no positive abundance, both the base mass word and the base abundance word stay zero.
    EXPECT_EQ(Word(image, 754 + 14), 0);
    EXPECT_EQ(Word(image, 754 + 16), 0);
}

TEST(DataMsWriter, RefusesValuesTheLayoutCannotHold) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        TMassRespArray spectrum;
        const char* message;
    };
    // The limits follow from the layout: 3276.75 is mass word 65535, 8388096 is 16383 x 512, and
    // 32763 peaks give a record length of 9 + 2 x 32763 = 65535 words.
    const Case cases[] = {
        {"negative mass", Peaks({{-1, 10}}), "mass -1 is outside 0 to 3276.75"},
        {"mass too large", Peaks({{50, 1}, {3276.8f, 10}}), "is outside 0 to 3276.75"},
        {"not a number", Peaks({{nan, 10}}), "mass nan"},
        {"negative abundance", Peaks({{50, -1}}), "abundance -1 at mass 50 is outside 0 to 8388096"},
        {"abundance too large", Peaks({{50, 8388100}}), "is outside 0 to 8388096"},
        {"too many peaks", TMassRespArray(32764, TMassResp{50, 1, 0}), "32764 peaks, more than the 32763"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "f";
        TOutputFile file(path);
        TDataMsWriter writer(file, 2);
        writer.Open();
        writer.Append(Peaks({{41, 1}}));
        try {
            writer.Append(c.spectrum);
            FAIL() << "accepted";
        } catch (const PwError& error) {
            const std::string text = error.what();
            // The refused spectrum is the second one appended, so its number is 2.
            EXPECT_NE(text.find("spectrum 2"), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
        // The refused spectrum left nothing behind: the writer goes on.
        writer.Append(Peaks({{42, 2}}));
        writer.Close();
        file.Close();
        const TByteImage image = ReadWholeFile(path);
        TDataMs reader(path, image, nullptr);
        ASSERT_TRUE(reader.ReadSpectrum(1));
        EXPECT_EQ(reader.SpecPeakCount(), 1);
        EXPECT_EQ(reader.SpecMass(0), 42);
    }
}

TEST(DataMsWriter, LargestPeakCountFits) {
    test::TempDir dir;
    const TMassRespArray spectrum(32763, TMassResp{50, 1, 0});
    const TByteImage image = WriteDataMsFile(dir / "f", {spectrum});
    // The record length word is at its 16-bit maximum.
    EXPECT_EQ(Word(image, 754), 65535);
    EXPECT_EQ(Word(image, 754 + 12), 32763);
}

TEST(DataMsWriter, RefusesMoreSpectraThanAnnounced) {
    test::TempDir dir;
    TOutputFile file(dir / "f");
    TDataMsWriter writer(file, 1);
    writer.Open();
    writer.Append(Peaks({{41, 1}}));
    // Only one spectrum was announced.
    EXPECT_THROW(writer.Append(Peaks({{41, 1}})), PwError);
    writer.Close();
    file.Close();
    // The file holds one 22-byte record and one 12-byte directory entry; the refused spectrum
    // added nothing.
    EXPECT_EQ(ReadWholeFile(dir / "f").size(), 754u + 22 + 12);
}

TEST(DataMsWriter, MissingSpectraKeepZeroDirectoryEntries) {
    test::TempDir dir;
    const std::string path = dir / "f";
    {
        TOutputFile file(path);
        TDataMsWriter writer(file, 3);
        writer.Open();
        writer.Append(Peaks({{41, 1}}));
        writer.Close();
        file.Close();
    }
    std::vector<std::string> reports;
    const TByteImage image = ReadWholeFile(path);
    TDataMs reader(path, image, [&](const std::string& m) { reports.push_back(m); });
    ASSERT_EQ(reader.NumSpectra(), 3);
    // Entries for spectra never appended stay zero, both the word address and the retention time.
    EXPECT_EQ(reader.Dir()[2].Spectrum_Offset, 0u);
    EXPECT_EQ(reader.RetTime(2), 0u);
    EXPECT_TRUE(reader.ReadSpectrum(0));
    // A zero word address is not a readable record, so it is reported as spectrum 3.
    EXPECT_FALSE(reader.ReadSpectrum(2));
    EXPECT_EQ(reports, std::vector<std::string>{"Error reading spectrum 3"});
}

TEST(DataMsWriter, WriteErrorsReachTheCaller) {
    test::TempDir dir;
    const std::string path = dir / "f";
    // The hook is told each operation's name and throws only for writes.
    auto failWrites = [&](const char* operation, const std::string&) {
        if (std::string(operation) == "write") throw FileError(path, "disk full");
    };
    {
        // The 754 leading bytes exceed this small buffer and go straight to the file.
        TOutputFile file(path, 64);
        TDataMsWriter writer(file, 1);
        SetFileOpHook(failWrites);
        EXPECT_THROW(writer.Open(), FileError);
        // The hook is process-wide, so it is cleared at once to let later file operations run
        // normally.
        SetFileOpHook(nullptr);
    }
    {
        TOutputFile file(path);
        TDataMsWriter writer(file, 1);
        writer.Open();
        writer.Append(Peaks({{41, 1}}));
        // All buffered so far: the first write is the flush before the header is rewritten.
        SetFileOpHook(failWrites);
        EXPECT_THROW(writer.Close(), FileError);
        SetFileOpHook(nullptr);
    }
}
