/*
 * Exercises the folder operations on small trees built in a temporary folder. It covers delete,
 * copy, move and replace, each taking an optional pause callback, plus recovery after a broken
 * replace and the read-only and normal marks on a folder's files. Failures are injected through
 * HookGuard, whose callback gets each operation name and path and may throw FileError. The replace
 * tests run once with ExchangeGuard on and once with it off.
 */
#include "platform/FileOps.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"
#include "support/FileOpGuards.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace pw;
using pw::test::ExchangeGuard;
using pw::test::FileMode;
using pw::test::HookGuard;
using pw::test::ReadText;
using pw::test::WriteText;

namespace {

// Sets access and modification time to the given whole seconds without following a symbolic link;
// the ASSERT ends only this helper, not the calling test.
void SetTime(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// A folder with two files, a read-only one among them, and a subfolder holding one more file.
void MakeTree(const std::string& folder, const std::string& tag) {
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0755), 0);
    WriteText(folder + "/HEADER", "header " + tag);
    WriteText(folder + "/FULL.D", std::string(300000, 'f') + tag);
    WriteText(folder + "/sub/note.txt", "note " + tag);
    ::chmod((folder + "/FULL.D").c_str(), 0444);
    SetTime(folder + "/HEADER", 1000000000);
    SetTime(folder + "/FULL.D", 1100000000);
}

} // namespace

TEST(FileOps, DeleteRemovesReadOnlyContentAndPausesPerAttempt) {
    test::TempDir dir;
    MakeTree(dir / "A.L", "a");
    ::chmod((dir / "A.L/sub").c_str(), 0555);
    int pauses = 0;
    DeleteFolderWithRetries(dir / "A.L", [&](int ms) {
        EXPECT_EQ(ms, 100);
        ++pauses;
    });
    EXPECT_FALSE(DirectoryExists(dir / "A.L"));
    // A first attempt that succeeds still counts one 100 ms pause.
    EXPECT_EQ(pauses, 1);
    // A missing folder with no pause callback returns without throwing.
    DeleteFolderWithRetries(dir / "missing", nullptr);
}

TEST(FileOps, DeleteGivesUpSilentlyAfterTenAttempts) {
    test::TempDir dir;
    MakeTree(dir / "A.L", "a");
    // Every delete fails, so all ten attempts pause and the function returns without an exception,
    // leaving the tree in place.
    HookGuard hook([](const char* operation, const std::string& path) {
        if (std::string(operation) == "delete") throw FileError(path, "held open");
    });
    int pauses = 0;
    DeleteFolderWithRetries(dir / "A.L", [&](int) { ++pauses; });
    EXPECT_EQ(pauses, 10);
    EXPECT_TRUE(FileExists(dir / "A.L/HEADER"));
}

TEST(FileOps, CopyKeepsTimesAndPermissionsAndOverwrites) {
    test::TempDir dir;
    MakeTree(dir / "A.L", "a");
    ASSERT_EQ(::mkdir((dir / "B.L").c_str(), 0755), 0);
    // An existing read-only destination file longer than the source; equal contents afterwards
    // show it was overwritten and cut to length.
    WriteText(dir / "B.L/FULL.D", "old and longer than it should be");
    ::chmod((dir / "B.L/FULL.D").c_str(), 0444);
    ::chmod((dir / "A.L/sub").c_str(), 0555);
    CopyFolderWithRetries(dir / "A.L", dir / "B.L", nullptr);
    EXPECT_EQ(FileMode(dir / "B.L/sub"), 0755u); // a read-only folder is copied writable for its owner
    EXPECT_EQ(ReadText(dir / "B.L/FULL.D"), ReadText(dir / "A.L/FULL.D"));
    EXPECT_EQ(ReadText(dir / "B.L/sub/note.txt"), "note a");
    EXPECT_EQ(LastWriteTime(dir / "B.L/HEADER"), LastWriteTime(dir / "A.L/HEADER"));
    EXPECT_EQ(LastWriteTime(dir / "B.L/FULL.D"), LastWriteTime(dir / "A.L/FULL.D"));
    EXPECT_EQ(FileMode(dir / "B.L/FULL.D"), 0444u);
    EXPECT_EQ(FileMode(dir / "B.L/HEADER"), FileMode(dir / "A.L/HEADER"));
}

TEST(FileOps, CopyOfMissingFolderNamesIt) {
    test::TempDir dir;
    try {
        CopyFolderWithRetries(dir / "none.L", dir / "B.L", nullptr);
        FAIL() << "copied a missing folder";
    } catch (const FileError& error) {
        // The error names the source, and the destination folder is not created.
        EXPECT_EQ(error.Path(), dir / "none.L");
    }
    EXPECT_FALSE(DirectoryExists(dir / "B.L"));
}

TEST(FileOps, MoveKeepsTimesAndRefusesExistingDestination) {
    test::TempDir dir;
    MakeTree(dir / "A.LX", "a");
    const TFileStamp time = LastWriteTime(dir / "A.LX/FULL.D");
    MoveFolderWithRetries(dir / "A.LX", dir / "A.L", nullptr);
    EXPECT_FALSE(DirectoryExists(dir / "A.LX"));
    EXPECT_EQ(LastWriteTime(dir / "A.L/FULL.D"), time);
    EXPECT_EQ(FileMode(dir / "A.L/FULL.D"), 0444u);

    MakeTree(dir / "B.L", "b");
    // An existing destination is refused and keeps its own content.
    EXPECT_THROW(MoveFolderWithRetries(dir / "B.L", dir / "A.L", nullptr), FileError);
    EXPECT_EQ(ReadText(dir / "A.L/HEADER"), "header a");
    EXPECT_THROW(MoveFolderWithRetries(dir / "none", dir / "C.L", nullptr), FileError);
}

class FileOpsReplace : public ::testing::TestWithParam<bool> {};

TEST_P(FileOpsReplace, PutsTheNewFolderInPlace) {
    // The test parameter is handed to ExchangeGuard, so the same checks run with it on and off.
    ExchangeGuard exchange(GetParam());
    test::TempDir dir;
    MakeTree(dir / "A.L", "old");
    MakeTree(dir / "A.LX", "new");
    ReplaceFolderWithRetries(dir / "A.LX", dir / "A.L", nullptr);
    EXPECT_EQ(ReadText(dir / "A.L/HEADER"), "header new");
    EXPECT_FALSE(DirectoryExists(dir / "A.LX"));
    // No backup folder derived from the source name is left behind.
    EXPECT_FALSE(DirectoryExists(BackupFolderOf(dir / "A.LX")));

    MakeTree(dir / "B.LX", "new");
    ReplaceFolderWithRetries(dir / "B.LX", dir / "B.L", nullptr); // a target that does not exist yet
    EXPECT_EQ(ReadText(dir / "B.L/HEADER"), "header new");
}

TEST_P(FileOpsReplace, FailureLeavesOldOrNewComplete) {
    // Fail the n-th rename for every n; afterwards the target holds the old or the new folder, or the
    // recovery puts one of them there.
    for (int failAt = 1; failAt <= 4; ++failAt) {
        // With failAt = 2 the first rename goes through and the second and every later one throw,
        // since the hook tests renames >= failAt.
        SCOPED_TRACE("failing rename " + std::to_string(failAt));
        ExchangeGuard exchange(GetParam());
        test::TempDir dir;
        MakeTree(dir / "A.L", "old");
        MakeTree(dir / "A.LX", "new");
        int renames = 0;
        {
            HookGuard hook([&](const char* operation, const std::string& path) {
                if (std::string(operation) == "rename" && ++renames >= failAt)
                    throw FileError(path, "injected");
            });
            try {
                ReplaceFolderWithRetries(dir / "A.LX", dir / "A.L", nullptr);
            } catch (const FileError&) {
            }
        }
        if (!DirectoryExists(dir / "A.L")) {
            // A target that vanished must be recoverable, and recovery puts the new folder there.
            EXPECT_TRUE(RecoverFolderReplace(dir / "A.LX", dir / "A.L", nullptr));
            EXPECT_EQ(ReadText(dir / "A.L/HEADER"), "header new");
        }
        const std::string header = ReadText(dir / "A.L/HEADER");
        EXPECT_TRUE(header == "header old" || header == "header new") << header;
        // "header " is seven characters, so substr(7) is the tag; FULL.D must carry the same tag,
        // proving the target is one whole tree and not a mix of old and new.
        EXPECT_EQ(ReadText(dir / "A.L/FULL.D"), std::string(300000, 'f') + header.substr(7)); // same version
        RecoverFolderReplace(dir / "A.LX", dir / "A.L", nullptr);
        EXPECT_FALSE(DirectoryExists(BackupFolderOf(dir / "A.LX")));
    }
}

INSTANTIATE_TEST_SUITE_P(ExchangeOnAndOff, FileOpsReplace, ::testing::Bool());

TEST(FileOps, ReadOnlyAndNormalTouchOnlyFilesDirectlyInTheFolder) {
    test::TempDir dir;
    MakeTree(dir / "A.L", "a");
    ::chmod((dir / "A.L/sub/note.txt").c_str(), 0640);
    // umask is process-wide, so the old mask is saved here and put back below.
    const mode_t oldMask = ::umask(002);
    SetFolderFilesReadOnly(dir / "A.L");
    EXPECT_EQ(FileMode(dir / "A.L/HEADER"), 0444u);
    EXPECT_EQ(FileMode(dir / "A.L/FULL.D"), 0444u);
    EXPECT_EQ(FileMode(dir / "A.L/sub"), 0755u);
    EXPECT_EQ(FileMode(dir / "A.L/sub/note.txt"), 0640u);
    SetFolderFilesNormal(dir / "A.L");
    EXPECT_EQ(FileMode(dir / "A.L/HEADER"), 0664u); // group may write again: the umask allows it
    ::umask(022);
    SetFolderFilesReadOnly(dir / "A.L");
    SetFolderFilesNormal(dir / "A.L");
    // Under umask 022 the same round trip ends at 0644, and the subfolder's 0640 file is
    // untouched.
    EXPECT_EQ(FileMode(dir / "A.L/FULL.D"), 0644u);
    EXPECT_EQ(FileMode(dir / "A.L/sub/note.txt"), 0640u);
    ::umask(oldMask);
    EXPECT_THROW(SetFolderFilesNormal(dir / "none"), FileError);
}

TEST(FileOps, ReplaceRefusesAFileInThePlaceOfTheFolder) {
    test::TempDir dir;
    WriteText(dir / "A.L", "a document, not a library");
    MakeTree(dir / "A.LX", "new");
    // A plain file where the target folder belongs is refused, and both that file and the source
    // folder stay as they were.
    EXPECT_THROW(ReplaceFolderWithRetries(dir / "A.LX", dir / "A.L", nullptr), FileError);
    EXPECT_EQ(ReadText(dir / "A.L"), "a document, not a library");
    EXPECT_EQ(ReadText(dir / "A.LX/HEADER"), "header new");
}
