#include "model/Lib.h"
#include "platform/FileSystem.h"
#include "platform/Identity.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/SyntheticLibrary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace pw;
using pw::test::CliRun;
using pw::test::ReadText;
using pw::test::RunCli;
using pw::test::ShellQuoted;

namespace {

std::unique_ptr<TLib> MakeLibrary(const std::string& path, uint32_t seed = 9) {
    return test::WriteSyntheticLibrary(path, {6, 15, seed});
}

void ExpectSameHeadersAndSpectra(const TLib& a, const TLib& b) {
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i) {
        EXPECT_EQ(a[i].Name(), b[i].Name());
        EXPECT_EQ(a[i].CasNumber(), b[i].CasNumber());
        EXPECT_EQ(a[i].RetentionIndex(), b[i].RetentionIndex());
        EXPECT_EQ(a[i].Full.size(), b[i].Full.size());
        EXPECT_EQ(a[i].Condensed.size(), b[i].Condensed.size());
    }
}

} // namespace

TEST(SaveCli, EveryModeSavesALibraryThatReadsBack) {
    test::TempDir dir;
    const auto lib = MakeLibrary(dir / "A.L");
    const struct {
        std::vector<std::string> Mode;
        const char* Used;
    } cases[] = {{{}, "noprocess"}, {{"--mode", "full"}, "full"}, {{"--mode", "header"}, "header"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Used);
        const std::string out = dir / (std::string(c.Used) + ".L");
        std::vector<std::string> args = {"save", dir / "A.L", out};
        args.insert(args.end(), c.Mode.begin(), c.Mode.end());
        const CliRun result = RunCli(args);
        ASSERT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(result.Out, "Saved 6 entries to " + out + " (" + c.Used + ")\n");
        EXPECT_EQ(TLib::LockedBy(out), ""); // released like a closed library
        TLib read(false, out, TLibHost{});
        ExpectSameHeadersAndSpectra(*lib, read);
    }
}

TEST(SaveCli, KeepLockLeavesTheSavedFolderLockedByTheUser) {
    test::TempDir dir;
    MakeLibrary(dir / "A.L");
    ASSERT_EQ(RunCli({"save", dir / "A.L", dir / "B.L", "--keep-lock"}).Status, 0);
    const CliRun result = RunCli({"locked-by", dir / "B.L"});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "Locked by: " + CurrentUserIdentity() + "\n");
}

TEST(SaveCli, RefusesATargetLockedBySomebodyElse) {
    test::TempDir dir;
    MakeLibrary(dir / "A.L");
    MakeLibrary(dir / "B.L");
    ASSERT_TRUE(TLib::LockBy(dir / "B.L", "other@PC9"));
    const TByteImage before = ReadWholeFile(dir / "B.L/HEADER");
    const CliRun result = RunCli({"save", dir / "A.L", dir / "B.L"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "Aborted! Library locked by other@PC9\n");
    EXPECT_EQ(ReadWholeFile(dir / "B.L/HEADER"), before);
    EXPECT_EQ(RunCli({"save", dir / "A.L", dir / "C.L", "--mode", "fast"}).Status, 1);
}

TEST(LockCli, LockClearAndOverride) {
    test::TempDir dir;
    MakeLibrary(dir / "A.L");
    const std::string me = CurrentUserIdentity();
    CliRun result = RunCli({"lock", dir / "A.L"});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "Locked by: " + me + "\n");
    result = RunCli({"lock", dir / "A.L", "--clear"});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "[Not locked]\n");

    ASSERT_TRUE(TLib::LockBy(dir / "A.L", "other@PC9"));
    result = RunCli({"lock", dir / "A.L"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("Locked by other@PC9. Override lock?"), std::string::npos) << result.Err;
    EXPECT_EQ(TLib::LockedBy(dir / "A.L"), "other@PC9");
    result = RunCli({"lock", dir / "A.L", "--clear"});
    EXPECT_NE(result.Err.find("Locked by other@PC9. Clear lock?"), std::string::npos) << result.Err;
    result = RunCli({"lock", dir / "A.L", "--force"});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(TLib::LockedBy(dir / "A.L"), me);

    result = RunCli({"locked-by", dir / "none.L"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find(dir / "none.L"), std::string::npos);
}

// Two users save different libraries to one folder at the same moment. The lock lets them through one
// after the other or turns one away; the folder ends as one complete library, never a mixture.
TEST(SaveCli, TwoUsersSavingOneFolderAtOnceLeaveOneWholeLibrary) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::TempDir dir;
        const auto a = MakeLibrary(dir / "A.L", 1);
        const auto b = MakeLibrary(dir / "B.L", 2);
        MakeLibrary(dir / "T.L", 3);
        auto user = [&](int i, const std::string& source) {
            const std::string n = std::to_string(i);
            return "(USERNAME=user" + n + " COMPUTERNAME=PC" + n + " " + ShellQuoted(PW_CLI_PROGRAM) +
                   " save " + ShellQuoted(source) + " " + ShellQuoted(dir / "T.L") + " >" +
                   ShellQuoted(dir / ("out" + n)) + " 2>" + ShellQuoted(dir / ("err" + n)) + "; echo $? >" +
                   ShellQuoted(dir / ("status" + n)) + ") & ";
        };
        const std::string script = user(1, dir / "A.L") + user(2, dir / "B.L") + "wait";
        ASSERT_EQ(std::system(("sh -c " + ShellQuoted(script)).c_str()), 0);
        int saved = 0;
        for (const char* n : {"1", "2"}) {
            const std::string errText = ReadText(dir / (std::string("err") + n));
            if (ReadText(dir / (std::string("status") + n)) == "0\n") {
                ++saved;
            } else {
                EXPECT_EQ(errText.rfind("Aborted! Library locked by user", 0), 0u) << errText;
            }
        }
        EXPECT_GE(saved, 1);
        TLib read(false, dir / "T.L", TLibHost{});
        ExpectSameHeadersAndSpectra(read[0].Name() == (*a)[0].Name() ? *a : *b, read);
        EXPECT_FALSE(DirectoryExists(dir / "T.LX"));
        EXPECT_EQ(TLib::LockedBy(dir / "T.L"), "");
    }
}
