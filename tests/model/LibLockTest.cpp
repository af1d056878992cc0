#include "model/Lib.h"
#include "model/LibSaveFixture.h"
#include "model/LockText.h"
#include "platform/Error.h"
#include "platform/OutputFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pw;
using pw::test::FileMode;
using pw::test::ReadText;
using pw::test::WriteText;

namespace {

const char* const kLibraryFiles[] = {"HEADER", "HEADER.IND", "CONDENSE", "CONDENSE.IND", "FULL.D", "ROOT"};

// A folder with the six library files (their content does not matter to the lock) and a subfolder.
std::string MakeFolder(const test::TempDir& dir) {
    const std::string path = dir / "A.L";
    EXPECT_EQ(::mkdir(path.c_str(), 0755), 0);
    for (const char* name : kLibraryFiles)
        WriteText(JoinPath(path, name), name);
    EXPECT_EQ(::mkdir((path + "/sub").c_str(), 0755), 0);
    WriteText(path + "/sub/keep.txt", "keep");
    ::chmod((path + "/sub/keep.txt").c_str(), 0600);
    return path;
}

int CountFiles(const std::string& folder) {
    return static_cast<int>(test::FolderSnapshot(folder).size()) + (FileExists(folder + "/lock.txt") ? 1 : 0);
}

} // namespace

TEST(LibLock, LockAndClearSetTheFilesAndTheLockFile) {
    test::TempDir dir;
    const std::string path = MakeFolder(dir);
    EXPECT_TRUE(TLib::LockBy(path, "anna@LAB-PC7"));
    EXPECT_EQ(CountFiles(path), 7);
    EXPECT_EQ(ReadText(path + "/lock.txt"), "anna@LAB-PC7");
    for (const char* name : kLibraryFiles)
        EXPECT_EQ(FileMode(JoinPath(path, name)) & 0222, 0u) << name;
    EXPECT_EQ(FileMode(path + "/lock.txt") & 0222, 0u);
    EXPECT_EQ(FileMode(path + "/sub/keep.txt"), 0600u);
    EXPECT_EQ(TLib::LockedBy(path), "anna@LAB-PC7");

    EXPECT_TRUE(TLib::ClearLock(path));
    EXPECT_FALSE(FileExists(path + "/lock.txt"));
    EXPECT_EQ(CountFiles(path), 6);
    for (const char* name : kLibraryFiles)
        EXPECT_NE(FileMode(JoinPath(path, name)) & S_IWUSR, 0u) << name;
    EXPECT_EQ(FileMode(path + "/sub/keep.txt"), 0600u);
    EXPECT_EQ(TLib::LockedBy(path), "");
    EXPECT_TRUE(TLib::LockedByMeOrNone(path, "someone@else"));
}

TEST(LibLock, MissingFolderIsNotAnError) {
    test::TempDir dir;
    EXPECT_TRUE(TLib::LockBy(dir / "none.L", "anna@PC"));
    EXPECT_TRUE(TLib::ClearLock(dir / "none.L"));
    EXPECT_FALSE(DirectoryExists(dir / "none.L"));
    EXPECT_EQ(TLib::LockedBy(dir / "none.L"), "");
}

TEST(LibLock, HolderComparisonFoldsOnlyAsciiLetters) {
    const struct {
        const char* Stored;
        const char* Me;
        bool Mine;
    } cases[] = {
        {"anna@LAB-PC7", "ANNA@lab-pc7", true},
        {"anna@LAB-PC7", "anna@LAB-PC7\r\n", false},
        {"anna@LAB-PC7\r\n", "anna@LAB-PC7", false},
        {"j\xC3\xB6rg@PC", "J\xC3\xB6RG@pc", true},
        {"j\xC3\xB6rg@PC", "j\xC3\x96rg@PC", false}, // o-umlaut and its capital are not folded
        {"anna@PC", "bert@PC", false},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const std::string path = MakeFolder(dir);
        WriteText(path + "/lock.txt", c.Stored);
        EXPECT_EQ(TLib::LockedByMeOrNone(path, c.Me), c.Mine) << c.Stored << " / " << c.Me;
    }
}

TEST(LibLock, LockFileEncodings) {
    const struct {
        std::string Bytes;
        std::string Holder;
    } cases[] = {
        {"anna@PC", "anna@PC"},
        {"\xEF\xBB\xBFj\xC3\xB6rg@PC", "j\xC3\xB6rg@PC"}, // UTF-8 with mark
        {std::string("\xFF\xFE"
                     "a\0@\0\xE9\0",
                     8),
         "a@\xC3\xA9"},                                                            // UTF-16 LE
        {std::string("\xFE\xFF\0a\0@\xD8\x3D\xDE\x00", 10), "a@\xF0\x9F\x98\x80"}, // UTF-16 BE, pair
        {"j\xF6rg@PC", "j\xC3\xB6rg@PC"},                                          // 8-bit Windows text
        {"j\xC3\xB6rg@PC", "j\xC3\xB6rg@PC"},                                      // our own UTF-8
        {" anna@PC \n", " anna@PC \n"},                                            // nothing is trimmed
        {std::string("an\0na@PC\x01", 9), "an\xE2\x90\x80na@PC\xE2\x90\x81"},      // controls made visible
        {std::string("a\0n\0n\0a\0@\0P\0C\0", 14), "anna@PC"},                     // UTF-16 LE, no mark
        {std::string("\0a\0n\0n\0a\0@\0P\0C", 14), "anna@PC"},                     // UTF-16 BE, no mark
        {std::string("\0\0\0\0", 4), "\xE2\x90\x80\xE2\x90\x80\xE2\x90\x80\xE2\x90\x80"},
        {std::string("\xEF\xBB\xBF"
                     "ab\xFE\0",
                     7),
         "ab\xC3\xBE\xE2\x90\x80"}, // UTF-8 mark, no UTF-8
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const std::string path = MakeFolder(dir);
        WriteText(path + "/lock.txt", c.Bytes);
        EXPECT_EQ(TLib::LockedBy(path), c.Holder);
    }
}

TEST(LibLock, NonAsciiIdentityReadsBackAsItsOwnLock) {
    test::TempDir dir;
    const std::string path = MakeFolder(dir);
    const std::string me = "J\xC3\xB6rg.M\xC3\xBCller@LABOR-3";
    ASSERT_TRUE(TLib::LockBy(path, me));
    EXPECT_EQ(ReadText(path + "/lock.txt"), me);
    EXPECT_EQ(TLib::LockedBy(path), me);
    EXPECT_TRUE(TLib::LockedByMeOrNone(path, me));
}

// Something other than a file in the place of the lock file was put there by somebody: the folder counts
// as locked by an unknown holder, and it is neither taken nor read (a pipe would never end).
TEST(LibLock, LockFileThatIsNoFileBelongsToAnUnknownHolder) {
    using Make = void (*)(const std::string& lock);
    const std::pair<const char*, Make> cases[] = {
        {"folder", [](const std::string& lock) { ASSERT_EQ(::mkdir(lock.c_str(), 0755), 0); }},
        {"pipe", [](const std::string& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
        {"link to a device",
         [](const std::string& lock) { ASSERT_EQ(::symlink("/dev/zero", lock.c_str()), 0); }},
        {"link to nothing", [](const std::string& lock) { ASSERT_EQ(::symlink("gone", lock.c_str()), 0); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        const std::string path = MakeFolder(dir);
        make(path + "/lock.txt");
        EXPECT_EQ(TLib::LockedBy(path), kUnknownLockHolder);
        EXPECT_FALSE(TLib::LockedByMeOrNone(path, "anna@PC"));
        EXPECT_FALSE(TLib::TakeLock(path, "anna@PC"));
        for (const char* file : kLibraryFiles)
            EXPECT_NE(FileMode(JoinPath(path, file)) & S_IWUSR, 0u) << file;
    }
}

// The scratch file of a lock is named for this computer and this attempt: another computer's scratch
// file of the same process number does not stand in the way.
TEST(LibLock, ScratchFileOfAnotherComputerDoesNotBlockTheLock) {
    test::TempDir dir;
    const std::string path = MakeFolder(dir);
    ASSERT_EQ(::mkdir((path + "/.lock.txt." + std::to_string(::getpid()) + ".tmp").c_str(), 0755), 0);
    EXPECT_TRUE(TLib::LockBy(path, "anna@PC"));
    EXPECT_EQ(TLib::LockedBy(path), "anna@PC");
}

TEST(LibLock, FailedWriteGivesFalseAndKeepsTheOldLock) {
    test::TempDir dir;
    const std::string path = MakeFolder(dir);
    ASSERT_TRUE(TLib::LockBy(path, "anna@PC"));
    SetFileOpHook([](const char* operation, const std::string& file) {
        if (std::string(operation) == "write") throw FileError(file, "disk full");
    });
    const bool locked = TLib::LockBy(path, "bert@PC");
    SetFileOpHook(nullptr);
    EXPECT_FALSE(locked);
    EXPECT_EQ(TLib::LockedBy(path), "anna@PC");
    EXPECT_EQ(CountFiles(path), 7);        // no scratch file left behind
    for (const char* name : kLibraryFiles) // still locked: every file read-only
        EXPECT_EQ(FileMode(JoinPath(path, name)) & 0222, 0u) << name;
}

TEST(LibLock, TakeLockRespectsAnotherHolder) {
    test::TempDir dir;
    const std::string path = MakeFolder(dir);
    EXPECT_TRUE(TLib::TakeLock(path, "anna@PC"));
    EXPECT_TRUE(TLib::TakeLock(path, "ANNA@pc"));
    EXPECT_FALSE(TLib::TakeLock(path, "bert@PC"));
    EXPECT_EQ(TLib::LockedBy(path), "ANNA@pc");
    EXPECT_TRUE(TLib::TakeLock(dir / "new.L", "bert@PC")); // a folder a save will create
    EXPECT_FALSE(DirectoryExists(dir / "new.L"));
}

// Two processes take the lock of a free folder at the same moment, as the save path does; the read-back
// decides, and exactly one of them may go on: the one whose identity the lock file holds.
TEST(LibLock, TwoProcessesRacingForAFreeFolderEndWithOneHolder) {
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::TempDir dir;
        const std::string path = MakeFolder(dir);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            children[i] = ::fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0) {
                ::close(start[1]);
                char go;
                (void)!::read(start[0], &go, 1); // returns when the parent closes the pipe
                const std::string me = "user" + std::to_string(i) + "@PC" + std::to_string(i);
                ::_exit(TLib::TakeLock(path, me) ? 0 : 1);
            }
        }
        ::close(start[0]);
        ::close(start[1]);
        int winners = 0;
        std::string winner;
        for (int i = 0; i < 2; ++i) {
            int status = 0;
            ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == 0) {
                ++winners;
                winner = "user" + std::to_string(i) + "@PC" + std::to_string(i);
            }
        }
        EXPECT_EQ(winners, 1);
        EXPECT_EQ(TLib::LockedBy(path), winner);
        EXPECT_EQ(CountFiles(path), 7);
        // The loser does not make the winner's files writable again.
        for (const char* name : kLibraryFiles)
            EXPECT_EQ(FileMode(JoinPath(path, name)) & 0222, 0u) << name;
        if (HasFailure()) break;
    }
}
