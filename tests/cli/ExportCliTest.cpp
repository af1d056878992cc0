/*
 * Drives the export, msp2jcamp and macro commands through RunCli and checks their stdout, stderr,
 * exit status and written files. The export tests share a fixture that synthesizes a 20-entry
 * library on first use in each test. They then count per-entry marker strings in each output
 * format to show that every entry was written. The msp2jcamp tests feed the command either an MSP
 * exported here or a shared sample file. The macro test compares generated script text, whose
 * lines end in CRLF, either line by line or by counting lines. The last test checks that each bad
 * argument gives status 1 and names the option or path at fault.
 */
#include "platform/FileSystem.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace pw;
using pw::test::CliRun;
using pw::test::ReadText;
using pw::test::RunCli;

namespace {

// Counts non-overlapping occurrences of what in text. The argument what must be non-empty, because
// each search resumes just past the last match by its length.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + what.size()))
        ++n;
    return n;
}

class ExportCli : public ::testing::Test {
protected:
    // A small synthetic library written by the library writer.
    std::string Library() {
        const std::string path = Dir / "S.L";
        if (!DirectoryExists(path)) {
            EXPECT_EQ(RunCli({"synth", path, "--entries", "20", "--peaks", "40"}).Status, 0);
        }
        return path;
    }
    test::TempDir Dir;
};

} // namespace

TEST_F(ExportCli, EveryFormatWritesEveryEntry) {
    const std::string lib = Library();
    // Each format is paired with a string that appears a fixed number of times per entry. The cid
    // output is counted by CRLF, two per entry, so 20 entries give 40.
    const struct {
        const char* Format;
        const char* Marker;
        size_t PerEntry;
    } formats[] = {{"msp", "NAME: ", 1},
                   {"msl", "RSN:\r\n", 1},
                   {"cid", "\r\n", 2},
                   {"jcamp", "##TITLE=", 1},
                   {"xml", "<Compound>", 1}};
    for (const auto& f : formats) {
        const std::string out = Dir / (std::string("out.") + f.Format);
        const CliRun run = RunCli({"export", lib, out, "--format", f.Format});
        EXPECT_EQ(run.Status, 0) << f.Format << ": " << run.Err;
        EXPECT_EQ(run.Out, "Exported 20 entries to " + out + "\n");
        EXPECT_EQ(Count(ReadText(out), f.Marker), 20 * f.PerEntry) << f.Format;
    }
    const std::string xml = ReadText(Dir / "out.xml");
    // The value 19 is the length of the closing tag plus CRLF, so this holds only when the XML
    // file ends exactly with that tag.
    EXPECT_EQ(xml.rfind("</LibraryDataSet>\r\n"), xml.size() - 19);
    EXPECT_EQ(Count(ReadText(Dir / "out.msp"), "\nRI: "), 20u); // default: the retention index
}

TEST_F(ExportCli, RetentionIndexFieldAndDecimalSeparator) {
    const std::string lib = Library();
    const std::string msp = Dir / "none.msp";
    EXPECT_EQ(RunCli({"export", lib, msp, "--format", "msp", "--ri-field", "none"}).Status, 0);
    // With --ri-field none, no RI line at all is written.
    EXPECT_EQ(Count(ReadText(msp), "RI:"), 0u);
    const std::string cid = Dir / "comma.cid";
    EXPECT_EQ(
        RunCli({"export", lib, cid, "--format", "cid", "--ri-field", "4", "--decimal-separator", ","}).Status,
        0);
    const std::string text = ReadText(cid);
    // Field 4 with a comma separator writes one " |RI" value per entry into the cid text.
    EXPECT_EQ(Count(text, " |RI"), 20u);
    // Every retention value has the comma and two decimals.
    size_t values = 0;
    for (size_t pos = text.find(" |RI"); pos != std::string::npos; pos = text.find(" |RI", pos + 1)) {
        // The value runs from just after the four-character marker to the line's CRLF. For
        // example, "12,34" passes: it has one comma followed by exactly two characters, and
        // contains only digits, minus and comma.
        const std::string value = text.substr(pos + 4, text.find("\r\n", pos) - pos - 4);
        const size_t comma = value.find(',');
        EXPECT_TRUE(comma != std::string::npos && comma + 3 == value.size() &&
                    value.find_first_not_of("-0123456789,") == std::string::npos)
            << value;
        ++values;
    }
    EXPECT_EQ(values, 20u);
}

TEST_F(ExportCli, MspExportReadsBackThroughMsp2jcamp) {
    const std::string lib = Library();
    const std::string msp = Dir / "lib.msp";
    const std::string hpj = Dir / "~PW.hpj";
    ASSERT_EQ(RunCli({"export", lib, msp, "--format", "msp"}).Status, 0);
    const CliRun run = RunCli({"msp2jcamp", msp, hpj, "--decimal-separator", "."});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "Wrote 20 entries to " + hpj + "\n");
    const std::string jcamp = ReadText(hpj);
    EXPECT_EQ(Count(jcamp, "##TITLE="), 20u);
    // The JCAMP file written from MSP marks every spectrum as not condensed.
    EXPECT_EQ(Count(jcamp, "##$CONDENSED SPECTRUM=NO\r\n"), 20u);
}

TEST_F(ExportCli, Msp2jcampOfARealFile) {
    const std::string data = test::SharedDataDir();
    // The test is skipped rather than failed when no shared sample folder is configured.
    if (data.empty()) GTEST_SKIP() << "no shared sample files";
    const std::string hpj = Dir / "golm.hpj";
    const CliRun run = RunCli({"msp2jcamp", data + "/msp/golm.msp", hpj, "--decimal-separator", ","});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::string jcamp = ReadText(hpj);
    EXPECT_EQ(Count(jcamp, "##TITLE="), 3u);
    // With a comma separator, the masses in the XY block are written as 70,0 and 76,0.
    EXPECT_NE(jcamp.find("##XYDATA=(XY..XY)\r\n  70,0         10\r\n  76,0         35\r\n"),
              std::string::npos);
}

TEST_F(ExportCli, Macros) {
    // Each MASS:ABUNDANCE argument becomes one row of XYpairs: the mass gets a .0 and the
    // abundance is written as given.
    CliRun run = RunCli({"macro", "MyLib_Edit", "41:1200", "43:9999"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "Name MyLib_Edit\r\n"
                       "  If Check(\"FUNCTION\",\"Mat2MS\")=0 Then\r\n"
                       "    DLLINSTALL (_dllpath$+\"Mat2MS.DLL\")\r\n"
                       "  EndIf\r\n"
                       "  DIM XYpairs,2,2\r\n"
                       "  XYpairs[1,1]=41.0\r\n"
                       "  XYpairs[1,2]=1200\r\n"
                       "  XYpairs[2,1]=43.0\r\n"
                       "  XYpairs[2,2]=9999\r\n"
                       "  X=Mat2MS(XYPairs)\r\n"
                       "  Draw 1,X\r\n"
                       "Return\r\n");
    // With --search, the array is declared with zero rows and the macro ends by calling
    // libsrch.mac.
    run = RunCli({"macro", "MyLib_Edit", "--search"});
    EXPECT_NE(run.Out.find(
                  "  DIM XYpairs,0,2\r\n  X=Mat2MS(XYPairs)\r\n  Draw 1,X\r\n  Macro \"libsrch.mac\",go\r\n"),
              std::string::npos);
    run = RunCli({"macro", "FixLib", "C:\\DATABASE\\TEST.L"});
    EXPECT_NE(run.Out.find("\r\n  fn=11\r\n  L$ = \"C:\\DATABASE\\TEST.L\"\r\n"), std::string::npos);
    // Counting CRLFs pins the full length of the generated FixLib macro without spelling out every
    // line.
    EXPECT_EQ(Count(run.Out, "\r\n"), 82u);
    const std::string file = Dir / "LIB_EDIT2.MAC";
    // The --out option sends the macro to a file instead of stdout.
    EXPECT_EQ(RunCli({"macro", "Done", "--out", file}).Status, 0);
    EXPECT_EQ(ReadText(file), "Name Done\r\n On Error\r\n Bye\r\n close #1\r\n");
    EXPECT_EQ(Count(RunCli({"macro", "MyLib_GetInt"}).Out, "\r\n"), 46u);
    EXPECT_NE(RunCli({"macro", "MyLib_JCamp", "a.jdx", "b.L"}).Out.find("  Translate \"a.jdx\", \"b.L\"\r\n"),
              std::string::npos);
}

TEST_F(ExportCli, ErrorsNameWhatIsWrong) {
    const std::string lib = Library();
    // The target's parent folder does not exist, so the export fails and names the path.
    CliRun run = RunCli({"export", lib, Dir / "missing/x.msp", "--format", "msp"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find(Dir / "missing/x.msp"), std::string::npos) << run.Err;
    run = RunCli({"export", lib, "x", "--format", "pdf"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("--format"), std::string::npos);
    // Fields 4 and none are accepted above, while 5 is refused and the message names the option.
    run = RunCli({"export", lib, "x", "--format", "msp", "--ri-field", "5"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("--ri-field"), std::string::npos);
    for (const char* command : {"export", "msp2jcamp"}) {
        // Both commands reject a separator of more than one character with the same message.
        run = RunCli({command, lib, "x", "--format", "cid", "--decimal-separator", ",,"});
        EXPECT_EQ(run.Status, 1) << command;
        EXPECT_NE(run.Err.find("--decimal-separator needs one character"), std::string::npos) << run.Err;
    }
    run = RunCli({"msp2jcamp", Dir / "none.msp", Dir / "x.hpj"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find(Dir / "none.msp"), std::string::npos);
    // A pair written with a dash instead of a colon is refused, and the message shows the expected
    // MASS:ABUNDANCE form.
    run = RunCli({"macro", "MyLib_Edit", "41-1200"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("MASS:ABUNDANCE"), std::string::npos);
    EXPECT_EQ(RunCli({"macro", "Unknown"}).Status, 1);
    // An unknown macro name fails, and so does FixLib without its library path.
    EXPECT_EQ(RunCli({"macro", "FixLib"}).Status, 1);
}
