/*
 * Builds small libraries on disk with the fixture, sometimes altered or damaged, and checks what
 * TPbmLib reads back from them. Each test makes a TempDir, writes the files through Built or
 * LibraryFiles::Write, constructs TPbmLib with a header-only flag and the library directory, then
 * calls ReadPbmSpectrum with 1-based entry numbers. The tests read FindCondenseIndHighFlagMass and
 * ProcessRequired only after a ReadPbmSpectrum call, because their values follow the entry read
 * last. All damage cases share one parameterized test, which expects a FileError that names the
 * damaged file and the problem.
 */
#include "formats/PbmLib.h"
#include "formats/PbmFixture.h"
#include "platform/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pw;
using namespace pw::test;

// Raw integers are scaled on reading. 78114 reads as 78.114 and 1500 as 1.5, both in thousandths.
// 55 reads as 5.5 and -3000 as -300, both in tenths. A retention time of 60000 reads as 1, and an
// Off value of 2 reads as true.
TEST(PbmLib, DecodesEveryHeaderField) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(1);
    HeaderFields f;
    f.Cas = 7732185;
    f.MolWeight = 78114;
    f.MeltingPoint = 55;
    f.BoilingPoint = -3000;
    f.CondenseIndex = 1;
    f.RetentionIndex = 1234;
    f.RetentionTime = 60000;
    f.Off = 2;
    f.UserIndex = 1500;
    f.Company = "ABCDEFGHIJKL"; // all 12 bytes used: no zero byte ends it
    f.Name = "BENZENE";         // followed by 248 zero bytes
    f.Formula = "C6H6";
    f.FormulaLength = 10;
    // The info text ends at its first zero byte even though InfoLength covers all five bytes, so
    // only "ab" comes back.
    f.Info = std::string("ab\0cd", 5);
    f.InfoLength = 5;
    files.Records[0] = HeaderRecord(f);
    TPbmLib lib(false, Built(dir, files));
    ASSERT_EQ(lib.ExpectedCount, 1u);
    const auto e = lib.ReadPbmSpectrum(1);
    EXPECT_EQ(e->Name(), "BENZENE");
    EXPECT_EQ(e->Formula(), "C6H6");
    EXPECT_EQ(e->MiscInfo(), "ab");
    EXPECT_EQ(e->Company(), "ABCDEFGHIJKL");
    // The CAS text is split from the right: the last digit 5, the two digits before it 18, and the
    // rest 7732.
    EXPECT_EQ(e->Cas(), "7732-18-5");
    EXPECT_EQ(e->CasNumber(), 7732185u);
    EXPECT_DOUBLE_EQ(e->MolWeight(), 78.114);
    EXPECT_DOUBLE_EQ(e->MeltingPoint(), 5.5);
    EXPECT_DOUBLE_EQ(e->BoilingPoint(), -300);
    EXPECT_DOUBLE_EQ(e->RetentionIndex(), 1234);
    EXPECT_DOUBLE_EQ(e->RetentionTime(), 1);
    EXPECT_DOUBLE_EQ(e->UserIndex(), 1.5);
    EXPECT_TRUE(e->Off());
    EXPECT_EQ(e->HeaderIndex(), 1u);
    EXPECT_EQ(e->CondenseIndex(), 1u);
    // The name length word gives the whole field width, 7 letters plus 248 zero bytes, not the
    // length of the text.
    EXPECT_EQ(e->GetNameLength(), 255);
    // Entry 1's record starts at byte offset 4, just past the four bytes at the start of HEADER.
    EXPECT_EQ(e->HeaderPosition(), 4u);
}

TEST(PbmLib, SpecialRawRetentionTimesMeanNone) {
    // Either of these raw bit patterns reads as no retention time, 0.0, instead of being scaled
    // like 60000 was above.
    for (uint32_t raw : {0xBFF71644u, 0x4416F7BFu}) {
        TempDir dir;
        LibraryFiles files = SimpleLibrary(1);
        HeaderFields f;
        f.RetentionTime = raw;
        files.Records[0] = HeaderRecord(f);
        TPbmLib lib(false, Built(dir, files));
        EXPECT_EQ(lib.ReadPbmSpectrum(1)->RetentionTime(), 0.0) << raw;
    }
}

TEST(PbmLib, CasFormatting) {
    // A number below 1000 leaves the leading part empty, so the text starts with a hyphen. A value
    // of 0 gives an empty text.
    EXPECT_EQ(FormatCas(123), "-12-3");
    EXPECT_EQ(FormatCas(0), "");
    EXPECT_EQ(FormatCas(7732185), "7732-18-5");
    // The largest unsigned 32-bit value still formats, with a seven-digit leading part.
    EXPECT_EQ(FormatCas(4294967295u), "4294967-29-5");
}

TEST(PbmLib, DecodesCondensedRecords) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(3);
    // Mass 2047 with flag 7 and the two unused top bits set; codes of 9999, 1000 and 0.
    files.Condensed[0] =
        CondenseRecord(-1, 0x8023, 51, 0x1234, 0x0083, {{0xFFFF, 9210}, {(3 << 11) | 100, 6908}, {77, 0}});
    // A record awaiting processing: low byte 255 claims 31 peaks; 26 fit, all held here.
    std::vector<CondensePeak> many;
    for (uint16_t i = 0; i < 26; ++i)
        many.push_back({static_cast<uint16_t>(50 + i), 1000});
    // Entry 2's record gets 26 peaks, the most a record has slots for, so every slot is filled.
    files.Condensed[1] = CondenseRecord(2, 5, 50, 0, 0x00FF, many);
    // One awaiting processing with empty slots holds no peaks.
    files.Condensed[2] = CondenseRecord(3, 0, 0, 0, 0x00FF, {});
    TPbmLib lib(false, Built(dir, files));
    const auto a = lib.ReadPbmSpectrum(1);
    ASSERT_EQ(a->Condense.size(), 3u);
    // Each peak word keeps the mass in its low 11 bits and the flag in the three bits above them.
    // So 0xFFFF gives mass 2047 and flag 7, and the two top bits are ignored. Codes 9210 and 6908
    // read as responses 9999 and 1000.
    EXPECT_EQ(+a->Condense[0].Mass, 2047.0f);
    EXPECT_EQ(a->Condense[0].Flag, 7);
    EXPECT_EQ(+a->Condense[0].Resp, 9999.0f);
    EXPECT_EQ(+a->Condense[1].Mass, 100.0f);
    EXPECT_EQ(a->Condense[1].Flag, 3);
    EXPECT_EQ(+a->Condense[1].Resp, 1000.0f);
    EXPECT_EQ(+a->Condense[2].Resp, 0.0f);
    // SK2MI is returned raw with its top bit, while the test expects MolecularIonIndex to come out
    // as 3 from the same record.
    EXPECT_EQ(a->SK2MI(), 0x8023);
    EXPECT_EQ(a->MolecularIonIndex(), 3);
    EXPECT_EQ(a->LowMass(), 51.0f);
    EXPECT_EQ(a->KVMax(), 0x1234);
    EXPECT_EQ(a->CondSize(), 0x0083);
    // RawCondense keeps the whole 116-byte record exactly as it is stored.
    EXPECT_EQ(std::memcmp(&a->RawCondense, files.Condensed[0].data(), 116), 0);
    // ProcessRequired is still false after entry 1, whose size word is 0x0083. It turns true only
    // once a record whose size word has the low byte 255 has been read.
    EXPECT_FALSE(lib.ProcessRequired);
    const auto b = lib.ReadPbmSpectrum(2);
    // The 31 peaks claimed by the size word are cut to the 26 slots that a record holds.
    EXPECT_EQ(b->Condense.size(), 26u);
    EXPECT_TRUE(lib.ProcessRequired);
    EXPECT_TRUE(lib.ReadPbmSpectrum(3)->Condense.empty());
}

TEST(PbmLib, FullSpectrumKeepsItsOrderAndRounding) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(1);
    files.Spectra[0] = {{100.05f, 20000, 0}, {41, 512, 0}, {50, 1, 0}}; // not ascending: order is kept
    TPbmLib lib(false, Built(dir, files));
    const auto e = lib.ReadPbmSpectrum(1);
    ASSERT_EQ(e->Full.size(), 3u);
    // Masses keep their fraction. 100.05 is not rounded to a whole mass, and a response of 20000
    // is kept as it is.
    EXPECT_EQ(+e->Full[0].Mass, 100.05f);
    EXPECT_EQ(+e->Full[0].Resp, 20000.0f);
    EXPECT_EQ(+e->Full[1].Mass, 41.0f);
    EXPECT_EQ(+e->Full[2].Mass, 50.0f);
    EXPECT_EQ(e->Full[2].Flag, 0);
}

TEST(PbmLib, HighFlagMassFromCondenseInd) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(10);
    // Every slot is zeroed so that only the three set below take part. Index 39 is slot 40 because
    // slots are numbered from 1.
    std::fill(files.CondenseInd.begin(), files.CondenseInd.end(), 0);
    files.CondenseInd[39] = 1;
    files.CondenseInd[59] = 5;
    files.CondenseInd[1001] = 11;
    TPbmLib lib(false, Built(dir, files));
    for (int k = 1; k <= 10; ++k) {
        lib.ReadPbmSpectrum(k);
        // Slot 40 holds 1 and slot 60 holds 5. Entries 1 to 4 stop at slot 60 and report 40.
        // Entries 5 to 10 pass it and report 60. Slot 1002 holds 11, which is larger than every
        // entry, so it is never reported.
        EXPECT_EQ(lib.FindCondenseIndHighFlagMass(), k <= 4 ? 40 : 60) << k;
    }
}

TEST(PbmLib, HighFlagMassStopsAtFirstLargerSlotEvenWhenSlotsDoNotAscend) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(6);
    std::fill(files.CondenseInd.begin(), files.CondenseInd.end(), 0);
    files.CondenseInd[9] = 4;  // slot 10
    files.CondenseInd[19] = 2; // slot 20: smaller than the slot before it
    files.CondenseInd[29] = 6; // slot 30
    TPbmLib lib(false, Built(dir, files));
    // For entry 2 the scan stops at slot 10 because 4 > 2, and it reports 0 even though slot 20
    // holds 2. Entry 4 passes slots 10 and 20, stops at slot 30 because 6 > 4, and reports 20.
    const int expected[] = {0, 0, 0, 20, 20, 30};
    for (int k = 1; k <= 6; ++k) {
        lib.ReadPbmSpectrum(k);
        EXPECT_EQ(lib.FindCondenseIndHighFlagMass(), expected[k - 1]) << k;
    }
}

TEST(PbmLib, HeaderOnlyNeedsNeitherCondenseFile) {
    TempDir dir;
    const std::string path = Built(dir, SimpleLibrary(2));
    std::filesystem::remove(JoinPath(path, "CONDENSE"));
    std::filesystem::remove(JoinPath(path, "CONDENSE.IND"));
    // In header-only mode the constructor opens without either CONDENSE file. Full and Condense
    // stay empty, SK2MI and CondSize are 0, and the high flag mass is 0.
    TPbmLib lib(true, path);
    const auto e = lib.ReadPbmSpectrum(2);
    EXPECT_EQ(e->Name(), "Entry 2");
    EXPECT_TRUE(e->Full.empty());
    EXPECT_TRUE(e->Condense.empty());
    EXPECT_EQ(e->SK2MI(), 0);
    EXPECT_EQ(e->CondSize(), 0);
    EXPECT_EQ(lib.FindCondenseIndHighFlagMass(), 0);
}

TEST(PbmLib, MissingFullDIsReportedWithItsPath) {
    for (bool headerOnly : {false, true}) {
        TempDir dir;
        const std::string path = Built(dir, SimpleLibrary(1));
        // FULL.D is required in both modes. The message is "Missing file", a newline, then the
        // joined path.
        std::filesystem::remove(JoinPath(path, "FULL.D"));
        try {
            TPbmLib lib(headerOnly, path);
            FAIL() << "opened without FULL.D";
        } catch (const PwError& e) {
            EXPECT_EQ(std::string(e.what()), "Missing file\n" + JoinPath(path, "FULL.D"));
        }
    }
}

TEST(PbmLib, FindsFilesRegardlessOfLetterCase) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(2);
    // Every name differs from the upper-case form, yet each file is still found and entry 2's
    // header and spectrum read.
    files.HeaderName = "header";
    files.HeaderIndName = "Header.Ind";
    files.CondenseName = "condense";
    files.CondenseIndName = "condense.ind";
    files.FullName = "full.d";
    TPbmLib lib(false, Built(dir, files));
    EXPECT_EQ(lib.ReadPbmSpectrum(2)->Name(), "Entry 2");
    EXPECT_EQ(lib.ReadPbmSpectrum(2)->Full.size(), 1u);
}

TEST(PbmLib, UnreadableSpectrumIsReportedAndLeftEmpty) {
    TempDir dir;
    const std::string path = Built(dir, SimpleLibrary(3));
    // Point the directory entry of spectrum 2 past the end of FULL.D.
    Bytes full = ReadBytes(JoinPath(path, "FULL.D"));
    // Entry index 1 is spectrum 2, and its new address lies far past the end of FULL.D.
    SetSpectrumAddress(full, 1, 0x7FFFFFF0);
    WriteWholeFile(JoinPath(path, "FULL.D"), full.data(), full.size());
    std::vector<std::string> reports;
    // The third constructor argument receives each read error as text, and the read does not
    // throw.
    TPbmLib lib(false, path, [&](const std::string& m) { reports.push_back(m); });
    EXPECT_EQ(lib.ReadPbmSpectrum(1)->Full.size(), 1u);
    EXPECT_TRUE(lib.ReadPbmSpectrum(2)->Full.empty());
    EXPECT_EQ(lib.ReadPbmSpectrum(3)->Full.size(), 1u);
    // Exactly one report is made, for the bad spectrum only. The spectra before and after it still
    // read one peak each.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Error reading spectrum 2");
}

// Each damage gives a FileError naming the file, with a message that says what is wrong.
struct Damage {
    // Used as the suffix of the generated test name.
    const char* Name;
    // Damages the files after they are written, given the fixture's contents and the library
    // directory.
    void (*Apply)(LibraryFiles& files, const std::string& path);
    // Passed to the TPbmLib constructor as the header-only flag.
    bool HeaderOnly;
    // Joined to the library path, the result must equal FileError::Path.
    const char* File;
    // Must appear somewhere in the error text. An empty Problem matches any text.
    const char* Problem;
};

class PbmLibDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(PbmLibDamage, GivesAFileErrorNamingFileAndProblem) {
    const Damage& d = GetParam();
    TempDir dir;
    LibraryFiles files = SimpleLibrary(3);
    const std::string path = dir / "LIB.L";
    files.Write(path);
    d.Apply(files, path);
    try {
        TPbmLib lib(d.HeaderOnly, path);
        // Every entry is read, so damage that shows only while an entry is read, not on opening,
        // is reached too.
        for (int k = 1; k <= static_cast<int>(lib.ExpectedCount); ++k)
            lib.ReadPbmSpectrum(k);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Path(), JoinPath(path, d.File)) << e.what();
        EXPECT_NE(std::string(e.what()).find(d.Problem), std::string::npos) << e.what();
    }
}

namespace {

// Replaces a whole file in the library directory with the given bytes.
void Rewrite(const std::string& path, const char* name, const Bytes& bytes) {
    WriteWholeFile(JoinPath(path, name), bytes.data(), bytes.size());
}

// Cuts a file to the given size, or extends it with zero bytes.
void Truncate(const std::string& path, const char* name, size_t size) {
    std::filesystem::resize_file(JoinPath(path, name), size);
}

} // namespace

// The truncations work as follows. 6 bytes of HEADER.IND cut into the count word. 16 bytes leave
// only two slots for a count of three. 200 bytes of CONDENSE hold just one 116-byte record, so
// entry 2's record 2 is missing. 4008 bytes of CONDENSE.IND are short of the 4012 a full index
// takes.
INSTANTIATE_TEST_SUITE_P(
    Files, PbmLibDamage,
    ::testing::Values(
        Damage{"ShortHeaderInd", [](LibraryFiles&, const std::string& p) { Truncate(p, "HEADER.IND", 6); },
               true, "HEADER.IND", "too short"},
        Damage{"AbsurdCount",
               [](LibraryFiles& f, const std::string& p) {
                   Bytes b = f.HeaderInd();
                   // A count of 0xFFFFFFF0 is far more than the three slots that fit after the
                   // 8-byte start of the 20-byte file.
                   PutBE32(b.data() + 4, 0xFFFFFFF0);
                   Rewrite(p, "HEADER.IND", b);
               },
               true, "HEADER.IND", "holds only 3 slots"},
        Damage{"CountPastSlots", [](LibraryFiles&, const std::string& p) { Truncate(p, "HEADER.IND", 16); },
               true, "HEADER.IND", "names 3 entries"},
        Damage{"SlotPastHeader",
               [](LibraryFiles& f, const std::string& p) {
                   // Slots are 1-based byte positions, so 5 means offset 4. 1000000 points far
                   // past the end of HEADER.
                   f.Slots = {5, 1000000, 5};
                   Rewrite(p, "HEADER.IND", f.HeaderInd());
               },
               true, "HEADER", "entry 2: its header record position 1000000 lies past the end"},
        Damage{"SlotZero",
               [](LibraryFiles& f, const std::string& p) {
                   // Slot 0 names no byte, because slots count from 1, and the error names entry
                   // 1.
                   f.Slots = {0, 5, 5};
                   Rewrite(p, "HEADER.IND", f.HeaderInd());
               },
               true, "HEADER", "entry 1"},
        Damage{"RecordLengthPastEnd",
               [](LibraryFiles& f, const std::string& p) {
                   Bytes h = f.Header();
                   // The file size minus the last record's size is where record 3 starts. Its
                   // length word becomes 60000, which reaches past the end of the file.
                   PutBE16(h.data() + h.size() - f.Records[2].size(), 60000);
                   Rewrite(p, "HEADER", h);
               },
               true, "HEADER", "60000 bytes long but the file ends"},
        Damage{"NameLengthPastRecord",
               [](LibraryFiles& f, const std::string& p) {
                   Bytes h = f.Header();
                   // Record 1 starts at offset 4, and its name length word sits 54 bytes into the
                   // record.
                   PutBE16(h.data() + 4 + 54, 5000);
                   Rewrite(p, "HEADER", h);
               },
               true, "HEADER", "entry 1: the name field runs past the end"},
        Damage{"RecordTooShortForFields",
               [](LibraryFiles& f, const std::string& p) {
                   Bytes h = f.Header();
                   // A record length of 20 ends before the name length word at offset 54.
                   PutBE16(h.data() + 4, 20);
                   Rewrite(p, "HEADER", h);
               },
               true, "HEADER", "entry 1: the name length field"},
        Damage{"CondensedRecordPastEnd",
               [](LibraryFiles&, const std::string& p) { Truncate(p, "CONDENSE", 200); }, false, "CONDENSE",
               "entry 2 names condensed record 2 but the file holds 1"},
        Damage{"CondenseIndexZero",
               [](LibraryFiles& f, const std::string& p) {
                   HeaderFields h;
                   // Condensed record numbers start at 1, so 0 names no record in CONDENSE.
                   h.CondenseIndex = 0;
                   f.Records[0] = HeaderRecord(h);
                   Rewrite(p, "HEADER", f.Header());
                   f.Slots.clear();
                   Rewrite(p, "HEADER.IND", f.HeaderInd());
               },
               false, "CONDENSE", "entry 1 names condensed record 0"},
        Damage{"ShortCondenseInd",
               [](LibraryFiles&, const std::string& p) { Truncate(p, "CONDENSE.IND", 4008); }, false,
               "CONDENSE.IND", "too short"},
        Damage{"FullDWithoutHeader", [](LibraryFiles&, const std::string& p) { Truncate(p, "FULL.D", 100); },
               false, "FULL.D", ""},
        Damage{"MissingHeader",
               [](LibraryFiles&, const std::string& p) { std::filesystem::remove(JoinPath(p, "HEADER")); },
               true, "HEADER", "cannot open"}),
    [](const auto& info) { return std::string(info.param.Name); });
