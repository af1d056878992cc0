/*
 * Tests ConvertMspText and ConvertMspFile, which turn MSP text into an intermediate text of
 * "##LABEL=value" blocks, one block for each peak list. The converter hands its output to a
 * callback in pieces and returns the number of blocks. Blocks() parses that output back:
 * "##TITLE=" opens a block, other "##" lines are labels, and every other line is a pair with the
 * mass in the first six characters and the abundance from the eighth. The tests cover line ends,
 * the label table, the decimal separator, peak separators, hostile input, byte-order marks, file
 * errors and sample files.
 */
#include "exchange/MspReader.h"

#include "ExportFixtures.h"
#include "exchange/MspExport.h"
#include "platform/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using namespace pw;

namespace {

// Joins every piece handed to the callback into one string; when blocks is given, it also reports
// the returned block count.
std::string Convert(std::string_view msp, char sep = '.', int* blocks = nullptr) {
    std::string out;
    const int n = ConvertMspText(msp, sep, [&](std::string_view piece) { out.append(piece); });
    if (blocks) *blocks = n;
    return out;
}

struct TBlock {
    std::string Title;
    // Returns the rest of the first label line that starts with the prefix. A missing label gives
    // "<missing>", which then fails the comparison visibly.
    std::string Value(const std::string& label) const {
        for (const auto& line : Labels)
            if (line.rfind(label, 0) == 0) return line.substr(label.size());
        return "<missing>";
    }
    std::vector<std::string> Labels;
    std::vector<std::pair<double, double>> Pairs;
};

// Splits the intermediate text into blocks: label lines, then the pair lines.
std::vector<TBlock> Blocks(const std::string& text) {
    std::vector<TBlock> blocks;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find("\r\n", pos);
        // Every line must end with CR LF; a line without one stops the parse.
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        if (line.rfind("##TITLE=", 0) == 0) {
            blocks.push_back({line.substr(8), {}, {}});
            continue;
        }
        if (blocks.empty()) {
            ADD_FAILURE() << "text before the first block: " << line;
            continue;
        }
        if (line.rfind("##", 0) == 0) {
            blocks.back().Labels.push_back(line);
        } else {
            for (char& c : line)
                if (c == ',') c = '.';
            // Decimal commas become points first, so stod reads output of either separator. For "
            // 78.0        999", characters 0 to 5 give 78 and stod skips the blanks before 999.
            blocks.back().Pairs.emplace_back(std::stod(line.substr(0, 6)), std::stod(line.substr(7)));
        }
    }
    return blocks;
}

using TPairs = std::vector<std::pair<double, double>>;

} // namespace

// Labels with no value stay empty or zero. MW and the temperatures get one decimal after a blank,
// and RT gets three decimals. Pairs keep their order in the file.
TEST(MspReader, BenzeneEntry) {
    const std::string expected = "##TITLE=Benzene\r\n"
                                 "##JCAMPDX=Revision 4.10\r\n"
                                 "##DATA TYPE=MASS SPECTRUM\r\n"
                                 "##SAMPLE DESCRIPTION=\r\n"
                                 "##NAMES=\r\n"
                                 "##CAS NAME=Benzene\r\n"
                                 "##MOLFORM=\r\n"
                                 "##CAS REGISTRY NO=\r\n"
                                 "##MP= 0.0\r\n"
                                 "##BP= 0.0\r\n"
                                 "##MW= 78.0\r\n"
                                 "##$RETENTION INDEX=0.0\r\n"
                                 "##Library_RI= 0.0\r\n"
                                 "##Library_RT= 0.000\r\n"
                                 "##$CONDENSED SPECTRUM=NO\r\n"
                                 "##NPOINTS= 2\r\n"
                                 "##XYDATA=(XY..XY)\r\n"
                                 "  78.0        999\r\n"
                                 "  77.0        200\r\n";
    // All four forms of the same entry must give the same text: CR LF, LF and CR line ends, and no
    // closing empty line.
    EXPECT_EQ(Convert("Name: Benzene\r\nMW: 78\r\nNum Peaks: 2\r\n78 999; 77 200;\r\n\r\n"), expected);
    // The entry as the last lines of the file, without the empty line, and with other line ends.
    EXPECT_EQ(Convert("Name: Benzene\r\nMW: 78\r\nNum Peaks: 2\r\n78 999; 77 200;"), expected);
    EXPECT_EQ(Convert("Name: Benzene\nMW: 78\nNum Peaks: 2\n78 999; 77 200;\n"), expected);
    EXPECT_EQ(Convert("Name: Benzene\rMW: 78\rNum Peaks: 2\r78 999; 77 200;\r"), expected);
}

// A Name line starts a new entry even without an empty line before it. Labels match in any case. A
// list may use parentheses over several lines and holds more pairs than its count states. "end"
// after the empty line makes no block.
TEST(MspReader, EntriesAndPeakLists) {
    const auto blocks =
        Blocks(Convert("NAME: First\r\nBP: 80.1\r\nNUM PEAKS: 2\r\n41 999\r\n42 100\r\n"
                       "name: Second\r\nNum Peaks: 1\r\n(39 5) (51 100)\r\n( 52 7)\r\n\r\nend\r\n"));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].Title, "First");
    EXPECT_EQ(blocks[0].Pairs, (TPairs{{41, 999}, {42, 100}}));
    EXPECT_EQ(blocks[0].Value("##BP= "), "80.1");
    // An entry with no MW line gets 9999.0.
    EXPECT_EQ(blocks[0].Value("##MW= "), "9999.0");
    EXPECT_EQ(blocks[1].Title, "Second");
    EXPECT_EQ(blocks[1].Value("##BP= "), "0.0");    // reset by the NAME line
    EXPECT_EQ(blocks[1].Value("##NPOINTS= "), "1"); // the stated count, not the pairs found
    EXPECT_EQ(blocks[1].Pairs, (TPairs{{39, 5}, {51, 100}, {52, 7}}));
}

// Blanks around the name are trimmed, and "COMMENTS:" is ignored while "Comment:" fills the
// description. The CASNO value is the one written, and Source goes to NAMES. RI fills both index
// labels with one decimal, and RT is rounded to three (1.2345 gives 1.235). "RI VAR5 ALK:" leaves
// the index at 463, and the count "x" gives NPOINTS 0 while the pair is still read.
TEST(MspReader, LabelTable) {
    const auto blocks = Blocks(Convert("  name:   Ethanol  \r\n"
                                       "COMMENTS: not read\r\n"
                                       "Comment: read\r\n"
                                       "CAS: 1-1-1\r\n"
                                       "CASNO: 64-17-5\r\n"
                                       "Form: C2H6O\r\n"
                                       "Source: lab\r\n"
                                       "MW: 46\r\n"
                                       "MP: -114.1\r\n"
                                       "RI: 463\r\n"
                                       "RT: 1.2345\r\n"
                                       "RI VAR5 ALK: 999\r\n"
                                       "Num Peaks: x\r\n"
                                       "31 999\r\n"));
    ASSERT_EQ(blocks.size(), 1u);
    const TBlock& b = blocks[0];
    EXPECT_EQ(b.Title, "Ethanol");
    EXPECT_EQ(b.Value("##SAMPLE DESCRIPTION="), "read");
    EXPECT_EQ(b.Value("##CAS REGISTRY NO="), "64-17-5");
    EXPECT_EQ(b.Value("##MOLFORM="), "C2H6O");
    EXPECT_EQ(b.Value("##NAMES="), "lab");
    EXPECT_EQ(b.Value("##MW= "), "46.0");
    EXPECT_EQ(b.Value("##MP= "), "-114.1");
    EXPECT_EQ(b.Value("##$RETENTION INDEX="), "463.0");
    EXPECT_EQ(b.Value("##Library_RI= "), "463.0");
    EXPECT_EQ(b.Value("##Library_RT= "), "1.235");
    EXPECT_EQ(b.Value("##NPOINTS= "), "0");
}

// A count line that is the last line makes no block, whether or not a line end follows it. Text
// with no count line and empty text also give 0 blocks.
TEST(MspReader, LastLineIsNeverALabel) {
    int blocks = -1;
    EXPECT_EQ(Convert("Name: X\r\nNum Peaks: 2", '.', &blocks), "");
    EXPECT_EQ(blocks, 0);
    EXPECT_EQ(Convert("Name: X\r\nNum Peaks: 2\r\n", '.', &blocks), "");
    EXPECT_EQ(Convert("no peaks here\r\n\r\n", '.', &blocks), "");
    EXPECT_EQ(Convert("", '.', &blocks), "");
    EXPECT_EQ(blocks, 0);
}

// A second count line after the empty line opens another block that keeps the previous entry's
// name.
TEST(MspReader, SecondNumPeaksRepeatsTheEntry) {
    const auto blocks = Blocks(Convert("Name: A\nNum Peaks: 1\n1 2\n\nNum Peaks: 1\n3 4\n"));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].Title, "A");
    EXPECT_EQ(blocks[1].Pairs, (TPairs{{3, 4}}));
}

// With ',' as separator, "78.11" is no number, so MW keeps its default 9999,0, and 986,97 is
// written with one decimal as 987,0. The comma also splits pairs, so "41,5 99.5 7" reads as 41, 5,
// 99.5 and 7.
TEST(MspReader, LocaleDecimalComma) {
    const auto blocks = Blocks(Convert("Name: A\nMW: 78.11\nRI: 986,97\nNum Peaks: 2\n41,5 99.5 7;\n", ','));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].Value("##MW= "), "9999,0");
    EXPECT_EQ(blocks[0].Value("##Library_RI= "), "987,0");
    // "," separates; "99.5" is no number under this locale and reads as 0.
    EXPECT_EQ(blocks[0].Pairs, (TPairs{{41, 5}, {0, 7}}));
}

// Tabs, blanks in any mix, and colons separate the values, and a trailing tab adds no value.
TEST(MspReader, TabsAndColonsSeparatePeaks) {
    const auto tabs = Blocks(Convert("NAME: MS-DIAL\nNum Peaks: 3\n41\t999\n43\t120\t\n57 \t 30\n"));
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].Pairs, (TPairs{{41, 999}, {43, 120}, {57, 30}}));
    const auto colons = Blocks(Convert("NAME: Golm\nNum Peaks: 3\n70:10 76:35 77:1000\n"));
    ASSERT_EQ(colons.size(), 1u);
    EXPECT_EQ(colons[0].Pairs, (TPairs{{70, 10}, {76, 35}, {77, 1000}}));
}

TEST(MspReader, BlankRunsFoldSixTimes) {
    // 64 blanks fold into one; 65 leave two, that is one empty token, which reads as 0.
    const auto a = Blocks(Convert("Name: A\nNum Peaks: 2\n1" + std::string(64, ' ') + "2 3 4\n"));
    EXPECT_EQ(a[0].Pairs, (TPairs{{1, 2}, {3, 4}}));
    // Here the values are 1, empty, 2, 3 and 4, so the pairing shifts to (1,0) and (2,3).
    const auto b = Blocks(Convert("Name: A\nNum Peaks: 2\n1" + std::string(65, ' ') + "2 3 4\n"));
    EXPECT_EQ(b[0].Pairs, (TPairs{{1, 0}, {2, 3}})); // the odd last token is dropped
}

// The exporter divides abundances by ten and rounds: 50 gives 5, 10000 gives 1000 and 1150 gives
// 115. The reader takes them as written.
TEST(MspReader, ReadsWhatTheMspExportWrites) {
    TCompound c;
    c.SetName("Round trip");
    c.SetMolWeight(128.2f);
    for (int i = 0; i < 12; ++i)
        c.Norm.push_back({static_cast<float>(39 + i), i == 5 ? 10000.0f : 50.0f + 100 * i, 0});
    std::string msp;
    AppendMspEntry(msp, c, 1, {});
    const auto blocks = Blocks(Convert(msp));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].Title, "Round trip");
    EXPECT_EQ(blocks[0].Value("##NPOINTS= "), "12");
    ASSERT_EQ(blocks[0].Pairs.size(), 12u);
    EXPECT_EQ(blocks[0].Pairs[0], (std::pair<double, double>{39, 5}));
    EXPECT_EQ(blocks[0].Pairs[5], (std::pair<double, double>{44, 1000}));
    EXPECT_EQ(blocks[0].Pairs[11], (std::pair<double, double>{50, 115}));
}

// Random bytes pass through alone and behind a valid header. A megabyte-long name and peak line
// come through whole. In the megabyte of blanks, 1, 16383 empty tokens and 2 make 16385 values, so
// they pair into 8192 and the last is dropped.
TEST(MspReader, HostileInputNeverBreaks) {
    std::string garbage;
    uint32_t x = 12345;
    for (int i = 0; i < 300000; ++i) {
        x = x * 1103515245 + 12345;
        garbage += static_cast<char>(x >> 16);
    }
    Convert(garbage);
    Convert("Name: G\r\nNum Peaks: 5\r\n" + garbage);
    // A megabyte-long peak line and a megabyte-long name.
    std::string pairs;
    while (pairs.size() < (1 << 20))
        pairs += "41 999 ";
    const auto big =
        Blocks(Convert("Name: " + std::string(1 << 20, 'n') + "\nNum Peaks: 1\n" + pairs + "\n"));
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].Title.size(), size_t{1} << 20);
    // Each "41 999 " is seven characters and one pair, hence size / 7.
    EXPECT_EQ(big[0].Pairs.size(), pairs.size() / 7);
    // A megabyte of blanks in one peak line folds to 2^20 / 64 blanks: 16383 empty tokens between 1 and 2.
    EXPECT_EQ(Blocks(Convert("Name: B\nNum Peaks: 1\n1" + std::string(1 << 20, ' ') + "2\n"))[0].Pairs.size(),
              8192u);
    // A stray "Num Peaks:" before any name: values of no entry, molecular weight 0.
    const auto stray = Blocks(Convert("Num Peaks: 1\n1 2\n\nName: X\n"));
    // "Name: X" after the stray list has no list of its own, so only the stray block comes out.
    // That block has an empty title and MW 0.0, not the 9999.0 an entry gets.
    ASSERT_EQ(stray.size(), 1u);
    EXPECT_EQ(stray[0].Title, "");
    EXPECT_EQ(stray[0].Value("##MW= "), "0.0");
    // NUL and other control bytes inside lines.
    const char controls[] = "Name: \0x\nNum Peaks: 1\n1\0 2\x01 3 4\n";
    // sizeof controls - 1 keeps the embedded NUL bytes and drops only the terminator.
    const auto withControls = Blocks(Convert(std::string(controls, sizeof controls - 1)));
    ASSERT_EQ(withControls.size(), 1u);
    EXPECT_EQ(withControls[0].Pairs, (TPairs{{0, 0}, {3, 4}})); // "1\0" and "2\x01" are no numbers
}

// The same entry as single bytes, as UTF-16 LE and BE with their marks, and as UTF-8 with a mark.
// The UTF-16 forms widen each byte of plain to one unit. Every form must give one block whose
// title ends in the single byte 0xE9.
TEST(MspReader, FilesWithByteOrderMarks) {
    test::TempDir dir;
    const std::string plain = "Name: Caf\xE9\r\nNum Peaks: 1\r\n41 999\r\n";
    std::string utf16le = "\xFF\xFE";
    std::string utf16be = "\xFE\xFF";
    for (unsigned char c : plain) {
        const char16_t u = c == 0xE9 ? 0xE9 : c;
        utf16le += static_cast<char>(u & 0xFF), utf16le += static_cast<char>(u >> 8);
        utf16be += static_cast<char>(u >> 8), utf16be += static_cast<char>(u & 0xFF);
    }
    const std::string utf8 = "\xEF\xBB\xBFName: Caf\xC3\xA9\r\nNum Peaks: 1\r\n41 999\r\n";
    for (const std::string& bytes : {plain, utf16le, utf16be, utf8}) {
        { std::ofstream(dir / "in.msp", std::ios::binary) << bytes; }
        EXPECT_EQ(ConvertMspFile(dir / "in.msp", dir / kMspImportFileName, '.'), 1);
        const auto blocks = Blocks(test::ReadText(dir / kMspImportFileName));
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].Title, "Caf\xE9");
        EXPECT_EQ(blocks[0].Pairs, (TPairs{{41, 999}}));
    }
}

// A missing input throws a FileError naming the input, and an output in a missing folder throws
// too.
TEST(MspReader, FileErrorsNameTheFile) {
    test::TempDir dir;
    try {
        ConvertMspFile(dir / "missing.msp", dir / "out.hpj", '.');
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), dir / "missing.msp");
    }
    { std::ofstream(dir / "in.msp") << "Name: A\nNum Peaks: 1\n1 2\n"; }
    EXPECT_THROW(ConvertMspFile(dir / "in.msp", dir / "no-folder/out.hpj", '.'), FileError);
    // A file without any "NUM PEAKS:" line still gives an (empty) intermediate file.
    { std::ofstream(dir / "none.msp") << "Name: A\n"; }
    // An input with no count line returns 0 and still writes an empty output file.
    EXPECT_EQ(ConvertMspFile(dir / "none.msp", dir / "none.hpj", '.'), 0);
    EXPECT_EQ(test::ReadText(dir / "none.hpj"), "");
}

// Skipped without shared data. Golm is read with ',' and MoNA with '.'. In both, NPOINTS matches
// the pairs found in every block. Abundances come out without the importer's scaling, so MoNA's
// first pair reads (51, 3).
TEST(MspReader, RealFiles) {
    const std::string data = test::SharedDataDir();
    if (data.empty()) GTEST_SKIP() << "no shared sample files";
    // Golm: "mass:abundance" pairs, decimal commas.
    const auto golm = Blocks(Convert(test::ReadText(data + "/msp/golm.msp"), ','));
    ASSERT_EQ(golm.size(), 3u);
    EXPECT_EQ(golm[0].Value("##NPOINTS= "), "50");
    ASSERT_EQ(golm[0].Pairs.size(), 50u);
    EXPECT_EQ(golm[0].Pairs[0], (std::pair<double, double>{70, 10}));
    EXPECT_EQ(golm[0].Pairs[2], (std::pair<double, double>{77, 1000}));
    EXPECT_EQ(golm[1].Value("##MW= "), "175,3");
    EXPECT_EQ(golm[1].Value("##Library_RI= "), "987,0");
    for (const TBlock& b : golm)
        EXPECT_EQ(std::to_string(b.Pairs.size()), b.Value("##NPOINTS= ")) << b.Title;

    // MoNA: one pair per line, decimal abundances.
    const auto mona = Blocks(Convert(test::ReadText(data + "/msp/MoNA-export-GC-MS-first10.msp"), '.'));
    ASSERT_EQ(mona.size(), 10u);
    EXPECT_EQ(mona[0].Title, "1-NITROPYRENE");
    EXPECT_EQ(mona[0].Value("##MW= "), "247.1");
    EXPECT_EQ(mona[0].Value("##MOLFORM="), "C16H9NO2");
    EXPECT_EQ(mona[0].Pairs[0], (std::pair<double, double>{51, 3}));
    for (const TBlock& b : mona)
        EXPECT_EQ(std::to_string(b.Pairs.size()), b.Value("##NPOINTS= ")) << b.Title;

    // The same Golm spectra with a UTF-8 byte-order mark.
    test::TempDir dir;
    // The file with a byte-order mark must give the same pairs as golm.msp, block by block.
    EXPECT_EQ(ConvertMspFile(data + "/msp/GolmDB-Test.MSP", dir / kMspImportFileName, ','), 3);
    const auto bom = Blocks(test::ReadText(dir / kMspImportFileName));
    ASSERT_EQ(bom.size(), 3u);
    for (size_t i = 0; i < bom.size(); ++i)
        EXPECT_EQ(bom[i].Pairs, golm[i].Pairs) << i;
}
