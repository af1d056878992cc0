/*
 * Tests how an open or locked file shows up. It checks CanOpenExclusively, OpenedByAnotherProcess
 * and LockedByAnotherProcess on a file held by TFileHolder in each of its three ways, and on a
 * file held by this process. It also sets and clears the read-only mark on one file.
 */
#include "platform/FileShare.h"
#include "support/FileHolder.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace pw;
using pw::test::FileMode;
using pw::test::TFileHolder;

namespace {

class FileShareTest : public ::testing::Test {
protected:
    FileShareTest() { pw::test::WriteText(file, "condensed"); }
    pw::test::TempDir dir;
    // Declared after dir so the temporary folder exists before this path is built from it; the
    // constructor then writes the file before each test.
    std::string file = dir / "CONDENSE";
};

TEST_F(FileShareTest, AFileNobodyHoldsOpensExclusivelyAMissingOneDoesNot) {
    EXPECT_TRUE(CanOpenExclusively(file));
    EXPECT_TRUE(CanOpenExclusively(file)) << "the probe lets its own locks go";
    EXPECT_FALSE(CanOpenExclusively(dir / "missing"));
}

TEST_F(FileShareTest, AnotherProcessHoldingTheFileStopsTheExclusiveOpenUntilItLetsGo) {
    struct TCase {
        const char* Name;
        TFileHolder::THold How;
        bool Locked;
    };
    const TCase cases[] = {
        {"open", TFileHolder::THold::Open, false},
        {"flock", TFileHolder::THold::Flock, true},
        {"record lock", TFileHolder::THold::RecordLock, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A plain open counts as opened but not locked, while the two lock kinds count as both. In
        // every case the exclusive probe fails until Release.
        TFileHolder holder(file, c.How);
        ASSERT_TRUE(holder.Holding());
        EXPECT_TRUE(OpenedByAnotherProcess(file));
        EXPECT_EQ(LockedByAnotherProcess(file), c.Locked);
        EXPECT_FALSE(CanOpenExclusively(file));
        holder.Release();
        EXPECT_FALSE(OpenedByAnotherProcess(file));
        EXPECT_FALSE(LockedByAnotherProcess(file));
        EXPECT_TRUE(CanOpenExclusively(file));
    }
}

TEST_F(FileShareTest, ThisProcessHoldingTheFileIsNotAnotherApplication) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(OpenedByAnotherProcess(file));
    EXPECT_TRUE(CanOpenExclusively(file));
    ::close(fd);
}

TEST_F(FileShareTest, ReadOnlyMarkComesAndGoes) {
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
    EXPECT_TRUE(SetFileReadOnly(file));
    EXPECT_EQ(FileMode(file), 0444u);
    EXPECT_TRUE(SetFileNormal(file));
    EXPECT_EQ(FileMode(file), 0644u);
    // SetFileNormal reports false for a missing file rather than throwing.
    EXPECT_FALSE(SetFileNormal(dir / "missing"));
}

} // namespace
