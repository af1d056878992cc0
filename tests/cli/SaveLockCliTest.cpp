/*
 * Exercises the save, lock and locked-by commands on libraries written with WriteSyntheticLibrary,
 * and checks the results through the CLI and through TLib's static lock calls. A save must write a
 * library that reads back with the same headers and spectrum sizes, and must take and then release
 * the target's lock. It must refuse a target locked by another identity or a folder holding no
 * library. When it fails, it must undo its lock and its read-only marks. The last test starts two
 * saves to one folder at once from a shell and checks that the folder ends as one source library,
 * unlocked, with no T.LX folder left beside it.
 */
#include "model/Lib.h"
#include "platform/FileSystem.h"
#include "platform/Identity.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/SyntheticLibrary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using namespace pw;
using pw::test::CliRun;
using pw::test::ReadText;
using pw::test::RunCli;
using pw::test::ShellQuoted;

namespace {

// The settings {6, 15, seed} give six entries, as the save messages below show. The returned TLib
// is the reference the saved copies are compared with.
std::unique_ptr<TLib> MakeLibrary(const std::string& path, uint32_t seed = 9) {
    return test::WriteSyntheticLibrary(path, {6, 15, seed});
}

// Compares the entry counts and, per entry, the name, CAS number, retention index and the numbers
// of full and condensed peaks, but not the peak values.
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
        // Opening with false and a default TLibHost reads the saved folder back for comparison.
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
    // The --keep-lock option leaves the lock under the identity of the user who ran the command.
    EXPECT_EQ(result.Out, "Locked by: " + CurrentUserIdentity() + "\n");
}

TEST(SaveCli, RefusesATargetLockedBySomebodyElse) {
    test::TempDir dir;
    MakeLibrary(dir / "A.L");
    MakeLibrary(dir / "B.L");
    // B.L is locked directly under another identity before the save runs.
    ASSERT_TRUE(TLib::LockBy(dir / "B.L", "other@PC9"));
    const TByteImage before = ReadWholeFile(dir / "B.L/HEADER");
    const CliRun result = RunCli({"save", dir / "A.L", dir / "B.L"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, dir / "B.L" + ": Aborted! Library locked by other@PC9\n");
    // The refused save must not touch the target's files.
    EXPECT_EQ(ReadWholeFile(dir / "B.L/HEADER"), before);
    // An unknown mode also fails.
    EXPECT_EQ(RunCli({"save", dir / "A.L", dir / "C.L", "--mode", "fast"}).Status, 1);
}

// The lock the command takes for a save goes again when the save fails, with the read-only marks.
TEST(SaveCli, FailedSaveLeavesTheTargetUnlocked) {
    test::TempDir dir;
    MakeLibrary(dir / "A.L");
    MakeLibrary(dir / "T.L");
    // A folder named after the target plus X, holding a file the save will not remove, makes the
    // save fail.
    ASSERT_EQ(::mkdir((dir / "T.LX").c_str(), 0755), 0);
    test::WriteText(dir / "T.LX/notes.txt", "somebody's notes"); // the save refuses to delete it
    const CliRun result = RunCli({"save", dir / "A.L", dir / "T.L"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("notes.txt"), std::string::npos) << result.Err;
    // The lock is gone and the owner write bit (0200) is back on HEADER, while the foreign note is
    // kept unchanged.
    EXPECT_EQ(TLib::LockedBy(dir / "T.L"), "");
    EXPECT_NE(test::FileMode(dir / "T.L/HEADER") & 0200, 0u);
    EXPECT_EQ(ReadText(dir / "T.LX/notes.txt"), "somebody's notes");
}

// A folder that is not a library is never saved over, locked or cleared, and no folder beside it is
// touched: the save reports the problem and changes nothing.
TEST(SaveCli, NeverSavesOverOrLocksAFolderThatIsNoLibrary) {
    test::TempDir dir;
    MakeLibrary(dir / "LIB.L");
    // The docs folder holds ordinary files and a subfolder, and docsX and docsX.old sit beside it;
    // none of them may change.
    const std::string docs = dir / "docs";
    ASSERT_EQ(::mkdir(docs.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((docs + "/2019").c_str(), 0755), 0);
    test::WriteText(docs + "/thesis.txt", "years of work");
    test::WriteText(docs + "/2019/data.csv", "1,2,3");
    ASSERT_EQ(::mkdir((docs + "X").c_str(), 0755), 0);
    test::WriteText(docs + "X/unrelated.txt", "not ours");
    ASSERT_EQ(::mkdir((docs + "X.old").c_str(), 0755), 0);
    test::WriteText(docs + "X.old/unrelated.txt", "not ours either");

    const CliRun save = RunCli({"save", dir / "LIB.L", docs});
    EXPECT_EQ(save.Status, 1);
    EXPECT_NE(save.Err.find("holds no library"), std::string::npos) << save.Err;
    const CliRun lock = RunCli({"lock", docs});
    EXPECT_EQ(lock.Status, 1);
    EXPECT_NE(lock.Err.find(docs), std::string::npos) << lock.Err;
    // The static lock calls refuse a folder holding no library just as the commands do, returning
    // false.
    EXPECT_FALSE(TLib::TakeLock(docs, "anna@PC"));
    EXPECT_FALSE(TLib::LockBy(docs, "anna@PC"));
    EXPECT_FALSE(TLib::ClearLock(docs));

    EXPECT_EQ(ReadText(docs + "/thesis.txt"), "years of work");
    EXPECT_EQ(ReadText(docs + "/2019/data.csv"), "1,2,3");
    // Write permission on the folder's existing files is left as it was.
    EXPECT_NE(test::FileMode(docs + "/thesis.txt") & 0200, 0u);
    EXPECT_FALSE(PathExists(docs + "/lock.txt"));
    EXPECT_EQ(ReadText(docs + "X/unrelated.txt"), "not ours");
    EXPECT_EQ(ReadText(docs + "X.old/unrelated.txt"), "not ours either");
    // No docsXX folder is created either.
    EXPECT_FALSE(DirectoryExists(docs + "XX"));
}

TEST(LockCli, LockClearAndOverride) {
    test::TempDir dir;
    MakeLibrary(dir / "A.L");
    const std::string me = CurrentUserIdentity();
    // The lock command prints the holder, and with --clear it prints [Not locked].
    CliRun result = RunCli({"lock", dir / "A.L"});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "Locked by: " + me + "\n");
    result = RunCli({"lock", dir / "A.L", "--clear"});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "[Not locked]\n");

    ASSERT_TRUE(TLib::LockBy(dir / "A.L", "other@PC9"));
    // A lock held by another identity is not taken over without --force. The command prints a
    // question instead and fails, leaving that lock in place.
    result = RunCli({"lock", dir / "A.L"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find(dir / "A.L" + ": Locked by other@PC9. Override lock?"), std::string::npos)
        << result.Err;
    EXPECT_EQ(TLib::LockedBy(dir / "A.L"), "other@PC9");
    result = RunCli({"lock", dir / "A.L", "--clear"});
    EXPECT_NE(result.Err.find(dir / "A.L" + ": Locked by other@PC9. Clear lock?"), std::string::npos)
        << result.Err;
    // The --force option takes the lock over for the current user.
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
    // The test runs five rounds because which save starts first varies between runs.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::TempDir dir;
        const auto a = MakeLibrary(dir / "A.L", 1);
        const auto b = MakeLibrary(dir / "B.L", 2);
        MakeLibrary(dir / "T.L", 3);
        // Builds a background shell job that sets USERNAME and COMPUTERNAME differently for each
        // save, so each one takes the lock under its own identity. The job records stdout, stderr
        // and exit status in per-user files.
        auto user = [&](int i, const std::string& source) {
            const std::string n = std::to_string(i);
            return "(USERNAME=user" + n + " COMPUTERNAME=PC" + n + " " + ShellQuoted(PW_CLI_PROGRAM) +
                   " save " + ShellQuoted(source) + " " + ShellQuoted(dir / "T.L") + " >" +
                   ShellQuoted(dir / ("out" + n)) + " 2>" + ShellQuoted(dir / ("err" + n)) + "; echo $? >" +
                   ShellQuoted(dir / ("status" + n)) + ") & ";
        };
        const std::string script = user(1, dir / "A.L") + user(2, dir / "B.L") + "wait";
        // The script ends with wait, so both saves have finished before the files are read.
        ASSERT_EQ(std::system(("sh -c " + ShellQuoted(script)).c_str()), 0);
        int saved = 0;
        for (const char* n : {"1", "2"}) {
            const std::string errText = ReadText(dir / (std::string("err") + n));
            if (ReadText(dir / (std::string("status") + n)) == "0\n") {
                ++saved;
            } else {
                // A save that lost must fail with the lock message, naming an identity that starts
                // with user.
                EXPECT_EQ(errText.rfind(dir / "T.L" + ": Aborted! Library locked by user", 0), 0u) << errText;
            }
        }
        EXPECT_GE(saved, 1);
        TLib read(false, dir / "T.L", TLibHost{});
        // The result must match, entry by entry, whichever source its first entry's name points
        // to.
        ExpectSameHeadersAndSpectra(read[0].Name() == (*a)[0].Name() ? *a : *b, read);
        // No T.LX folder remains and no lock is left behind after the round.
        EXPECT_FALSE(DirectoryExists(dir / "T.LX"));
        EXPECT_EQ(TLib::LockedBy(dir / "T.L"), "");
    }
}
