#include "app/services/DataAnalysisLink.h"
#include "app/services/Keyboard.h"
#include "app/services/ProcessRunner.h"
#include "app/support/StandInProgram.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pw::app::test {
namespace {

class DataAnalysisLinkTest : public ::testing::Test {
protected:
    DataAnalysisLinkTest() {
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(exe);
        // With the trailing slash, "msda.exe" is appended directly when the command line is built.
        setup.ExePath = exe + "/";
    }
    std::string Log() { return std::filesystem::exists(log) ? ::pw::test::ReadText(log) : ""; }

    ::pw::test::TempDir dir;
    std::string program = dir / "program folder";
    std::string exe = dir / "MSDCHEM/1/MSEXE";
    std::string log = dir / "log.txt";
    TDataAnalysisSetup setup;
    std::vector<bool> busy;
    TQtProcessRunner runner{[this](bool b) { busy.push_back(b); }};
    TKeyboard keyboard;
    int pauses = 0;
    TDataAnalysisLink link{setup, program, runner, keyboard, [this](int) { ++pauses; }};
};

TEST_F(DataAnalysisLinkTest, RunMacroStartsDataAnalysisInTheProgramFolder) {
    EXPECT_EQ(link.MacroCommandLine("LIB_EDIT.MAC"), exe + "/msda.exe 1,,LIB_EDIT.MAC");
    WriteStandInProgram(exe + "/msda.exe", log);
    EXPECT_TRUE(link.RunMacro("LIB_EDIT.MAC"));
    EXPECT_EQ(Log(), program + "\n1,,LIB_EDIT.MAC\n--\n");
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

TEST_F(DataAnalysisLinkTest, TheSorterGetsTheQuotedPathIntactBetweenPauses) {
    WriteStandInProgram(program + "/pbmdbsort.exe", log);
    const std::string library = dir / "my libs/NIST 05.L";
    EXPECT_TRUE(link.RunLibrarySorter(library));
    EXPECT_EQ(Log(), program + "\n" + library + "\n--\n");
    // Running the sorter calls the pause callback ten times.
    EXPECT_EQ(pauses, 10);
}

TEST_F(DataAnalysisLinkTest, MissingProgramsAndFailuresGiveFalse) {
    EXPECT_FALSE(link.RunMacro("LIB_EDIT.MAC"));
    EXPECT_FALSE(link.RunLibrarySorter(dir / "A.L"));
    WriteStandInProgram(exe + "/msda.exe", log, 3);
    EXPECT_FALSE(link.RunMacro("LIB_EDIT.MAC"));
    EXPECT_FALSE(link.SendMacro("LIB_EDIT.MAC")) << "no running Data Analysis can be reached here";
}

} // namespace
} // namespace pw::app::test
