/*
 * Tests the import command, which turns an MSP or JCAMP-DX file into a new library folder, plus
 * --version and commands given a folder that holds no library. One round trip synthesizes a
 * library, exports it as MSP, imports that file and compares the two dumps. Other tests check that
 * refused entries and shortened texts are reported on stderr with file and line, and that a file
 * yielding no entries fails without creating a folder. The rest cover usage errors, --overwrite
 * and --encoding.
 */
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pw;
using pw::test::CliRun;
using pw::test::Lines;
using pw::test::RunCli;

namespace {

bool Contains(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

} // namespace

// synth -> export --format msp -> import -> dump: the same entries, now awaiting processing.
TEST(ImportCli, ExportedMspBecomesALibraryAgain) {
    test::TempDir dir;
    ASSERT_EQ(RunCli({"synth", dir / "S.L", "--entries", "25", "--peaks", "20"}).Status, 0);
    ASSERT_EQ(RunCli({"export", dir / "S.L", dir / "s.msp", "--format", "msp"}).Status, 0);
    const CliRun run = RunCli({"import", dir / "s.msp", dir / "NEW.L"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The summary names the target, the source, the detected format and the refused count.
    EXPECT_EQ(run.Out,
              "Wrote 25 entries to " + dir / "NEW.L" + " from " + dir / "s.msp" + " (MSP); 0 refused\n");
    EXPECT_EQ(run.Err, "");
    const CliRun info = RunCli({"info", dir / "NEW.L"});
    EXPECT_TRUE(Contains(info.Out, "Entries: 25\n")) << info.Out;
    // A freshly imported library needs processing before use.
    EXPECT_TRUE(Contains(info.Out, "ProcessRequired: true\n")) << info.Out;
    // Released like any command-line save, unless asked to keep the lock.
    EXPECT_FALSE(std::filesystem::exists(dir / "NEW.L/lock.txt"));

    const CliRun original = RunCli({"dump", dir / "S.L"});
    const CliRun imported = RunCli({"dump", dir / "NEW.L"});
    ASSERT_EQ(imported.Status, 0);
    for (const char* field : {"\"Name\":", "\"Formula\":", "\"CasNumber\":"}) {
        // Each entry's field in the same order as the original's.
        std::vector<std::string> a, b;
        // For each field, this collects from both dumps every substring from the field key up to
        // the closing quote of its value, in entry order. The two lists therefore match only when
        // every entry kept both its text and its position.
        for (const auto& [text, into] : {std::pair{&original.Out, &a}, std::pair{&imported.Out, &b}})
            for (size_t at = text->find(field); at != std::string::npos; at = text->find(field, at + 1))
                into->push_back(text->substr(at, text->find("\",", at) - at));
        EXPECT_EQ(a, b) << field;
    }
}

TEST(ImportCli, RefusalsAndCutTextsOnStderrAndStatus1WhenNothingImported) {
    test::TempDir dir;
    // The first entry's Source text becomes Company and is cut from 24 to 12 characters. The
    // second entry has mass 99999, beyond what a library stores, and is refused.
    test::WriteText(dir / "some.msp", "Name: Good\nSource: Analytical Standards Ltd\nNum Peaks: 1\n41 999\n\n"
                                      "Name: Bad\nNum Peaks: 1\n99999 1\n");
    const CliRun some = RunCli({"import", dir / "some.msp", dir / "A.L"});
    // A single imported entry is enough for status 0.
    EXPECT_EQ(some.Status, 0);
    EXPECT_TRUE(Contains(some.Out, "Wrote 1 entries")) << some.Out;
    EXPECT_TRUE(Contains(some.Out, "; 1 refused; 1 with texts cut\n")) << some.Out;
    // Refusals are reported before cuts, each with the source file and the line the problem sits
    // on.
    EXPECT_EQ(some.Err,
              dir / "some.msp" +
                  ":8: entry 2 (Bad): mass 99999 is outside 0 to 3276.75, the range a library stores\n" +
                  dir / "some.msp" + ":1: entry 1 (Good): Company cut from 24 to 12 characters\n");

    // An infrared spectrum is refused, which leaves nothing to import.
    test::WriteText(dir / "none.jdx", "##TITLE=IR\n##DATA TYPE=INFRARED SPECTRUM\n##XYDATA=(XY..XY)\n1 2\n");
    const CliRun none = RunCli({"import", dir / "none.jdx", dir / "B.L"});
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Out, "");
    EXPECT_TRUE(
        Contains(none.Err, "Nothing imported from " + dir / "none.jdx" + " (JCAMP-DX): 1 entries refused"))
        << none.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "B.L"));
}

TEST(ImportCli, UsageTargetsAndEncodings) {
    test::TempDir dir;
    // The name is written in UTF-8, with é as two bytes.
    test::WriteText(dir / "a.msp", "Name: Caf\xC3\xA9\nNum Peaks: 1\n41 999\n");
    ASSERT_EQ(RunCli({"import", dir / "a.msp", dir / "A.L"}).Status, 0);
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } failures[] = {
        {{"import", dir / "a.msp"}, "usage: peakwright-cli import"},
        {{"import", dir / "a.msp", dir / "A.L"}, "already holds a library; give --overwrite"},
        {{"import", dir / "a.msp", dir / "C.L", "--encoding", "ebcdic"}, "option --encoding needs one of"},
        {{"import", dir / "missing.msp", dir / "C.L"}, dir / "missing.msp"},
    };
    for (const auto& f : failures) {
        const CliRun run = RunCli(f.Args);
        EXPECT_EQ(run.Status, 1) << f.Message;
        EXPECT_TRUE(Contains(run.Err, f.Message)) << run.Err;
    }
    const CliRun again =
        RunCli({"import", dir / "a.msp", dir / "A.L", "--overwrite", "--encoding", "cp1252"});
    ASSERT_EQ(again.Status, 0) << again.Err;
    // Read as cp1252, each of the two UTF-8 bytes becomes its own character, which the dump writes
    // back as two UTF-8 characters. The name thus grows from four characters to five.
    EXPECT_TRUE(Contains(RunCli({"dump", dir / "A.L"}).Out, "\"Name\":\"Caf\xC3\x83\xC2\xA9\""));
}

TEST(Cli, VersionAndLibraryPathsThatAreNoLibrary) {
    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.Status, 0);
    // Calling rfind at position 0 tests that stdout starts with the program name and a space.
    EXPECT_EQ(version.Out.rfind("peakwright-cli ", 0), 0u) << version.Out;

    test::TempDir dir;
    // An empty folder counts as no library, just like a missing one.
    std::filesystem::create_directory(dir / "EMPTY.L");
    for (const std::string& path : {dir / "NONE.L", dir / "EMPTY.L"}) {
        for (const char* command : {"info", "dump", "cells"}) {
            const CliRun run = RunCli({command, path});
            EXPECT_EQ(run.Status, 1) << command;
            EXPECT_EQ(run.Err, "not a library folder: " + path + "\n") << command;
        }
    }
}
