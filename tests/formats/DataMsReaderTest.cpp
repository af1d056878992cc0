/*
 * Tests TDataMs over DATA.MS images that are either written by the shared fixture's writer or
 * built by hand with PutBE16/PutBE32 at fixed byte offsets. Two read paths are checked: whole
 * spectra read into a TMassRespArray, and the per-point accessors, which work on the spectrum last
 * read. Header and directory addresses are 1-based 16-bit word numbers, so byte = (word - 1) * 2,
 * and the record area starts at word 378, byte 754. A failed spectrum read is passed to the
 * ReportFn as a 1-based spectrum number, while a damaged header or directory makes the constructor
 * throw FileError.
 */
#include "formats/DataMs.h"
#include "formats/DataMsFixture.h"
#include "platform/BigEndian.h"
#include "platform/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

using namespace pw;
using pw::test::Peaks;
using pw::test::SetSpectrumAddress;
using pw::test::WriteDataMsFile;

namespace {

// Covers ordinary peaks, an empty spectrum, the mass and abundance extremes (3276.75 is mass word
// 65535, 8386560 is 16380 x 512) and a 400-point spectrum. Every abundance is exactly encodable,
// so the round trip can compare exactly.
std::vector<TMassRespArray> SampleSpectra() {
    std::vector<TMassRespArray> spectra;
    spectra.push_back(Peaks({{41, 120}, {43, 999}, {57.05f, 20000}, {1000.25f, 3}}));
    spectra.push_back({});
    spectra.push_back(Peaks({{0, 1}, {3276.75f, 8386560}}));
    TMassRespArray many;
    // (i * 37) % 9000 keeps every abundance below 16383, inside the plain mantissa range. Masses
    // step by 0.5, a multiple of the 0.05 mass resolution.
    for (int i = 0; i < 400; ++i)
        many.push_back({30 + i * 0.5f, float((i * 37) % 9000), 0});
    spectra.push_back(many);
    return spectra;
}

// Records each reported message in order. The lambda from Fn captures this, so a Reports object
// must outlive any reader that holds its callback.
struct Reports {
    std::vector<std::string> Messages;
    ReportFn Fn() {
        return [this](const std::string& message) { Messages.push_back(message); };
    }
};

// A header alone (count and directory offset set), to build damaged files from.
TByteImage HeaderImage(uint32_t count, uint32_t dirOffset, size_t size) {
    // Zero-filled image. The spectrum count is the long at byte 278, and the directory's 1-based
    // word address is the long at byte 260.
    TByteImage image(size);
    PutBE32(image.data() + 278, count);
    PutBE32(image.data() + 260, dirOffset);
    return image;
}

} // namespace

TEST(DataMsReader, RoundTripThroughOurWriter) {
    test::TempDir dir;
    const auto spectra = SampleSpectra();
    const TByteImage image = WriteDataMsFile(dir / "FULL.D", spectra);
    Reports reports;
    TDataMs reader(dir / "FULL.D", image, reports.Fn());
    ASSERT_EQ(reader.NumSpectra(), int32_t(spectra.size()));
    // No spectrum has been read yet, so both accessors report -1.
    EXPECT_EQ(reader.SpectrumIndex(), -1);
    EXPECT_EQ(reader.SpecPeakCount(), -1);
    TMassRespArray out;
    for (size_t k = 0; k < spectra.size(); ++k) {
        SCOPED_TRACE(k);
        const TMassRespArray& source = spectra[k];
        const int32_t index = int32_t(k);
        // The writer gives spectrum k the retention time k + 1.
        EXPECT_EQ(reader.RetTime(index), k + 1);
        ASSERT_TRUE(reader.ReadSpectrum(index, out));
        EXPECT_EQ(reader.SpectrumIndex(), index);
        EXPECT_EQ(reader.SpectrumHead().Ret_Time, k + 1);
        ASSERT_EQ(out.size(), source.size());
        // SpecPeakCount follows the spectrum just read, so the empty second spectrum reports 0.
        ASSERT_EQ(reader.SpecPeakCount(), int32_t(source.size()));
        double total = 0;
        for (size_t i = 0; i < source.size(); ++i) {
            // Peaks are packed: copy the fields before the checks bind references to them.
            const float mass = out[i].Mass, resp = out[i].Resp, sourceMass = source[i].Mass,
                        sourceResp = source[i].Resp;
            EXPECT_FLOAT_EQ(mass, sourceMass);
            EXPECT_EQ(resp, sourceResp); // all exactly representable
            EXPECT_EQ(out[i].Flag, 0);
            // The accessors see the points in file order, which is reversed.
            const int32_t filePoint = int32_t(source.size() - 1 - i);
            EXPECT_FLOAT_EQ(float(reader.SpecMass(filePoint)), sourceMass);
            EXPECT_EQ(reader.SpecAbundance(filePoint), uint32_t(sourceResp));
            total += sourceResp;
        }
        // TotalSignal comes from the directory entry, which the writer fills with the rounded sum
        // of the abundances. All sums here are whole numbers.
        EXPECT_EQ(reader.TotalSignal(index), uint32_t(total));
    }
    EXPECT_TRUE(reports.Messages.empty());
}

TEST(DataMsReader, FolderConstructorFindsDataMsWhateverItsCase) {
    test::TempDir dir;
    ASSERT_EQ(::mkdir((dir / "RUN.D").c_str(), 0777), 0);
    WriteDataMsFile(dir / "RUN.D/DATA.MS", SampleSpectra());
    // Given a folder, the constructor finds the data file inside it and loads it itself; no image
    // is passed.
    TDataMs fromFolder(dir / "RUN.D", nullptr);
    EXPECT_EQ(fromFolder.NumSpectra(), 4);
    // FileName reports the file that was actually found, upper-case here.
    EXPECT_EQ(fromFolder.FileName(), dir / "RUN.D/DATA.MS");
    ASSERT_TRUE(fromFolder.ReadSpectrum(0));
    // File points are stored in reverse, so point 0 of the first spectrum is its last source peak,
    // 1000.25.
    EXPECT_EQ(fromFolder.SpecMass(0), 1000.25);

    TDataMs fromFile(dir / "RUN.D/DATA.MS", nullptr);
    EXPECT_EQ(fromFile.NumSpectra(), 4);

    ASSERT_EQ(::mkdir((dir / "EMPTY.D").c_str(), 0777), 0);
    try {
        TDataMs missing(dir / "EMPTY.D", nullptr);
        FAIL() << "opened a folder without data.ms";
    } catch (const FileError& error) {
        // When nothing matches, the error names the lower-case data.ms inside the folder.
        EXPECT_EQ(error.Path(), dir / "EMPTY.D/data.ms");
    }
}

TEST(DataMsReader, FailedSpectrumReadIsReportedAndKeepsThePreviousOne) {
    test::TempDir dir;
    const TByteImage image =
        WriteDataMsFile(dir / "f", {Peaks({{41, 1}}), Peaks({{42, 2}, {43, 3}}), Peaks({{44, 4}})});
    Reports reports;
    TDataMs reader(dir / "f", image, reports.Fn());
    ASSERT_EQ(reader.NumSpectra(), 3);
    // Spectrum 1 becomes current. Its peaks 42 and 43 are stored as 43, 42.
    ASSERT_TRUE(reader.ReadSpectrum(1));
    TMassRespArray out = Peaks({{1, 1}});
    // Index 3 is one past the last of three spectra. Messages number spectra from 1, so this one
    // says 4, and index -1 says 0.
    EXPECT_FALSE(reader.ReadSpectrum(3));
    EXPECT_FALSE(reader.ReadSpectrum(-1));
    EXPECT_FALSE(reader.ReadSpectrum(3, out));
    // A failed read clears the output array; it does not keep stale peaks.
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(reports.Messages,
              (std::vector<std::string>{"Error reading spectrum 4", "Error reading spectrum 0",
                                        "Error reading spectrum 4"}));
    // Failed reads leave the previously read spectrum current.
    EXPECT_EQ(reader.SpectrumIndex(), 1);
    EXPECT_EQ(reader.SpecPeakCount(), 2);
    EXPECT_EQ(reader.SpecMass(1), 42);
    // Point indices are checked against the current spectrum's peak count, which is 2 here, while
    // spectrum indices are checked against NumSpectra.
    EXPECT_THROW(reader.SpecMass(2), PwError);
    EXPECT_THROW(reader.SpecAbundance(-1), PwError);
    EXPECT_THROW(reader.RetTime(3), PwError);
    EXPECT_THROW(reader.TotalSignal(-1), PwError);
}

TEST(DataMsReader, ReadsWithoutAReportCallback) {
    test::TempDir dir;
    const TByteImage image = WriteDataMsFile(dir / "f", {Peaks({{41, 1}})});
    TDataMs reader(dir / "f", image, nullptr);
    // With a null callback, the failure only shows as the false return.
    EXPECT_FALSE(reader.ReadSpectrum(5));
}

TEST(DataMsReader, DecodesMassAndAbundanceWords) {
    struct Case {
        uint16_t massWord, abundanceWord;
        double mass;
        uint32_t abundance;
    };
    // The abundance word holds a 2-bit exponent e on top and a 14-bit mantissa m below it, giving
    // m x 8^e: (3 << 14) | 1 is 512, (2 << 14) | 3 is 192. The mass word is mass x 20, so 2001
    // reads as 100.05.
    const Case cases[] = {
        {2001, (3 << 14) | 1, 100.05, 512},     {0, 16383, 0, 16383},
        {65535, 0xFFFF, 3276.75, 16383u * 512}, {20, (1 << 14) | 2500, 1, 20000},
        {1, (2 << 14) | 3, 0.05, 192},
    };
    // One record of five points, built by hand.
    TByteImage image(754 + 18 + 4 * 5 + 12);
    // The five-point record takes bytes 754 to 791, so the directory sits at byte 792, which is
    // word (754 + 38) / 2 + 1 = 397.
    PutBE32(image.data() + 260, (754 + 38) / 2 + 1);
    PutBE32(image.data() + 278, 1);
    // The point count is at record byte 12. Points start at record byte 18, four bytes each: a
    // mass word, then an abundance word.
    PutBE16(image.data() + 754 + 12, 5);
    for (size_t k = 0; k < 5; ++k) {
        PutBE16(image.data() + 754 + 18 + 4 * k, cases[k].massWord);
        PutBE16(image.data() + 754 + 20 + 4 * k, cases[k].abundanceWord);
    }
    // The single directory entry's first long is the record's word address: 754 / 2 + 1 = 378.
    PutBE32(image.data() + 754 + 38, 378);
    TDataMs reader("hand-made", image, nullptr);
    ASSERT_TRUE(reader.ReadSpectrum(0));
    ASSERT_EQ(reader.SpecPeakCount(), 5);
    for (int32_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(reader.SpecMass(k), cases[k].mass);
        EXPECT_EQ(reader.SpecAbundance(k), cases[k].abundance);
    }
    TMassRespArray out;
    ASSERT_TRUE(reader.ReadSpectrum(0, out));
    // ReadSpectrum reverses file order, so out[4] is file point 0 (100.05, 512) and out[0] is file
    // point 4 (abundance 192).
    const float lastMass = out[4].Mass, lastResp = out[4].Resp, firstResp = out[0].Resp;
    EXPECT_FLOAT_EQ(lastMass, 100.05f);
    EXPECT_EQ(lastResp, 512);
    EXPECT_EQ(firstResp, 192);
}

TEST(DataMsReader, HeaderTextsStopAtTheFirstZeroByteAndAreTrimmed) {
    TByteImage image(512);
    // Each header text is a length byte followed by its characters.
    auto text = [&](size_t offset, uint8_t length, const char* chars, size_t n) {
        image[offset] = length;
        std::memcpy(image.data() + offset + 1, chars, n);
    };
    // The reader stops at the zero byte even though the length byte says 60, and it drops the
    // leading spaces.
    text(24, 60, "  Sample31\0garbage", 18); // Data_Name: length byte says more than there is
    text(86, 5, "\t misc \r", 8);
    text(148, 12, "Young-Mo Kim", 12);
    text(228, 19, "ABCDEFGHIJKLMNOPQRS", 19); // Method_File filling its whole area
    text(4, 17, "GC / MS DATA FILE", 17);
    text(208, 7, "GCMSD_1", 7);
    TDataMs reader("texts", image, nullptr);
    EXPECT_EQ(reader.SampleName(), "Sample31");
    EXPECT_EQ(reader.MiscInfo(), "misc");
    EXPECT_EQ(reader.Chemist(), "Young-Mo Kim");
    EXPECT_EQ(reader.AcqMethod(), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(reader.FileString(), "GC / MS DATA FILE");
    EXPECT_EQ(reader.InstrModel(), "GCMSD_1");
    EXPECT_EQ(reader.Inlet(), "");
    // The count at byte 278 stays zero, so this 512-byte image needs no directory.
    EXPECT_EQ(reader.NumSpectra(), 0);
}

TEST(DataMsReader, DamagedHeaderOrDirectoryIsAFileError) {
    struct Case {
        const char* name;
        TByteImage image;
        const char* problem;
    };
    // A header needs at least 512 bytes. 100 entries of 12 bytes starting at byte 512 need 1200
    // bytes, but only 488 remain. Word 495 is byte 988, and two entries would end at 1012, past
    // the 1000-byte image.
    const Case cases[] = {
        {"empty file", TByteImage(), "header"},
        {"short header", TByteImage(511), "header"},
        {"absurd count", HeaderImage(0xFFFFFFFF, 378, 1000), "4294967295 spectra"},
        {"count beyond the file", HeaderImage(100, 257, 1000), "100 spectra"},
        {"directory past the end", HeaderImage(2, 495, 1000), "directory"},
        {"directory offset zero", HeaderImage(1, 0, 1000), "directory offset is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TDataMs reader("/data/bad.D/DATA.MS", c.image, nullptr);
            FAIL() << "read a damaged file";
        } catch (const FileError& error) {
            // The error carries the path given to the constructor, even though the bytes came from
            // memory.
            EXPECT_EQ(error.Path(), "/data/bad.D/DATA.MS");
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
    // The directory may end exactly at the end of the file.
    const TByteImage exactImage = HeaderImage(2, 489, 1000);
    // Word 489 is byte 976, and 976 + 24 ends exactly at 1000.
    TDataMs exact("exact", exactImage, nullptr);
    EXPECT_EQ(exact.NumSpectra(), 2);
}

TEST(DataMsReader, RecordsPastTheEndAreReportedNotRead) {
    test::TempDir dir;
    TByteImage image = WriteDataMsFile(dir / "f", {Peaks({{41, 1}, {42, 2}}), Peaks({{43, 3}})});
    // Spectrum 1 claims more points than the file holds; spectrum 2 starts beyond the end.
    PutBE16(image.data() + 754 + 12, 60000);
    // The image is 754 + 26 + 22 + 24 = 826 bytes. Word 413 is byte 824, where an 18-byte record
    // head cannot fit.
    SetSpectrumAddress(image, 1, uint32_t(image.size() / 2));
    Reports reports;
    TDataMs reader("f", image, reports.Fn());
    TMassRespArray out;
    // 60000 points at four bytes each run far past the file, so the count is rejected before any
    // point is read.
    EXPECT_FALSE(reader.ReadSpectrum(0, out));
    EXPECT_FALSE(reader.ReadSpectrum(1, out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(reports.Messages,
              (std::vector<std::string>{"Error reading spectrum 1", "Error reading spectrum 2"}));
    // Neither read succeeded, so no spectrum ever became current.
    EXPECT_EQ(reader.SpectrumIndex(), -1);
}
