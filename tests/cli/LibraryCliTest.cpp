/*
 * Checks the library commands synth, info, dump and match through RunCli, on synthetic libraries
 * or on fixture libraries built with SimpleLibrary and written file by file. The dump command must
 * render every header and spectrum field as JSON with escaped text. On damaged spectrum data it
 * must still succeed while listing the first errors and a count on stderr. The match command must
 * rank hits by score and keep list order for ties. Each listed error must leave stdout empty and
 * return status 1.
 */
#include "formats/PbmFixture.h"
#include "platform/FileSystem.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace pw;
using namespace pw::test;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(LibraryCli, SynthThenInfo) {
    TempDir dir;
    const std::string path = dir / "SYN.L";
    const CliRun synth = RunCli({"synth", path, "--entries", "20", "--peaks", "30", "--seed", "5"});
    ASSERT_EQ(synth.Status, 0) << synth.Err;
    const CliRun info = RunCli({"info", path});
    ASSERT_EQ(info.Status, 0) << info.Err;
    // The file sizes follow from 20 entries of 30 peaks each. OpenSeconds is only checked to be
    // present.
    for (const char* line :
         {"Entries: 20", "ProcessRequired: false", "VarLengthFields: false", "HeaderOnly: false",
          "HEADER: 16504 bytes", "HEADER.IND: 88 bytes", "CONDENSE: 2320 bytes", "CONDENSE.IND: 4012 bytes",
          "ROOT: 1660 bytes", "OpenSeconds: "})
        EXPECT_TRUE(Contains(info.Out, line)) << line << "\n" << info.Out;
    EXPECT_TRUE(Contains(RunCli({"info", path, "--header-only"}).Out, "HeaderOnly: true"));
    // The same seed gives the same library; synth never writes over a library.
    const CliRun again = RunCli({"synth", path, "--entries", "20"});
    EXPECT_EQ(again.Status, 1);
    EXPECT_TRUE(Contains(again.Err, "already holds a library")) << again.Err;
    ASSERT_EQ(RunCli({"synth", dir / "TWIN.L", "--entries", "20", "--peaks", "30", "--seed", "5"}).Status, 0);
    // Two libraries built from the same seed, entry count and peak count are identical byte for
    // byte.
    EXPECT_EQ(ReadBytes(dir / "TWIN.L/HEADER"), ReadBytes(path + "/HEADER"));
    EXPECT_EQ(ReadBytes(dir / "TWIN.L/FULL.D"), ReadBytes(path + "/FULL.D"));
}

TEST(LibraryCli, DumpPrintsEveryFieldAsJson) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(1);
    // These are raw stored values, followed by how the dump shows them: CAS 7732185 as 7732-18-5,
    // MolWeight 78114 as 78.114, MeltingPoint 55 as 5.5, BoilingPoint -3000 as -300, RetentionTime
    // 90000 as 1.5, UserIndex 1 as 0.001, and Off 1 as true.
    HeaderFields f;
    f.Cas = 7732185;
    f.MolWeight = 78114;
    f.MeltingPoint = 55;
    f.BoilingPoint = -3000;
    f.RetentionIndex = 1234;
    f.RetentionTime = 90000;
    f.UserIndex = 1;
    f.Off = 1;
    f.Company = "NIST";
    f.Name = "Caf\xE9 \"A\"\\B\tC\x01";
    f.Formula = "C6H6";
    f.Info = "\xB5g";
    files.Records[0] = HeaderRecord(f);
    // The first condensed mass word carries 2 above bit 11 and mass 50 below it, and the dump
    // shows it as mass 50 with 2 as the third value. SK2MI 0x22 and CondSize 0x82 appear as 34 and
    // 130.
    files.Condensed[0] = CondenseRecord(-1, 0x0022, 50, 7, 0x82, {{(2 << 11) | 50, 9210}, {78, 6908}});
    files.Spectra[0] = {{50, 999, 0}, {100.05f, 20000, 0}};
    const std::string path = dir / "ONE.L";
    files.Write(path);
    const CliRun dump = RunCli({"dump", path});
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    EXPECT_EQ(
        dump.Out,
        "{\"ExpectedCount\":1,\"ProcessRequired\":false,\"VarLengthFields\":false,\"HeaderOnly\":false,"
        "\"Entries\":[\n"
        "{\"Name\":\"Caf\xC3\xA9 \\\"A\\\"\\\\B\\tC\\u0001\",\"MiscInfo\":\"\xC2\xB5g\",\"Formula\":\"C6H6\","
        "\"Company\":\"NIST\",\"CasNumber\":\"7732-18-5\",\"MolWeight\":78.114,\"BoilingPoint\":-300,"
        "\"MeltingPoint\":5.5,\"RetentionIndex\":1234,\"UserIndex\":0.001,\"RetentionTime\":1.5,\"Off\":true,"
        "\"Index\":1,\"HeaderIndex\":1,\"CondenseIndex\":1,\"HighFlagMass\":1,\"SK2MI\":34,"
        "\"MolecularIonIndex\":2,\"LowMass\":50,\"KVMax\":7,\"CondSize\":130,"
        "\"Condensed\":[[50,9999,2],[78,1000,0]],\"Full\":[[50,999],[100.05,20000]]}\n"
        "]}\n");
    const CliRun headerOnly = RunCli({"dump", path, "--header-only"});
    ASSERT_EQ(headerOnly.Status, 0) << headerOnly.Err;
    EXPECT_TRUE(Contains(headerOnly.Out, "\"HeaderOnly\":true")) << headerOnly.Out;
    // Header-only reading leaves both spectra empty and CondSize at 0.
    EXPECT_TRUE(Contains(headerOnly.Out, "\"CondSize\":0,\"Condensed\":[],\"Full\":[]}")) << headerOnly.Out;
}

TEST(LibraryCli, DumpOfADamagedFullDListsTheFirstReportsAndACount) {
    TempDir dir;
    const std::string path = dir / "BAD.L";
    SimpleLibrary(40).Write(path);
    Bytes full = ReadBytes(path + "/FULL.D");
    for (size_t k = 0; k < 40; ++k)
        SetSpectrumAddress(full, k, 0x7FFFFFF0);
    WriteWholeFile(path + "/FULL.D", full.data(), full.size());
    const CliRun dump = RunCli({"dump", path});
    // Damaged spectra do not fail the dump: the status stays 0 and the entries are written with
    // empty Full lists.
    EXPECT_EQ(dump.Status, 0);
    const auto lines = Lines(dump.Err);
    // Stderr holds ten error lines and then one summary: the first ten of the 40 failures are
    // listed and the other 30 are counted.
    ASSERT_EQ(lines.size(), 11u) << dump.Err;
    EXPECT_EQ(lines[0], "Error reading spectrum 1");
    EXPECT_EQ(lines[10], "... and 30 more (40 in all)");
    EXPECT_TRUE(Contains(dump.Out, "\"Full\":[]"));
}

TEST(LibraryCli, MatchListsBestFirstTiesInListOrder) {
    TempDir dir;
    LibraryFiles files = SimpleLibrary(4);
    files.Spectra = {{{50, 10, 0}, {51, 99, 0}}, // entries 1, 2 and 4 share a spectrum, 3 differs
                     {{50, 10, 0}, {51, 99, 0}},
                     {{50, 10, 0}, {60, 99, 0}},
                     {{50, 10, 0}, {51, 99, 0}}};
    const std::string path = dir / "M.L";
    files.Write(path);
    // Entries 1, 2 and 4 each score 1000 against entry 4, the query itself included, and come out
    // in list order. The --top 3 option leaves out entry 3.
    const CliRun match = RunCli({"match", path, "--entry", "4", "--top", "3", "--repeat", "2"});
    ASSERT_EQ(match.Status, 0) << match.Err;
    EXPECT_EQ(Lines(match.Out),
              (std::vector<std::string>{"1\t1000\tEntry 1", "2\t1000\tEntry 2", "4\t1000\tEntry 4"}));
    const CliRun condensed = RunCli({"match", path, "--entry", "1", "--condensed"});
    ASSERT_EQ(condensed.Status, 0) << condensed.Err;
    // Without --top, all four entries of this library are listed, best first.
    EXPECT_EQ(Lines(condensed.Out).size(), 4u);
    EXPECT_EQ(Lines(condensed.Out)[0], "1\t1000\tEntry 1");
}

TEST(LibraryCli, ErrorsGoToStderrWithStatus1) {
    TempDir dir;
    const std::string path = dir / "M.L";
    SimpleLibrary(2).Write(path);
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"info", dir / "NONE.L"}, "not a library folder: " + dir / "NONE.L"},
        {{"match", path, "--entry", "3"}, "--entry"},
        {{"match", path}, "usage"},
        {{"synth", dir / "X.L"}, "usage"},
        {{"synth", dir / "X.L", "--entries", "-4"}, "--entries"},
    };
    for (const auto& [args, message] : cases) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.Status, 1) << args[0];
        EXPECT_TRUE(run.Out.empty()) << args[0];
        EXPECT_TRUE(Contains(run.Err, message)) << args[0] << ": " << run.Err;
    }
}
