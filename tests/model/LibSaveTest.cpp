/*
 * Exercises the three ways a TLib is saved: SaveAs rewrites every file,
 * SaveAsWithoutProcessRequired keeps the loaded spectra, and SaveAsHeaderOnly rewrites the headers
 * of a library opened with the first constructor argument true. Each test writes a synthetic
 * library with MakeLibraryFolder, reopens it as TLib(headerOnly, path, Host()), edits it and
 * saves. It then checks the disk with FolderSnapshot and ReadWholeFile, or reloads the folder and
 * compares with ExpectSameEntries. Failure tests check that the message starts with the target
 * path, that the target folder is unchanged and that no path + "X" folder is left. HookGuard
 * injects failures into named file operations.
 */
#include "model/Lib.h"
#include "model/LibSaveFixture.h"
#include "model/Synthetic.h"
#include "platform/Error.h"
#include "platform/OutputFile.h"
#include "support/FileOpGuards.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

using namespace pw;
using pw::test::ExpectSameEntries;
using pw::test::FolderSnapshot;
using pw::test::HookGuard;
using pw::test::Host;
using pw::test::kUser;

namespace {

// Builds n synthetic entries from the given seed and gives the library the shared test Host, so
// every save here runs as the same user.
std::unique_ptr<TLib> Synth(int n, uint32_t seed = 1) {
    auto lib = MakeSyntheticLib({n, 20, seed});
    lib->Host = Host();
    return lib;
}

// A library folder written by a complete save, with the library that was saved.
std::unique_ptr<TLib> MakeLibraryFolder(const std::string& path, int n, uint32_t seed = 1) {
    // Returns the library that was written, so a test can compare a reload against exactly what
    // went to disk.
    auto lib = Synth(n, seed);
    lib->SaveAs(path);
    return lib;
}

// Changes two header fields so a save has something to write. Each test calls it on every third or
// fourth entry only, so edited and untouched entries are checked side by side.
void AppendEdited(TCompound& c) {
    c.SetName(c.Name() + " (checked)");
    c.SetCasNumber("7732-18-5");
}

} // namespace

// A complete save into a folder that does not exist yet must create it, point LibraryPath at it
// and leave no temporary folder behind.
TEST(LibSave, CompleteRewriteCreatesTheFolderAndReloadsFieldByField) {
    test::TempDir dir;
    auto lib = Synth(40);
    (*lib)[3].SetOff(true);
    // Each progress call is recorded as (position, limit, done).
    std::vector<std::tuple<int64_t, int64_t, bool>> progress;
    lib->Host.Progress = [&](int64_t p, int64_t l, bool d) { progress.emplace_back(p, l, d); };
    const std::string path = dir / "NEW.L";
    lib->SaveAs(path);
    EXPECT_EQ(lib->LibraryPath, path);
    EXPECT_FALSE(DirectoryExists(path + "X"));
    // For 40 entries the save reports 81 times, the last being (40, 40, true); no earlier position
    // may pass 40.
    ASSERT_EQ(progress.size(), 81u);
    EXPECT_EQ(progress.back(), std::make_tuple(int64_t(40), int64_t(40), true));
    for (size_t i = 0; i + 1 < progress.size(); ++i)
        EXPECT_LE(std::get<0>(progress[i]), 40);

    TLib read(false, path, Host());
    ExpectSameEntries(*lib, read);
}

// Header numbers follow list order; condensed numbers follow the keys. The keys (60,5), (40,7) and
// (60,3) give CONDENSE order entry 1, entry 2, entry 0, so the tie at mass 60 goes to the lower
// KVMax.
TEST(LibSave, CompleteRewriteNumbersByListAndFilesCondensedByHighFlagMass) {
    test::TempDir dir;
    auto lib = Synth(3);
    const std::pair<float, uint16_t> keys[] = {{60, 5}, {40, 7}, {60, 3}};
    for (int i = 0; i < 3; ++i) {
        (*lib)[i].SetHighFlagMass(keys[i].first);
        (*lib)[i].SetKVMax(keys[i].second);
    }
    lib->SaveAs(dir / "A.L");
    EXPECT_EQ((*lib)[0].HeaderIndex(), 1);
    EXPECT_EQ((*lib)[1].HeaderIndex(), 2);
    EXPECT_EQ((*lib)[2].HeaderIndex(), 3);
    EXPECT_EQ((*lib)[0].CondenseIndex(), 3);
    EXPECT_EQ((*lib)[1].CondenseIndex(), 1);
    EXPECT_EQ((*lib)[2].CondenseIndex(), 2);
}

TEST(LibSave, RewriteWithoutProcessKeepsSpectraAndFollowsHeaderNumberingAndExclusion) {
    test::TempDir dir;
    const std::string path = dir / "A.L";
    MakeLibraryFolder(path, 30);
    TLib lib(false, path, Host());
    for (int i = 0; i < lib.Count(); i += 4)
        AppendEdited(lib[i]);
    // After the exchange, list position and stored header number differ for positions 0 and 7, but
    // position 2 still holds header 3.
    lib.Exchange(0, 7); // the list order of the grid is not the stored order
    TCompound& third = lib[2];
    ASSERT_EQ(third.HeaderIndex(), 3);
    third.SetOff(true);
    lib.SaveAsWithoutProcessRequired(path);
    EXPECT_FALSE(lib.ModifiedOnDisk());
    EXPECT_FALSE(lib.ModifiedOnDiskCheck());
    // The library's recorded CONDENSE time must match the file just written, or the next save
    // would take it for a change by someone else.
    EXPECT_EQ(lib.ftC, LastWriteTime(path + "/CONDENSE"));

    // Reads the first four bytes of the entry's CONDENSE record. Records are 116 bytes and
    // condensed numbers start at 1.
    auto recordStart = [&] {
        const TByteImage condense = ReadWholeFile(path + "/CONDENSE");
        const size_t at = static_cast<size_t>(third.CondenseIndex() - 1) * 116;
        return std::vector<uint8_t>(condense.begin() + at, condense.begin() + at + 4);
    };
    // 0xFFFFFFFD is -3 as a signed 32-bit value: the excluded entry stores its header number 3
    // negated, and plain 3 once it is included again.
    EXPECT_EQ(recordStart(), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFD}));
    third.SetOff(false);
    lib.SaveAsWithoutProcessRequired(path);
    EXPECT_EQ(recordStart(), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x03}));

    TLib read(false, path, Host());
    EXPECT_FALSE(read.ProcessRequired);
    // The list is sorted by header number before the comparison, which undoes the Exchange(0, 7).
    lib.Sort([](const TCompound& a, const TCompound& b) { return a.HeaderIndex() < b.HeaderIndex(); });
    ExpectSameEntries(lib, read);
}

// A header-only save into another folder copies CONDENSE, CONDENSE.IND and FULL.D byte for byte
// and keeps their write times.
TEST(LibSave, HeaderRewriteCarriesTheOtherFilesOverUnchanged) {
    test::TempDir dir;
    const std::string source = dir / "A.L";
    MakeLibraryFolder(source, 25);
    // Both loads get the same edits, so the full load serves as the expected result for the
    // header-only save.
    TLib full(false, source, Host());
    TLib headers(true, source, Host());
    for (int i = 0; i < full.Count(); i += 3) {
        AppendEdited(full[i]);
        AppendEdited(headers[i]);
    }
    // Only the header-only library is reordered, yet its saved folder must still match the
    // unreordered full load.
    headers.Exchange(1, 20);
    const std::string target = dir / "B.L";
    headers.SaveAsHeaderOnly(target);
    EXPECT_EQ(headers.LibraryPath, target);
    for (const char* name : {"CONDENSE", "CONDENSE.IND", "FULL.D"}) {
        EXPECT_EQ(ReadWholeFile(JoinPath(target, name)), ReadWholeFile(JoinPath(source, name))) << name;
        EXPECT_EQ(LastWriteTime(JoinPath(target, name)), LastWriteTime(JoinPath(source, name))) << name;
    }
    TLib read(false, target, Host());
    ExpectSameEntries(full, read);
}

TEST(LibSave, OtherFilesSurviveHeaderRewritesOnly) {
    using Save = std::function<void(TLib&, const std::string&)>;
    const std::tuple<const char*, bool, Save, bool> cases[] = {
        {"header-only", true, [](TLib& l, const std::string& p) { l.SaveAsHeaderOnly(p); }, true},
        {"without process", false, [](TLib& l, const std::string& p) { l.SaveAsWithoutProcessRequired(p); },
         true},
        {"complete", false, [](TLib& l, const std::string& p) { l.SaveAs(p); }, false},
    };
    // survives tells whether a foreign file in the library folder outlives that kind of save; only
    // the complete rewrite drops it.
    for (const auto& [name, headerOnly, save, survives] : cases) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        const std::string path = dir / "A.L";
        MakeLibraryFolder(path, 5);
        test::WriteText(path + "/notes.txt", "kept by the lab");
        TLib lib(headerOnly, path, Host());
        save(lib, path);
        EXPECT_EQ(FileExists(path + "/notes.txt"), survives);
    }
}

TEST(LibSave, SavedFolderIsLockedByTheSavingUser) {
    test::TempDir dir;
    const std::string path = dir / "A.L";
    MakeLibraryFolder(path, 4);
    // The lock is taken under the user's name in another letter case. After the save, lock.txt
    // must hold the exact spelling of kUser.
    ASSERT_TRUE(TLib::LockBy(path, "TESTER@lab7")); // our own lock in the other letter case
    TLib lib(false, path, Host());
    lib.SaveAsWithoutProcessRequired(path);
    EXPECT_EQ(test::ReadText(path + "/lock.txt"), kUser);
    const auto files = FolderSnapshot(path);
    EXPECT_EQ(files.size(), 6u);
    // 0222 covers every write bit, so each saved file must be read-only for owner, group and
    // others.
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(test::FileMode(JoinPath(path, name)) & 0222, 0u) << name;
    EXPECT_EQ(test::FileMode(path + "/lock.txt") & 0222, 0u);
}

// A leftover temporary folder or backup is cleared only when it holds nothing but library files:
// anything else in it may be somebody's work, and the save then stops before it changes anything.
TEST(LibSave, LeftoverFoldersAreClearedOnlyWhenTheyHoldLibraryFilesAlone) {
    const struct {
        const char* Folder;
        const char* File;
        bool Cleared;
    } cases[] = {
        {"A.LX", "HEADER", true},       {"A.LX", "stray.bin", false},     {"A.LX", "sub/HEADER", false},
        {"A.LX.old", "CONDENSE", true}, {"A.LX.old", "notes.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Folder) + "/" + c.File);
        test::TempDir dir;
        const std::string path = dir / "A.L";
        auto original = MakeLibraryFolder(path, 4, 2);
        const std::string leftover = dir / c.Folder;
        // Creates the parent folders first, so the sub/HEADER case gets its nested folder.
        std::filesystem::create_directories(std::filesystem::path(JoinPath(leftover, c.File)).parent_path());
        test::WriteText(JoinPath(leftover, c.File), "left by an earlier save");
        const auto before = FolderSnapshot(path);
        // Six entries from seed 1 differ from the four entries from seed 2 on disk, so a save that
        // went through shows in the reload.
        auto lib = Synth(6);
        if (c.Cleared) {
            lib->SaveAs(path);
            EXPECT_FALSE(PathExists(leftover));
            TLib read(false, path, Host());
            ExpectSameEntries(*lib, read);
        } else {
            try {
                lib->SaveAs(path);
                ADD_FAILURE() << "saved";
            } catch (const PwError& error) {
                // A refusal must name the leftover folder, so the user knows which folder to look
                // at.
                EXPECT_NE(std::string(error.what()).find(leftover), std::string::npos) << error.what();
            }
            EXPECT_EQ(test::ReadText(JoinPath(leftover, c.File)), "left by an earlier save");
            EXPECT_EQ(FolderSnapshot(path), before);
        }
    }
}

// Edits that leave a library without the numbering of its load: none of the saves may go on, and the
// target stays as it was.
TEST(LibSave, RefusesSavesThatDoNotFitTheLibrary) {
    using Edit = std::function<void(TLib&)>;
    using Save = std::function<void(TLib&, const std::string&)>;
    // Each case pairs an edit, or none, with a save that cannot accept the edited library.
    const Save headerSave = [](TLib& l, const std::string& p) { l.SaveAsHeaderOnly(p); };
    const Save plainSave = [](TLib& l, const std::string& p) { l.SaveAsWithoutProcessRequired(p); };
    const Save fullSave = [](TLib& l, const std::string& p) { l.SaveAs(p); };
    const std::tuple<const char*, bool, Edit, Save> cases[] = {
        {"header-only, entry deleted", true, [](TLib& l) { l.Delete(2); }, headerSave},
        {"header-only, last entry deleted", true, [](TLib& l) { l.Delete(l.Count() - 1); }, headerSave},
        {"header-only, entry duplicated", true, [](TLib& l) { l.Add(l[1].Clone()); }, headerSave},
        {"header-only, entry added", true, [](TLib& l) { l.Add(std::make_unique<TCompound>()); }, headerSave},
        {"header-only, complete rewrite", true, [](TLib&) {}, fullSave},
        {"streams freed", false, [](TLib& l) { l.FreeStreams(); }, plainSave},
        {"entry duplicated", false, [](TLib& l) { l.Add(l[1].Clone()); }, plainSave},
        {"condensed record beyond CONDENSE", false, [](TLib& l) { l[0].SetCondenseIndex(1000000); },
         plainSave},
        {"last entry deleted", false, [](TLib& l) { l.Delete(l.Count() - 1); }, plainSave},
        {"two entries on one condensed record", false,
         [](TLib& l) { l[0].SetCondenseIndex(l[1].CondenseIndex()); }, plainSave},
    };
    for (const auto& [name, headerOnly, edit, save] : cases) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        const std::string path = dir / "A.L";
        MakeLibraryFolder(path, 6);
        const auto before = FolderSnapshot(path);
        TLib lib(headerOnly, path, Host());
        edit(lib);
        try {
            save(lib, path);
            ADD_FAILURE() << "saved";
        } catch (const PwError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        // A refused save must leave LibraryPath, every target file and the absence of the
        // temporary folder as they were.
        EXPECT_EQ(lib.LibraryPath, path);
        EXPECT_EQ(FolderSnapshot(path), before);
        EXPECT_FALSE(DirectoryExists(path + "X"));
    }
}

TEST(LibSave, FailureNamesTheTargetAndLeavesTheLibraryReadyToSaveElsewhere) {
    test::TempDir dir;
    const std::string source = dir / "A.L";
    auto written = MakeLibraryFolder(source, 8);
    TLib lib(false, source, Host());
    AppendEdited(lib[0]);
    const std::string blocked = dir / "B.L";
    {
        HookGuard hook([&](const char* operation, const std::string& path) {
            // rfind with position 0 is a prefix test: every write at or below the blocked folder
            // fails.
            if (std::string(operation) == "write" && path.rfind(blocked, 0) == 0)
                throw FileError(path, "No space left on device");
        });
        try {
            lib.SaveAsWithoutProcessRequired(blocked);
            ADD_FAILURE() << "saved";
        } catch (const PwError& error) {
            const std::string message = error.what();
            // The message starts with the target followed by ": ", then carries the reason from
            // the injected FileError.
            EXPECT_EQ(message.rfind(blocked + ": ", 0), 0u) << message;
            EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
        }
    }
    // After the failure the library still belongs to its source folder and is not flagged as
    // changed on disk, so a save elsewhere may follow.
    EXPECT_EQ(lib.LibraryPath, source);
    EXPECT_FALSE(lib.ModifiedOnDisk());
    EXPECT_FALSE(DirectoryExists(blocked));
    // The same edited library then saves to a third folder, which shows the failure left no state
    // that blocks a later save.
    lib.SaveAsWithoutProcessRequired(dir / "C.L");
    TLib read(false, dir / "C.L", Host());
    ExpectSameEntries(lib, read);
}

TEST(LibSave, UnwritableParentFolderGivesAClearError) {
    // Root ignores permission bits, so the 0555 folder would not stop the save.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root; the hook tests cover the failure";
    test::TempDir dir;
    const std::string parent = dir / "readonly";
    ASSERT_EQ(::mkdir(parent.c_str(), 0555), 0);
    auto lib = Synth(3);
    try {
        lib->SaveAs(parent + "/A.L");
        ADD_FAILURE() << "saved";
    } catch (const PwError& error) {
        EXPECT_EQ(std::string(error.what()).rfind(parent + "/A.L: ", 0), 0u) << error.what();
    }
    ::chmod(parent.c_str(), 0755);
}

// A header-only save takes its other files from the loaded folder. Once that folder is removed the
// save must fail before creating either the target or its temporary folder.
TEST(LibSave, HeaderRewriteOfAVanishedFolderWritesNothing) {
    test::TempDir dir;
    const std::string path = dir / "A.L";
    MakeLibraryFolder(path, 3);
    TLib lib(true, path, Host());
    std::filesystem::remove_all(path);
    EXPECT_THROW(lib.SaveAsHeaderOnly(dir / "B.L"), PwError);
    EXPECT_FALSE(DirectoryExists(dir / "B.L"));
    EXPECT_FALSE(DirectoryExists(dir / "B.LX"));
}

// A.LX is where a save of A.L keeps its temporary folder. A library lying there must be refused
// rather than cleared, and its FULL.D must still exist afterwards.
TEST(LibSave, LibraryLyingInTheTemporaryFolderIsNotDeleted) {
    test::TempDir dir;
    MakeLibraryFolder(dir / "A.LX", 3);
    TLib lib(true, dir / "A.LX", Host());
    EXPECT_THROW(lib.SaveAsHeaderOnly(dir / "A.L"), PwError);
    EXPECT_TRUE(FileExists(dir / "A.LX/FULL.D"));
}
