/*
 * Tests SortByField, which reorders a library by one data field in either direction. The sort is
 * stable: entries with equal keys keep their order even when descending. Text folds only ASCII
 * letters. NaN comes after every number. Afterwards each compound's Order holds its position from
 * before the sort. TSortState is tested last: it picks the direction for a header click.
 */
#include "grid/SortByField.h"
#include "grid/SortState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pw {
namespace {

// A library whose compounds are told apart by their Index 1, 2, 3...
std::unique_ptr<TLib> MakeLib(int count, const std::function<void(TCompound&, int)>& fill) {
    auto lib = std::make_unique<TLib>();
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<TCompound>();
        c->Index = i + 1;
        fill(*c, i);
        lib->Add(std::move(c));
    }
    return lib;
}

// Lists the Index of each compound in library order, which is how every test reads back a sort.
std::vector<int> Indexes(const TLib& lib) {
    std::vector<int> out;
    for (const auto& c : lib)
        out.push_back(c->Index);
    return out;
}

std::unique_ptr<TLib> Named(const std::vector<std::string>& names) {
    return MakeLib(static_cast<int>(names.size()),
                   [&](TCompound& c, int i) { c.SetName(names[static_cast<size_t>(i)]); });
}

TEST(SortByField, EqualKeysKeepTheOrderInBothDirections) {
    // Every compound is left empty, so all keys are equal and only stability decides the order.
    for (TDataField field : {dfName, dfMolWeight, dfMatch, dfInclude, dfFull, dfSK2MI}) {
        for (bool desc : {false, true}) {
            auto owner = MakeLib(5, [](TCompound&, int) {});
            TLib& lib = *owner;
            // The swap makes the start order 5,2,3,4,1; a stable sort must give it back unchanged
            // in both directions.
            lib.Exchange(0, 4);
            SortByField(lib, field, desc);
            EXPECT_EQ(Indexes(lib), (std::vector<int>{5, 2, 3, 4, 1})) << field << desc;
        }
    }
}

TEST(SortByField, TextFoldsOnlyAsciiLettersAndShorterFirst) {
    // Ascending: "ab" goes before "abc" as the shorter of two strings that start alike. "abc" and
    // "ABC" compare equal and keep their order. The byte above 127 sorts last.
    auto owner = Named({"abc", "ab", "ABC", "b", "_x", "\xe9t\xe9", "Z"});
    TLib& lib = *owner;
    SortByField(lib, dfName, false);
    // Letters fold to upper case, so "_" (95) follows "Z" (90); the accented letter is not folded.
    EXPECT_EQ(Indexes(lib), (std::vector<int>{2, 1, 3, 4, 7, 5, 6}));
    SortByField(lib, dfName, true);
    EXPECT_EQ(Indexes(lib), (std::vector<int>{6, 5, 7, 4, 1, 3, 2})) << "abc and ABC keep their order";
}

TEST(SortByField, LongTextsThatShareTheirStart) {
    // Ascending 5,4,3,2,1: "1,2,3-tr" is a prefix of the one with an embedded NUL, which counts as
    // a character. Entry 2's folded "A" comes before entry 1's "B".
    auto owner = Named({"1,2,3-trichlorobenzene B", "1,2,3-TRICHLOROBENZENE a", "1,2,3-trichlorobenzene",
                        std::string("1,2,3-tr\0", 9), "1,2,3-tr"});
    TLib& lib = *owner;
    SortByField(lib, dfName, false);
    EXPECT_EQ(Indexes(lib), (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST(SortByField, NameThenIncludeActsAsStableMultiKeySort) {
    auto owner = MakeLib(6, [](TCompound& c, int i) {
        const char* names[] = {"delta", "alpha", "echo", "bravo", "foxtrot", "charlie"};
        c.SetName(names[i]);
        // Even i is excluded, so entries 1, 3 and 5 are off.
        c.SetOff(i % 2 == 0);
    });
    TLib& lib = *owner;
    SortByField(lib, dfName, false);
    SortByField(lib, dfInclude, false);
    // Included (odd i): alpha(2), bravo(4), charlie(6); then excluded: delta(1), echo(3), foxtrot(5).
    EXPECT_EQ(Indexes(lib), (std::vector<int>{2, 4, 6, 1, 3, 5}));
    SortByField(lib, dfInclude, true);
    // Descending by include puts the excluded group first, and each group keeps its name order
    // from the earlier sort.
    EXPECT_EQ(Indexes(lib), (std::vector<int>{1, 3, 5, 2, 4, 6}));
}

TEST(SortByField, NumericKeysBothDirections) {
    const struct {
        TDataField field;
        std::function<void(TCompound&, int)> fill;
        std::vector<int> ascending;
    } cases[] = {
        {dfMatch,
         [](TCompound& c, int i) {
             // Ascending 1,4,2,3 is 0, 500, 1000, 65535: the 16-bit values are compared unsigned.
             c.Match = std::vector<uint16_t>{0, 1000, 65535, 500}[size_t(i)];
         },
         {1, 4, 2, 3}},
        {dfBoilingPoint,
         [](TCompound& c, int i) {
             c.SetBoilingPoint(std::vector<float>{80.1f, -300, 80.0f, -0.5f}[size_t(i)]);
         },
         {2, 4, 3, 1}},
        {dfRetentionTime,
         [](TCompound& c, int i) {
             // 1e-300 and -1e-300 stay apart from 0, so the keys are compared in double.
             c.SetRetentionTime(std::vector<double>{1e-300, 0, -1e-300, 5}[size_t(i)]);
         },
         {3, 2, 1, 4}},
        {dfHeaderIndex,
         [](TCompound& c, int i) {
             // The order of INT32_MIN, -1, 3, INT32_MAX holds at both extremes of int.
             c.SetHeaderIndex(std::vector<int>{3, INT32_MIN, INT32_MAX, -1}[size_t(i)]);
         },
         {2, 4, 1, 3}},
        {dfKVMax,
         [](TCompound& c, int i) {
             // 32768 sorts above 1, not as a negative value.
             c.SetKVMax(std::vector<uint16_t>{65535, 0, 32768, 1}[size_t(i)]);
         },
         {2, 4, 3, 1}},
        {dfFull,
         [](TCompound& c, int i) {
             // dfFull sorts by the number of peaks: 0, 1, 3, 700.
             c.Full.resize(std::vector<size_t>{3, 0, 700, 1}[size_t(i)]);
         },
         {2, 4, 1, 3}},
        {dfCondense,
         [](TCompound& c, int i) {
             c.Condensed.resize(std::vector<size_t>{26, 2, 1, 0}[size_t(i)]);
         },
         {4, 3, 2, 1}},
        {dfMolecularIonIndex,
         [](TCompound& c, int i) {
             c.SetMolecularIonIndex(std::vector<uint16_t>{9, 3, 31, 0}[size_t(i)]);
         },
         {4, 2, 1, 3}},
        {dfRowIndex,
         [](TCompound& c, int i) {
             // Here the sort key is Index itself, so the expected list holds the Index values
             // -2,4,7,9 rather than start positions.
             c.Index = std::vector<int>{7, -2, 4, 9}[size_t(i)];
         },
         {-2, 4, 7, 9}},
    };
    for (const auto& tc : cases) {
        auto owner = MakeLib(4, tc.fill);
        TLib& lib = *owner;
        std::vector<int> before = Indexes(lib);
        SortByField(lib, tc.field, false);
        EXPECT_EQ(Indexes(lib), tc.ascending) << tc.field;
        SortByField(lib, tc.field, true);
        // No two keys are equal, so descending must be the exact reverse of ascending.
        EXPECT_EQ(Indexes(lib), std::vector<int>(tc.ascending.rbegin(), tc.ascending.rend())) << tc.field;
    }
}

TEST(SortByField, DescendingMatchPutsBestFirstAndUnmatchedLast) {
    auto owner = MakeLib(4, [](TCompound& c, int i) {
        // Descending gives 1000, 12, 0, 0; the two zeros keep their start order 1 then 4.
        c.Match = std::vector<uint16_t>{0, 1000, 12, 0}[size_t(i)];
    });
    TLib& lib = *owner;
    SortByField(lib, dfMatch, true);
    EXPECT_EQ(Indexes(lib), (std::vector<int>{2, 3, 1, 4}));
}

TEST(SortByField, NotANumberSortsAfterEveryNumber) {
    auto owner = MakeLib(4, [](TCompound& c, int i) {
        // Ascending -1, 1, 2 then NaN: entries 3, 4, 1, 2.
        c.SetUserIndex(std::vector<double>{2, std::nan(""), -1, 1}[size_t(i)]);
    });
    TLib& lib = *owner;
    SortByField(lib, dfUserIndex, false);
    EXPECT_EQ(Indexes(lib), (std::vector<int>{3, 4, 1, 2}));
}

TEST(SortByField, NoneOnlyRenumbersOrder) {
    auto owner = MakeLib(3, [](TCompound& c, int i) { c.Order = 100 - i; });
    TLib& lib = *owner;
    // The swap gives 3,2,1; dfNone leaves that order and only overwrites Order (here 100 - i) with
    // 0, 1, 2.
    lib.Exchange(0, 2);
    SortByField(lib, dfNone, false);
    EXPECT_EQ(Indexes(lib), (std::vector<int>{3, 2, 1}));
    for (int i = 0; i < lib.Count(); ++i)
        EXPECT_EQ(lib[i].Order, i);
}

TEST(SortByField, OrderHoldsThePositionBeforeTheSort) {
    auto owner = Named({"c", "a", "b"});
    TLib& lib = *owner;
    // "a" came from position 1, "b" from 2 and "c" from 0.
    SortByField(lib, dfName, false);
    EXPECT_EQ(lib[0].Order, 1);
    EXPECT_EQ(lib[1].Order, 2);
    EXPECT_EQ(lib[2].Order, 0);
}

TEST(SortByField, EmptyLibrary) {
    TLib lib;
    SortByField(lib, dfName, true);
    EXPECT_EQ(lib.Count(), 0);
}

} // namespace
} // namespace pw

namespace pw {
namespace {

// The first NextDescending on a field gives ascending, and repeats on the same field alternate. A
// new field starts ascending. After Sorted(dfMatch) the last field is Match, so CasNumber starts
// ascending again instead of flipping. SortDataField reports the field of the last NextDescending.
TEST(TSortState, HeaderDoubleClicksAlternateOnTheSameField) {
    TSortState state;
    EXPECT_EQ(state.SortDataField(), dfNone);
    EXPECT_FALSE(state.NextDescending(dfName)) << "the first sort is ascending";
    EXPECT_TRUE(state.NextDescending(dfName));
    EXPECT_FALSE(state.NextDescending(dfName));
    EXPECT_FALSE(state.NextDescending(dfCasNumber)) << "another header starts ascending";
    state.Sorted(dfMatch); // the best-match sort of a double-click on a Match cell
    EXPECT_FALSE(state.NextDescending(dfCasNumber));
    EXPECT_EQ(state.SortDataField(), dfCasNumber);
}

} // namespace
} // namespace pw
