#include "model/Lib.h"
#include "model/Synthetic.h"
#include "platform/FileSystem.h"
#include "platform/Identity.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

using namespace pw;

namespace {

struct CliResult {
    int Status = -1;
    std::string Out, Err;
};

std::string Quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

CliResult RunCli(const std::vector<std::string>& args, const test::TempDir& dir) {
    const std::string errPath = dir / "stderr.txt";
    std::string command = Quoted(PW_CLI_PROGRAM);
    for (const auto& arg : args)
        command += " " + Quoted(arg);
    command += " 2>" + Quoted(errPath);
    CliResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.Out.append(buffer, n);
    const int status = ::pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const TByteImage err = ReadWholeFile(errPath);
    result.Err.assign(err.begin(), err.end());
    return result;
}

std::unique_ptr<TLib> MakeLibrary(const std::string& path, uint32_t seed = 9) {
    auto lib = MakeSyntheticLib({6, 15, seed});
    lib->SaveAs(path);
    TLib::ClearLock(path);
    return lib;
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
        const CliResult result = RunCli(args, dir);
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
    ASSERT_EQ(RunCli({"save", dir / "A.L", dir / "B.L", "--keep-lock"}, dir).Status, 0);
    const CliResult result = RunCli({"locked-by", dir / "B.L"}, dir);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "Locked by: " + CurrentUserIdentity() + "\n");
}

TEST(SaveCli, RefusesATargetLockedBySomebodyElse) {
    test::TempDir dir;
    MakeLibrary(dir / "A.L");
    MakeLibrary(dir / "B.L");
    ASSERT_TRUE(TLib::LockBy(dir / "B.L", "other@PC9"));
    const TByteImage before = ReadWholeFile(dir / "B.L/HEADER");
    const CliResult result = RunCli({"save", dir / "A.L", dir / "B.L"}, dir);
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "Aborted! Library locked by other@PC9\n");
    EXPECT_EQ(ReadWholeFile(dir / "B.L/HEADER"), before);
    EXPECT_EQ(RunCli({"save", dir / "A.L", dir / "C.L", "--mode", "fast"}, dir).Status, 1);
}

TEST(LockCli, LockClearAndOverride) {
    test::TempDir dir;
    MakeLibrary(dir / "A.L");
    const std::string me = CurrentUserIdentity();
    CliResult result = RunCli({"lock", dir / "A.L"}, dir);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "Locked by: " + me + "\n");
    result = RunCli({"lock", dir / "A.L", "--clear"}, dir);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "[Not locked]\n");

    ASSERT_TRUE(TLib::LockBy(dir / "A.L", "other@PC9"));
    result = RunCli({"lock", dir / "A.L"}, dir);
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("Locked by other@PC9. Override lock?"), std::string::npos) << result.Err;
    EXPECT_EQ(TLib::LockedBy(dir / "A.L"), "other@PC9");
    result = RunCli({"lock", dir / "A.L", "--clear"}, dir);
    EXPECT_NE(result.Err.find("Locked by other@PC9. Clear lock?"), std::string::npos) << result.Err;
    result = RunCli({"lock", dir / "A.L", "--force"}, dir);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(TLib::LockedBy(dir / "A.L"), me);

    result = RunCli({"locked-by", dir / "none.L"}, dir);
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
            return "(USERNAME=user" + n + " COMPUTERNAME=PC" + n + " " + Quoted(PW_CLI_PROGRAM) + " save " +
                   Quoted(source) + " " + Quoted(dir / "T.L") + " >" + Quoted(dir / ("out" + n)) + " 2>" +
                   Quoted(dir / ("err" + n)) + "; echo $? >" + Quoted(dir / ("status" + n)) + ") & ";
        };
        const std::string script = user(1, dir / "A.L") + user(2, dir / "B.L") + "wait";
        ASSERT_EQ(std::system(("sh -c " + Quoted(script)).c_str()), 0);
        int saved = 0;
        for (const char* n : {"1", "2"}) {
            const TByteImage status = ReadWholeFile(dir / (std::string("status") + n));
            const TByteImage err = ReadWholeFile(dir / (std::string("err") + n));
            const std::string errText(err.begin(), err.end());
            if (std::string(status.begin(), status.end()) == "0\n") {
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
