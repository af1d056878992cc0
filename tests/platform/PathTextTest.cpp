/*
 * Tests path text helpers that split at the last '/', find and change extensions in the last
 * component only, and decide whether a folder is a library folder.
 */
#include "platform/PathText.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pw {
namespace {

TEST(PathText, CutsPathsAtTheLastDelimiter) {
    EXPECT_FALSE(HasFolderPart("Library3"));
    EXPECT_TRUE(HasFolderPart("/data/NIST05.L"));
    EXPECT_EQ(FolderPart("/data/libs/NIST05.L"), "/data/libs");
    EXPECT_EQ(FolderPart("Library3"), "");
    EXPECT_EQ(LastComponent("/data/libs/NIST05.L"), "NIST05.L");
    EXPECT_EQ(WithTrailingDelimiter("/data"), "/data/");
    EXPECT_EQ(WithTrailingDelimiter("/data/"), "/data/");
}

TEST(PathText, ExtensionsBelongToTheLastComponent) {
    struct Case {
        const char* Path;
        const char* Extension;
        const char* WithL;
        const char* Caption;
    };
    // An extension counts only after the last '/'. '/a.b/Lib' has none, so ChangeExtension appends
    // '.L', while 'Lib.l' and 'My.Lib' have theirs replaced.
    const Case cases[] = {
        {"Lib", "", "Lib.L", "Lib"},           {"Lib.l", ".l", "Lib.L", "Lib"},
        {"My.Lib", ".Lib", "My.L", "My"},      {"/a.b/NIST05.L", ".L", "/a.b/NIST05.L", "NIST05"},
        {"/a.b/Lib", "", "/a.b/Lib.L", "Lib"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(ExtensionOf(c.Path), c.Extension);
        EXPECT_EQ(ChangeExtension(c.Path, ".L"), c.WithL);
        EXPECT_EQ(NameWithoutExtension(c.Path), c.Caption);
    }
    EXPECT_TRUE(HasLibraryExtension("/x/test.l"));
    // A '.L' on a folder part does not make the path a library.
    EXPECT_FALSE(HasLibraryExtension("/x.L/test"));
}

TEST(PathText, LibraryFolderNeedsTheExtensionAndRoot) {
    test::TempDir dir;
    const std::string withRoot = dir.Path() + "/A.l";
    const std::string withoutRoot = dir.Path() + "/B.L";
    const std::string wrongName = dir.Path() + "/C.X";
    for (const std::string& folder : {withRoot, withoutRoot, wrongName})
        std::filesystem::create_directory(folder);
    std::ofstream(withRoot + "/root") << "";
    std::ofstream(wrongName + "/ROOT") << "";
    // Accepted with a lowercase extension and a lowercase root file. B.L lacks the file, and C.X
    // has the wrong extension even with ROOT present.
    EXPECT_TRUE(IsLibraryFolder(withRoot));
    EXPECT_FALSE(IsLibraryFolder(withoutRoot));
    EXPECT_FALSE(IsLibraryFolder(wrongName));
}

} // namespace
} // namespace pw
