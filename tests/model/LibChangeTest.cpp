/*
 * Tests how a loaded library notices its files changing on disk. ModifiedOnDisk compares CONDENSE,
 * CONDENSE.IND and FULL.D with the stamps taken at load. ModifiedOnDiskCheck compares them with a
 * second set of stamps that ModifiedOnDiskCheckReset refreshes. After a reset the check is quiet
 * again, while ModifiedOnDisk still reports the change. FreeStreams drops the stamps and silences
 * both.
 */
#include "model/Lib.h"
#include "model/LibSaveFixture.h"
#include "model/Synthetic.h"
#include "platform/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

using namespace pw;

namespace {

// A library folder with a loaded library; the files are made writable again so the test can change them.
std::unique_ptr<TLib> SavedAndLoaded(const std::string& path) {
    auto lib = MakeSyntheticLib({5, 10, 2});
    lib->SaveAs(path);
    // Clearing the lock right after SaveAs makes the files writable again.
    TLib::ClearLock(path);
    return std::make_unique<TLib>(false, path, TLibHost{});
}

// Another program rewrites the file: same bytes, a later last-write time.
void Rewrite(const std::string& file) {
    const TByteImage bytes = ReadWholeFile(file);
    WriteWholeFile(file, bytes.data(), bytes.size());
    // The stamp is set 2 s past the write just made, so even a coarse file time differs from the
    // stamp at load.
    const TFileStamp later = LastWriteTime(file) + 2000000000;
    // Splits the nanosecond stamp into seconds and nanoseconds, used for both access and
    // modification time.
    const timespec times[2] = {{later / 1000000000, later % 1000000000},
                               {later / 1000000000, later % 1000000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

} // namespace

TEST(LibChange, UnchangedAfterLoad) {
    test::TempDir dir;
    auto lib = SavedAndLoaded(dir / "A.L");
    EXPECT_FALSE(lib->ModifiedOnDisk());
    EXPECT_FALSE(lib->ModifiedOnDiskCheck());
}

TEST(LibChange, EachFileIsWatchedAndTheCheckCanBeAcknowledged) {
    for (const char* name : {"CONDENSE", "CONDENSE.IND", "FULL.D"}) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        auto lib = SavedAndLoaded(dir / "A.L");
        Rewrite(JoinPath(lib->LibraryPath, name));
        EXPECT_TRUE(lib->ModifiedOnDisk());
        EXPECT_TRUE(lib->ModifiedOnDiskCheck());
        // The reset takes the new times as the check stamps, so only ModifiedOnDiskCheck goes
        // quiet.
        lib->ModifiedOnDiskCheckReset();
        EXPECT_FALSE(lib->ModifiedOnDiskCheck());
        EXPECT_TRUE(lib->ModifiedOnDisk());
    }
}

TEST(LibChange, MissingFilesAndFolders) {
    test::TempDir dir;
    auto lib = SavedAndLoaded(dir / "A.L");
    std::filesystem::remove(lib->LibraryPath + "/FULL.D");
    EXPECT_TRUE(lib->ModifiedOnDisk()); // a FULL.D that disappeared after it was stamped
    lib->ModifiedOnDiskCheckReset();
    // A file that is gone is stamped 0, so the check stops reporting it.
    EXPECT_EQ(lib->ftcF, 0);
    EXPECT_FALSE(lib->ModifiedOnDiskCheck());

    std::filesystem::remove(lib->LibraryPath + "/CONDENSE.IND");
    // A missing CONDENSE.IND is an error for both calls, unlike a missing FULL.D.
    EXPECT_THROW(lib->ModifiedOnDisk(), FileError);
    EXPECT_THROW(lib->ModifiedOnDiskCheckReset(), FileError);

    std::filesystem::remove_all(lib->LibraryPath);
    // With the whole folder gone nothing counts as modified, yet a reset still throws.
    EXPECT_FALSE(lib->ModifiedOnDisk());
    EXPECT_FALSE(lib->ModifiedOnDiskCheck());
    EXPECT_THROW(lib->ModifiedOnDiskCheckReset(), FileError);
}

TEST(LibChange, DroppedStampsSilenceTheCheck) {
    test::TempDir dir;
    auto lib = SavedAndLoaded(dir / "A.L");
    // FreeStreams zeroes every stamp, so the later rewrite and removal go unnoticed.
    lib->FreeStreams();
    Rewrite(lib->LibraryPath + "/CONDENSE");
    std::filesystem::remove(lib->LibraryPath + "/CONDENSE.IND");
    EXPECT_FALSE(lib->ModifiedOnDisk());
    EXPECT_FALSE(lib->ModifiedOnDiskCheck());
}

TEST(LibChange, CleanUpWithNoFlagChangesNothing) {
    auto lib = MakeSyntheticLib({20, 10, 4});
    // Add returns the added compound, so its name can be set in place.
    lib->Add(std::make_unique<TCompound>()).SetName("  two  spaces\tand tab ");
    EXPECT_EQ(lib->CleanUpTextFields(false, false, false, false, false, false), 0);
}
