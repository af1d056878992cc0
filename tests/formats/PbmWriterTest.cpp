/*
 * Writes libraries with TPbmWriter and checks the exact bytes of ROOT, HEADER, HEADER.IND,
 * CONDENSE and CONDENSE.IND, and which values the writer refuses. Constructing a writer with a
 * path and an entry count writes ROOT. Each later phase runs its Open call, one write per entry
 * and then its Close call, and only the files of phases that ran exist. Condensed records go
 * either in strict record order through WriteCondense or in any order through PlaceCondense, and
 * the two cannot be mixed in one phase. The last tests hand WritePbmLibrary's output to TPbmLib to
 * show that both sides agree.
 */
#include "formats/PbmWriter.h"
#include "formats/PbmFixture.h"
#include "formats/PbmLib.h"
#include "platform/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace pw;
using namespace pw::test;

namespace {

// A condenseIndex of 0 means record k, so condensed records line up with header entries unless a
// test asks otherwise.
TCompound Entry(int k, int condenseIndex = 0) {
    TCompound c;
    c.SetName("Entry " + std::to_string(k));
    c.SetHeaderIndex(k);
    c.SetCondenseIndex(condenseIndex ? condenseIndex : k);
    c.SetHighFlagMass(50);
    return c;
}

// Writes the header records of `entries` (HeaderIndex 1..n) and returns HEADER's bytes.
Bytes WriteHeaders(const std::string& path, const std::vector<TCompound>& entries) {
    // The count given to the constructor is the range that HeaderIndex must fall in, from 1 to the
    // count.
    TPbmWriter writer(path, static_cast<int32_t>(entries.size()));
    writer.HeaderOpen();
    for (const TCompound& c : entries)
        writer.WriteHeader(c);
    writer.HeaderClose();
    return ReadBytes(JoinPath(path, "HEADER"));
}

// Writes the condensed records of `entries` in order and returns CONDENSE's bytes.
Bytes WriteCondensed(const std::string& path, const std::vector<TCompound>& entries, int32_t count = 0) {
    // A nonzero count lets a test announce more records than it writes.
    TPbmWriter writer(path, count ? count : static_cast<int32_t>(entries.size()));
    writer.CondenseOpen();
    for (const TCompound& c : entries)
        writer.WriteCondense(c);
    writer.CondenseClose();
    return ReadBytes(JoinPath(path, "CONDENSE"));
}

// Slots count from 1, so slot m is the big-endian word at byte 4 * (m - 1).
uint32_t Slot(const Bytes& condenseInd, int m) {
    return GetBE32(condenseInd.data() + 4 * (m - 1));
}

} // namespace

TEST(PbmWriter, TwoShortEntriesGiveFixedLengthRecordsAndTheirSlots) {
    TempDir dir;
    const std::string path = dir / "OUT.L";
    const Bytes header = WriteHeaders(path, {Entry(1), Entry(2)});
    // Every record is a fixed 825 bytes after the 4-byte start of the file, however short its
    // texts are.
    EXPECT_EQ(header.size(), 4u + 2 * 825);
    EXPECT_EQ(Bytes(header.begin(), header.begin() + 4), (Bytes{0x02, '2', '1', '*'}));
    EXPECT_EQ(GetBE16(header.data() + 4), 825);
    // Three text fields of 255 bytes, each after its length word.
    EXPECT_EQ(GetBE16(header.data() + 4 + 54), 255);
    EXPECT_EQ(GetBE16(header.data() + 4 + 56 + 255), 255);
    // The offsets are: name length 54, name 56, formula length 311, formula 313, info length 568,
    // info 570, and the record ends at 825.
    EXPECT_EQ(GetBE16(header.data() + 4 + 58 + 510), 255);
    const Bytes index = ReadBytes(JoinPath(path, "HEADER.IND"));
    // The count is 2, then come slots 5 and 830. These are 1-based positions, and 830 = 5 + 825.
    EXPECT_EQ(index, (Bytes{0x02, '2', '2', '*', 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 3, 62}));
    // Only the files of the phases that ran exist, next to ROOT.
    EXPECT_FALSE(std::filesystem::exists(JoinPath(path, "CONDENSE")));
    EXPECT_FALSE(std::filesystem::exists(JoinPath(path, "FULL.D")));
}

TEST(PbmWriter, RootFileBytes) {
    TempDir dir;
    const std::string path = dir / "deeper/OUT.L"; // missing parents are created
    TPbmWriter writer(path, 0);
    const Bytes root = ReadBytes(JoinPath(path, "ROOT"));
    // The constructor alone writes ROOT, 1660 bytes, even for a count of zero.
    ASSERT_EQ(root.size(), 1660u);
    Bytes expected(1660, 0);
    expected[0] = 0x02;
    expected[1] = '2';
    expected[2] = '0';
    expected[90] = 0x01;
    std::fill(expected.begin() + 1332, expected.begin() + 1410, '0');
    std::copy_n("2010", 4, expected.begin() + 1410);
    EXPECT_EQ(root, expected);
}

TEST(PbmWriter, HeaderFieldsAndRounding) {
    TempDir dir;
    TCompound c = Entry(1, 7);
    c.SetCasNumber("7732-18-5");
    c.SetMolWeight(78.114f);
    c.SetBoilingPoint(0.25f);  // 2.5 tenths: halves go to even
    c.SetMeltingPoint(-0.75f); // -7.5 tenths
    c.SetRetentionIndex(3.5);
    c.SetRetentionTime(1);
    c.SetUserIndex(2.5);
    c.SetOff(true);
    c.SetCompany("ABCDEFGHIJKLMNO");
    c.SetName(std::string(300, 'N'));
    c.SetFormula("C6H6");
    c.SetMiscInfo("info");
    const Bytes h = WriteHeaders(dir / "OUT.L", {c});
    const uint8_t* r = h.data() + 4;
    EXPECT_EQ(GetBE32(r + 2), 7732185u);
    EXPECT_EQ(GetBE32(r + 6), 78114u);
    // -7.5 tenths rounds to -8 and 2.5 tenths to 2, each the even neighbour.
    EXPECT_EQ(static_cast<int16_t>(GetBE16(r + 10)), -8);
    EXPECT_EQ(static_cast<int16_t>(GetBE16(r + 12)), 2);
    EXPECT_EQ(GetBE32(r + 14), 0u);
    // This word is the condensed record number 7 from Entry(1, 7).
    EXPECT_EQ(GetBE32(r + 18), 7u);
    EXPECT_EQ(GetBE32(r + 22), 0u);
    // A retention index of 3.5 rounds to the even 4. Retention time 1 is stored as 60000, Off as 1
    // and user index 2.5 as 2500.
    EXPECT_EQ(GetBE32(r + 26), 4u);
    EXPECT_EQ(GetBE32(r + 30), 60000u);
    EXPECT_EQ(GetBE32(r + 34), 1u);
    EXPECT_EQ(GetBE32(r + 38), 2500u);
    // The company is cut to 12 bytes with no terminator, and the 300-letter name to 255 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 42), 12), "ABCDEFGHIJKL");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 56), 255), std::string(255, 'N'));
    EXPECT_EQ(r[56 + 255 + 2], 'C');
    // The formula field is padded with zero bytes after its four letters.
    EXPECT_EQ(r[56 + 255 + 2 + 4], 0);
}

TEST(PbmWriter, CasTexts) {
    // Spaces around parts are skipped, and an empty first part is allowed, so "-12-3" gives 123,
    // the same text that FormatCas makes for 123. Empty text, letters and trailing characters all
    // give 0.
    const std::pair<const char*, uint32_t> cases[] = {{"7732-18-5", 7732185},   {"", 0},      {"abc", 0},
                                                      {" 71 - 43 - 2 ", 71432}, {"12-3x", 0}, {"-12-3", 123}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(CasTextToNumber(text), number) << text;
}

TEST(PbmWriter, CondensedRecordBytes) {
    TempDir dir;
    std::vector<TCompound> entries;
    for (int k = 1; k <= 7; ++k)
        entries.push_back(Entry(k));
    TCompound& c = entries[6];
    c.SetOff(true);
    c.SetSK2MI(0x8025);
    c.SetLowMass(40.5f); // rounds to even
    c.SetKVMax(0xABCD);
    c.Condensed = {{41, 9999, 7}, {42, 1000, 1}, {43, 1, 0},    {44, 0, 0},
                   {45, 0.5f, 0}, {46, -3, 0},   {47, 20000, 0}};
    const Bytes all = WriteCondensed(dir / "OUT.L", entries);
    ASSERT_EQ(all.size(), 7u * 116);
    const uint8_t* r = all.data() + 6 * 116;
    // Entry 7 is off, so its leading word is the negative record number, -7.
    EXPECT_EQ(Bytes(r, r + 4), (Bytes{0xFF, 0xFF, 0xFF, 0xF9}));
    // The top bit of SK2MI 0x8025 is dropped, and a LowMass of 40.5 rounds to the even 40.
    EXPECT_EQ(GetBE16(r + 4), 0x0025);
    EXPECT_EQ(GetBE16(r + 6), 40);
    EXPECT_EQ(GetBE16(r + 8), 0xABCD);
    // The size word 0x87 is the peak count 7 with bit 0x80 set. The 30-peak test below also has
    // this bit set for an entry that is not off.
    EXPECT_EQ(GetBE16(r + 10), 0x87);
    // Each peak word holds (flag << 11) | mass.
    EXPECT_EQ(GetBE16(r + 12), (7 << 11) | 41);
    EXPECT_EQ(GetBE16(r + 14), (1 << 11) | 42);
    // Responses map to codes as follows. 9999 gives 9210, 1000 gives 6908, and 20000 gives the
    // same 9210 as 9999. 1, 0, 0.5 and -3 all give 0.
    const uint16_t codes[] = {9210, 6908, 0, 0, 0, 0, 9210};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetBE16(r + 64 + 2 * i), codes[i]) << i;
    // Unused slots 7 to 25 are zero in both the mass words, from byte 12, and the codes, from byte
    // 64.
    for (int i = 7; i < 26; ++i) {
        EXPECT_EQ(GetBE16(r + 12 + 2 * i), 0);
        EXPECT_EQ(GetBE16(r + 64 + 2 * i), 0);
    }
    EXPECT_EQ(GetBE32(all.data()), 1u); // an included entry keeps its positive number
}

TEST(PbmWriter, MoreThan26CondensedPeaksWriteTheFirst26) {
    TempDir dir;
    TCompound c = Entry(1);
    for (int i = 0; i < 30; ++i)
        c.Condensed.push_back({static_cast<float>(50 + i), 100, 0});
    const Bytes all = WriteCondensed(dir / "OUT.L", {c});
    // Only the first 26 peaks are written. The count is 26 with bit 0x80, and the last mass word
    // is 50 + 25 = 75.
    EXPECT_EQ(GetBE16(all.data() + 10), 26 | 0x80);
    EXPECT_EQ(GetBE16(all.data() + 12 + 2 * 25), 75);
}

TEST(PbmWriter, CondenseIndSlots) {
    TempDir dir;
    const std::string path = dir / "OUT.L";
    std::vector<TCompound> entries = {Entry(1), Entry(2), Entry(3)};
    entries[0].SetHighFlagMass(40);
    entries[1].SetHighFlagMass(40);
    entries[2].SetHighFlagMass(60);
    WriteCondensed(path, entries);
    const Bytes index = ReadBytes(JoinPath(path, "CONDENSE.IND"));
    // The index is 1003 slots of 4 bytes each.
    ASSERT_EQ(index.size(), 4012u);
    for (int m = 1; m <= 1003; ++m) {
        // Slot 40 names record 1, the first of the two entries at mass 40. Slot 1002 holds the
        // count plus one. Every other slot stays 0.
        const uint32_t expected = m == 40 ? 1 : m == 60 ? 3 : m == 1002 ? 4 : 0;
        EXPECT_EQ(Slot(index, m), expected) << m;
    }
}

TEST(PbmWriter, HighFlagMassBucketsAreClamped) {
    TempDir dir;
    const std::string path = dir / "OUT.L";
    std::vector<TCompound> entries = {Entry(1), Entry(2), Entry(3)};
    entries[0].SetHighFlagMass(0);
    entries[1].SetHighFlagMass(500.5f); // halves to even: 500
    entries[2].SetHighFlagMass(2000);
    WriteCondensed(path, entries);
    const Bytes index = ReadBytes(JoinPath(path, "CONDENSE.IND"));
    // A mass below 1 goes to slot 1, and a mass above the top goes to slot 1003.
    EXPECT_EQ(Slot(index, 1), 1u);
    EXPECT_EQ(Slot(index, 500), 2u);
    EXPECT_EQ(Slot(index, 1003), 3u);
}

TEST(PbmWriter, CondensedRecordsMustComeInOrder) {
    TempDir dir;
    TPbmWriter writer(dir / "OUT.L", 3);
    writer.CondenseOpen();
    writer.WriteCondense(Entry(1, 1));
    // A refused WriteCondense does not move the writer on, so record 2 is still accepted next.
    EXPECT_THROW(writer.WriteCondense(Entry(2, 3)), PwError);
    writer.WriteCondense(Entry(2, 2));
    writer.WriteCondense(Entry(3, 3));
    EXPECT_THROW(writer.WriteCondense(Entry(4, 4)), PwError); // more than announced
}

TEST(PbmWriter, PlacedCondensedRecordsMatchRecordsWrittenInOrder) {
    TempDir dir;
    std::vector<TCompound> entries;
    for (int k = 1; k <= 6; ++k) {
        entries.push_back(Entry(k, 7 - k)); // record numbers 6..1
        // Records 6, 5 and 4 get mass 50, and records 3, 2 and 1 get 120.4, which is slot 120.
        entries.back().SetHighFlagMass(k <= 3 ? 50.0f : 120.4f);
        entries.back().Condensed = {{static_cast<float>(40 + k), 100.0f * static_cast<float>(k), 0}};
    }
    {
        // The writer lives only inside this block, so it is gone before its files are compared.
        TPbmWriter writer(dir / "PLACED.L", 6);
        writer.CondenseOpen();
        for (const TCompound& c : entries)
            writer.PlaceCondense(c);
        writer.CondenseClose();
    }
    // Reversing the list gives record numbers 1 to 6 in order, the only order WriteCondense
    // accepts.
    std::vector<TCompound> inOrder(entries.rbegin(), entries.rend());
    WriteCondensed(dir / "ORDERED.L", inOrder);
    for (const char* file : {"CONDENSE", "CONDENSE.IND"})
        EXPECT_EQ(ReadBytes(dir / ("PLACED.L/" + std::string(file))),
                  ReadBytes(dir / ("ORDERED.L/" + std::string(file))))
            << file;
    // Slot 50 names record 4, the lowest of the three entries with that mass.
    EXPECT_EQ(Slot(ReadBytes(dir / "PLACED.L/CONDENSE.IND"), 50), 4u);
}

TEST(PbmWriter, PlacedCondensedRecordsMustEachComeOnce) {
    TempDir dir;
    TPbmWriter writer(dir / "OUT.L", 3);
    writer.CondenseOpen();
    writer.PlaceCondense(Entry(1, 2));
    // Placing a record number twice is refused, and so is number 4 when only 3 were announced.
    EXPECT_THROW(writer.PlaceCondense(Entry(2, 2)), PwError);
    EXPECT_THROW(writer.PlaceCondense(Entry(2, 4)), PwError);
    EXPECT_THROW(writer.WriteCondense(Entry(2, 1)), PwError) << "no mixing with records in order";
    writer.PlaceCondense(Entry(2, 3));
    EXPECT_THROW(writer.CondenseClose(), PwError) << "record 1 is missing";
}

TEST(PbmWriter, HeaderIndexOutsideTheLibraryIsRefused) {
    TempDir dir;
    TPbmWriter writer(dir / "OUT.L", 2);
    writer.HeaderOpen();
    EXPECT_THROW(writer.WriteHeader(Entry(3)), PwError);
    // An index of 0 is refused just like one above the count. A negative count is refused when the
    // writer is built.
    EXPECT_THROW(writer.WriteHeader(Entry(0)), PwError);
    EXPECT_THROW(TPbmWriter(dir / "NEG.L", -1), PwError);
}

// Values a field cannot hold are refused with a message naming entry, field and value.
struct Unwritable {
    // Used as the suffix of the generated test name.
    const char* Name;
    // Puts one value that cannot be stored into an otherwise writable entry.
    void (*Spoil)(TCompound&);
    // Must appear somewhere in the error text.
    const char* Message;
};

class PbmWriterRefuses : public ::testing::TestWithParam<Unwritable> {};

TEST_P(PbmWriterRefuses, WithAMessageNamingEntryAndField) {
    TempDir dir;
    TCompound c = Entry(1);
    // The name byte 0xE9 is expected back as the two bytes 0xC3 0xA9 in the message prefix.
    c.SetName("Benzol\xE9");
    GetParam().Spoil(c);
    TPbmWriter writer(dir / "OUT.L", 1);
    writer.HeaderOpen();
    writer.CondenseOpen();
    // Both the static check and a real write must refuse. The second lambda tries the header first
    // and then the condensed record, so a field stored in only one of them is still caught.
    for (auto attempt : {+[](TPbmWriter&, const TCompound&x) { TPbmWriter::CheckWritable(x); },
                         +[](TPbmWriter&w, const TCompound&x) {
                             w.WriteHeader(x);
                             w.WriteCondense(x);
                         }}) {
        try {
            attempt(writer, c);
            FAIL() << "written";
        } catch (const PwError& e) {
            // rfind starting at position 0 tests that the message begins with this prefix.
            EXPECT_EQ(std::string(e.what()).rfind("Cannot write entry 1 (Benzol\xC3\xA9): ", 0), 0u)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(GetParam().Message), std::string::npos) << e.what();
        }
    }
}

// The ranges follow the stored forms: tenths in 16 bits give -3276.8 to 3276.7, and masses in 11
// bits give 0 to 2047.
INSTANTIATE_TEST_SUITE_P(
    Fields, PbmWriterRefuses,
    ::testing::Values(
        Unwritable{"BoilingPoint", [](TCompound& c) { c.SetBoilingPoint(3276.8f); },
                   "the boiling point 3276.8 cannot be stored (-3276.8 to 3276.7)"},
        Unwritable{"MeltingPoint", [](TCompound& c) { c.SetMeltingPoint(-4000); }, "the melting point -4000"},
        Unwritable{"NegativeMolWeight", [](TCompound& c) { c.SetMolWeight(-1); }, "the molecular weight -1"},
        Unwritable{"NanMolWeight",
                   [](TCompound& c) { c.SetMolWeight(std::numeric_limits<float>::quiet_NaN()); },
                   "the molecular weight nan"},
        Unwritable{"HugeRetentionIndex", [](TCompound& c) { c.SetRetentionIndex(5e9); },
                   "the retention index"},
        Unwritable{"NegativeRetentionTime", [](TCompound& c) { c.SetRetentionTime(-0.5); },
                   "the retention time -0.5"},
        Unwritable{"NegativeUserIndex", [](TCompound& c) { c.SetUserIndex(-2); }, "the user index -2"},
        Unwritable{"CondensedMass",
                   [](TCompound& c) {
                       c.Condensed = {{2048, 10, 0}};
                   },
                   "the condensed peak mass 2048 cannot be stored (0 to 2047)"},
        Unwritable{"LowMass", [](TCompound& c) { c.SetLowMass(-1); }, "the low mass -1"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PbmWriter, EdgeValuesThatFitAreWritten) {
    TempDir dir;
    TCompound c = Entry(1);
    // Each bound that can be reached exactly is accepted, at both ends.
    c.SetBoilingPoint(3276.7f);
    c.SetMeltingPoint(-3276.8f);
    c.Condensed = {{2047, 9999, 7}, {0, 1, 0}};
    EXPECT_NO_THROW(TPbmWriter::CheckWritable(c));
}

TEST(PbmWriter, WrittenLibraryReadsBackThroughTheReader) {
    TempDir dir;
    const std::string path = dir / "OUT.L";
    std::vector<TCompound> entries = {Entry(1, 2), Entry(2, 1)};
    entries[0].Full = {{50, 100, 0}, {51.05f, 20000, 0}};
    entries[1].SetHighFlagMass(20);
    entries[0].SetHighFlagMass(30);
    // Entry 1 holds condensed record 2 with high flag mass 30, and entry 2 holds record 1 with 20.
    // So slot 20 names record 1 and slot 30 names record 2.
    WritePbmLibrary(path, {&entries[0], &entries[1]});
    TPbmLib lib(false, path);
    ASSERT_EQ(lib.ExpectedCount, 2u);
    const auto first = lib.ReadPbmSpectrum(1);
    // The lookup goes by condensed record number. For record 2 the scan passes slot 20, which
    // holds 1, and slot 30, which holds 2, and reports 30. For record 1 it stops at slot 30 and
    // reports 20.
    EXPECT_EQ(lib.FindCondenseIndHighFlagMass(), 30);
    ASSERT_EQ(first->Full.size(), 2u);
    EXPECT_EQ(+first->Full[1].Mass, 51.05f);
    EXPECT_EQ(+first->Full[1].Resp, 20000.0f);
    EXPECT_EQ(first->CondenseIndex(), 2u);
    lib.ReadPbmSpectrum(2);
    EXPECT_EQ(lib.FindCondenseIndHighFlagMass(), 20);
}

TEST(PbmWriter, WholeLibraryNeedsConsistentNumbers) {
    TempDir dir;
    std::vector<TCompound> twice = {Entry(1, 1), Entry(2, 1)};
    // Two entries that share condensed record 1 are refused.
    EXPECT_THROW(WritePbmLibrary(dir / "A.L", {&twice[0], &twice[1]}), PwError);
    std::vector<TCompound> misplaced = {Entry(2, 1), Entry(1, 2)};
    // Refused because the first entry in the list carries HeaderIndex 2.
    EXPECT_THROW(WritePbmLibrary(dir / "B.L", {&misplaced[0], &misplaced[1]}), PwError);
}
