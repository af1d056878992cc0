/*
 * Tests TOutputFile: pieces of any size land in the file in write order, errors carry the file's
 * path, and a write that fails through the file-operation hook leaves the earlier bytes on disk.
 */
#include "platform/OutputFile.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace pw;

TEST(OutputFile, WritesSmallAndLargePiecesInOrder) {
    test::TempDir dir;
    const std::string path = dir / "out.bin";
    std::string big(5000, 'x');
    {
        TOutputFile file(path, 64);
        file.Write("ab");
        file.Put('c');
        file.Write(big);
        file.Write("z");
        // 2 + 1 + 5000 + 1 bytes, counted before Close.
        EXPECT_EQ(file.Position(), 5004u);
        file.Close();
    }
    const auto image = ReadWholeFile(path);
    EXPECT_EQ(std::string(image.begin(), image.end()), "abc" + big + "z");
}

TEST(OutputFile, ErrorsNameTheFile) {
    test::TempDir dir;
    const std::string path = dir / "missing-folder/out.txt";
    try {
        TOutputFile file(path);
        FAIL() << "created a file in a missing folder";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), path);
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
    }
}

TEST(OutputFile, HookFailureKeepsWhatWasWritten) {
    test::TempDir dir;
    const std::string path = dir / "out.txt";
    int writes = 0;
    SetFileOpHook([&](const char* operation, const std::string&) {
        // Only the second write throws, so the file holds exactly the four bytes of the first.
        if (std::string(operation) == "write" && ++writes == 2) throw FileError(path, "injected");
    });
    {
        TOutputFile file(path, 4);
        file.Write("1234");
        EXPECT_THROW(file.Write("5678"), FileError);
    }
    // Cleared before the file is read back and before any other test runs.
    SetFileOpHook(nullptr);
    const auto image = ReadWholeFile(path);
    EXPECT_EQ(std::string(image.begin(), image.end()), "1234");
}
