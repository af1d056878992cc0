// A complete rewrite of a library large enough to write FULL.D on a second thread.

#include "formats/PbmWriter.h"
#include "model/Lib.h"
#include "model/LibSaveFixture.h"
#include "model/Synthetic.h"
#include "platform/Error.h"
#include "platform/OutputFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace pw;
using pw::test::FolderSnapshot;

namespace {

constexpr int kEntries = 5000;

std::unique_ptr<TLib> Large() {
    auto lib = MakeSyntheticLib({kEntries, 60, 11});
    lib->Host.UserName = "tester@LAB7";
    return lib;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

TEST(LibSaveLarge, WritesTheSameFilesAsTheSingleThreadWriter) {
    test::TempDir dir;
    auto lib = Large();
    lib->SaveAs(dir / "A.L");
    WritePbmLibrary(dir / "B.L", *lib);
    EXPECT_TRUE(FolderSnapshot(dir / "A.L") == FolderSnapshot(dir / "B.L"));

    TLib read(false, dir / "A.L", TLibHost{});
    test::ExpectSameEntries(*lib, read);
}

// A failure on either thread reaches the caller naming the target and the file, leaves the old library
// in place, and a later save succeeds.
TEST(LibSaveLarge, AFailureOnEitherThreadLeavesTheTargetWhole) {
    test::TempDir dir;
    const std::string target = dir / "T.L";
    Large()->SaveAs(target);
    const auto before = FolderSnapshot(target);
    auto lib = Large();
    const std::string original = lib->LibraryPath;
    for (const char* file : {"FULL.D", "HEADER", "CONDENSE"}) {
        for (const char* operation : {"write", "close"}) {
            SCOPED_TRACE(std::string(operation) + " of " + file);
            // Called from both threads: the hook keeps no state.
            SetFileOpHook([&](const char* op, const std::string& path) {
                if (std::string(op) == operation && EndsWith(path, std::string("/") + file))
                    throw FileError(path, "No space left on device");
            });
            try {
                lib->SaveAs(target);
                ADD_FAILURE() << "saved";
            } catch (const PwError& error) {
                const std::string message = error.what();
                EXPECT_EQ(message.rfind(target + ": ", 0), 0u) << message;
                EXPECT_NE(message.find(std::string(file) + ": No space left on device"), std::string::npos)
                    << message;
            }
            SetFileOpHook(nullptr);
            EXPECT_EQ(lib->LibraryPath, original);
            EXPECT_TRUE(FolderSnapshot(target) == before);
        }
    }
    lib->SaveAs(target);
    TLib read(false, target, TLibHost{});
    test::ExpectSameEntries(*lib, read);
}
