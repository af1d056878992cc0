/*
 * Checks copying the grid's selected rows into a new library or onto the end of another open
 * library. Names and Numbers read each compound row of a frame from grid row 1 on, since row 0 is
 * the header, so index i of their vectors belongs to grid row i + 1.
 */
#include "app/commands/FileCommandsFixture.h"

namespace pw::app::test {
namespace {

using A = TActionId;

class CopyCompoundsTest : public FileCommandsFixture {
protected:
    static std::vector<std::string> Names(const TfrLibrary& frame) {
        std::vector<std::string> names;
        for (int row = 1; row < frame.RowCount(); ++row)
            names.push_back(frame.GridRowToCompound(row)->Name());
        return names;
    }
    static std::vector<int> Numbers(const TfrLibrary& frame) {
        std::vector<int> numbers;
        for (int row = 1; row < frame.RowCount(); ++row)
            numbers.push_back(frame.GridRowToCompound(row)->Index);
        return numbers;
    }
};

TEST_F(CopyCompoundsTest, CopyToNewLibraryTakesTheSelectedRowsIntoTheNextNewLibrary) {
    TfmMain& window = Start(false);
    window.OpenLibraryTab(MakeLibrary("A.L", 10));
    Run(A::NewLibrary);
    window.SetActivePage(0);
    TfrLibrary& source = *Frame(0);
    const std::vector<std::string> before = Names(source);
    // Columns 2 to 4 and rows 3 to 5, so entries 2 to 4 of `before`; Library1 was already taken by
    // NewLibrary, so the copy goes into Library2.
    source.SetSelection({2, 3, 4, 5}, {2, 3});
    Run(A::CopyToNewLibrary);

    EXPECT_EQ(Captions(), (std::vector<QString>{"A", "Library1", "Library2"}));
    EXPECT_EQ(window.ActivePageIndex(), 2);
    const TfrLibrary& copy = *Frame(2);
    EXPECT_EQ(copy.GetPath(), "Library2");
    EXPECT_EQ(Names(copy), (std::vector<std::string>{before[2], before[3], before[4]}));
    // The copies are renumbered from 1 in the new library.
    EXPECT_EQ(Numbers(copy), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(copy.ProcessRequired());
    EXPECT_TRUE(copy.Modified());
    EXPECT_EQ(Names(source), before);
    EXPECT_FALSE(source.Modified());
}

// The "Copy to library" items of the grid menu: copies go to the end of another open library.
TEST_F(CopyCompoundsTest, CopiesAreNumberedAfterTheTargetsLastEntry) {
    TfmMain& window = Start(false);
    window.OpenLibraryTab(MakeLibrary("A.L", 6));
    window.OpenLibraryTab(MakeLibrary("B.L", 4));
    window.SetActivePage(0);
    TfrLibrary& source = *Frame(0);
    TfrLibrary& target = *Frame(1);
    // Top 6 and bottom 5 are given in reverse order; the selection still covers rows 5 and 6, as
    // the checks on names 4 and 5 show.
    source.SetSelection({0, 6, 9, 5}, {0, 6});
    ASSERT_NE(window.FileOps(), nullptr);
    window.FileOps()->CopySelectedCompounds(source, target);

    // The four entries of B keep 1 to 4, and the two copies follow as 5 and 6.
    EXPECT_EQ(Numbers(target), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Names(target)[4], Names(source)[4]);
    EXPECT_EQ(Names(target)[5], Names(source)[5]);
    EXPECT_NE(target.GridRowToCompound(5), source.GridRowToCompound(5)) << "copies, not the same entries";
    EXPECT_TRUE(target.ProcessRequired());
    EXPECT_FALSE(source.Modified());
    EXPECT_EQ(window.ActivePageIndex(), 0) << "the target tab does not become active";
}

} // namespace
} // namespace pw::app::test
