/*
 * Tests TCompound: default values, a deep Clone, and CleanUpTextFields. CleanUpTextFields takes
 * flags for name, misc info and company, then reduce-space, line-break and tab flags, and returns
 * whether anything changed. TLib is tested for counting the entries a clean-up changed, and for
 * Move, Exchange, Delete and Sort.
 */
#include "model/Compound.h"
#include "model/Lib.h"

#include <gtest/gtest.h>

using pw::TCompound;

TEST(Compound, PlainConstructionIsEmpty) {
    TCompound c;
    EXPECT_EQ(c.CasNumber(), "");
    EXPECT_FALSE(c.Off());
    EXPECT_EQ(c.Match, 0);
    EXPECT_TRUE(c.Full.empty());
    EXPECT_TRUE(c.Condensed.empty());
    EXPECT_TRUE(c.Norm.empty());
    EXPECT_EQ(c.MolWeight(), 0.0f);
    EXPECT_EQ(c.RawCondense.MassCount, 0);
}

TEST(Compound, CloneIsIndependentAndComplete) {
    TCompound c;
    c.SetName("Benzene");
    c.SetCasNumber("71-43-2");
    c.SetMolWeight(78.114f);
    c.SetOff(true);
    c.SetHighFlagMass(78);
    c.Full = {{77, 200, 0}, {78, 999, 0}};
    c.Condensed = {{78, 9999, 3}};
    c.RawCondense.KVMax = 0x1234;
    c.Index = 5;
    c.Match = 812;
    c.Order = 9;
    auto copy = c.Clone();
    // Changing the copy's spectrum leaves the original's, so Clone copies Full rather than sharing
    // it.
    copy->Full[0].Resp = 1;
    EXPECT_EQ(c.Full[0].Resp, 200.0f);
    EXPECT_EQ(copy->Name(), "Benzene");
    EXPECT_EQ(copy->CasNumber(), "71-43-2");
    EXPECT_TRUE(copy->Off());
    EXPECT_EQ(copy->HighFlagMass(), 78.0f);
    EXPECT_EQ(copy->Condensed[0].Flag, 3);
    EXPECT_EQ(copy->RawCondense.KVMax, 0x1234);
    EXPECT_EQ(copy->Index, 5);
    EXPECT_EQ(copy->Match, 812);
    EXPECT_EQ(copy->Order, 9);
}

// Each case gives a name, the text before, the line-break, tab and reduce-space flags, the text
// expected after, and whether a change is reported.
struct CleanUpCase {
    const char* name;
    std::string before;
    bool lineBreaks, tabs, reduceSpace;
    std::string after;
    bool changed;
};

class CleanUp : public ::testing::TestWithParam<CleanUpCase> {};

TEST_P(CleanUp, CleansTheName) {
    const auto& p = GetParam();
    TCompound c;
    c.SetName(p.before);
    // Only the name is chosen; the parameter's flags fill the last three arguments in the order
    // reduce, line breaks, tabs.
    EXPECT_EQ(c.CleanUpTextFields(true, false, false, p.reduceSpace, p.lineBreaks, p.tabs), p.changed);
    EXPECT_EQ(c.Name(), p.after);
}

// Line breaks turn each "\n" into one blank and leave "\r". Runs of blanks shrink to one but are
// not trimmed at the edges. A single blank and a tab with tabs off count as no change.
INSTANTIATE_TEST_SUITE_P(
    Texts, CleanUp,
    ::testing::Values(CleanUpCase{"FourBlanks", "A    B", false, false, true, "A B", true},
                      CleanUpCase{"CrLfKeepsCr", "A\r\nB", true, false, true, "A\r B", true},
                      CleanUpCase{"TabsAndBlanksRun", "A\t \tB", false, true, true, "A B", true},
                      CleanUpCase{"EdgesReducedNotRemoved", "   A   ", false, false, true, " A ", true},
                      CleanUpCase{"LineFeedsOnly", "A\n\nB", true, false, false, "A  B", true},
                      CleanUpCase{"NothingToDo", "A B\tC", true, false, true, "A B\tC", false}),
    [](const auto& info) { return info.param.name; });

TEST(Compound, CleanUpTouchesOnlyChosenFields) {
    TCompound c;
    c.SetName("A    B");
    c.SetMiscInfo("x    y");
    c.SetCompany("p    q");
    EXPECT_TRUE(c.CleanUpTextFields(true, false, false, true, false, false));
    EXPECT_EQ(c.Name(), "A B");
    EXPECT_EQ(c.MiscInfo(), "x    y");
    EXPECT_EQ(c.Company(), "p    q");
    EXPECT_TRUE(c.CleanUpTextFields(false, true, true, true, false, false));
    EXPECT_EQ(c.MiscInfo(), "x y");
    EXPECT_EQ(c.Company(), "p q");
}

TEST(Lib, CleanUpCountsChangedEntries) {
    pw::TLib lib;
    for (const char* name : {"A  B", "C", "D\tE"}) {
        auto c = std::make_unique<TCompound>();
        c->SetName(name);
        lib.Add(std::move(c));
    }
    EXPECT_EQ(lib.CleanUpTextFields(false, false, false, false, false, false), 0);
    // "A  B" and "D\tE" change and "C" does not, so the count is 2.
    EXPECT_EQ(lib.CleanUpTextFields(true, true, true, true, true, true), 2);
    EXPECT_EQ(lib[2].Name(), "D E");
}

TEST(Lib, ListOperationsKeepOwnership) {
    pw::TLib lib;
    for (int i = 1; i <= 4; ++i) {
        auto c = std::make_unique<TCompound>();
        c->Index = i;
        lib.Add(std::move(c));
    }
    // Move(0,3) gives 2,3,4,1, Exchange(0,1) gives 3,2,4,1, and Delete(2) drops 4.
    lib.Move(0, 3);
    lib.Exchange(0, 1);
    lib.Delete(2);
    ASSERT_EQ(lib.Count(), 3);
    EXPECT_EQ(lib[0].Index, 3);
    EXPECT_EQ(lib[1].Index, 2);
    EXPECT_EQ(lib[2].Index, 1);
    lib.Sort([](const TCompound& a, const TCompound& b) { return a.Index < b.Index; });
    EXPECT_EQ(lib[0].Index, 1);
    EXPECT_EQ(lib[2].Index, 3);
}
