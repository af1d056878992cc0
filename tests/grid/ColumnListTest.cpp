/*
 * Tests TColumnList, the ordered list of data-field columns with their widths, its header lookup
 * FieldByHeader, and GridBroadcastColumns, which makes one column list take the order and widths
 * of another. Of the two helpers, Fields reads a list's fields in order and ListOf builds a list
 * of exactly the given fields.
 */
#include "grid/ColumnList.h"
#include "grid/BroadcastColumns.h"
#include "grid/FieldInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

std::vector<TDataField> Fields(const TColumnList& list) {
    std::vector<TDataField> fields;
    for (int i = 0; i < list.Count(); ++i)
        fields.push_back(list[i].DataField);
    return fields;
}

TColumnList ListOf(std::initializer_list<TDataField> fields) {
    TColumnList list;
    // A new list starts with the default columns, so it is cleared before the wanted fields are
    // added.
    list.Clear();
    for (TDataField f : fields)
        list.AddColumn(f);
    return list;
}

TEST(TColumnList, DefaultColumnsInOrderWithHeadersAndWidths) {
    TColumnList list;
    std::string headers;
    for (int i = 0; i < list.Count(); ++i)
        headers += std::string(FieldInfo(list[i].DataField).Header) + "|";
    EXPECT_EQ(headers, "#|Name|Info|Formula|Company|CAS|MW|BP|MP|RT|RI|UI|Include|Match|Full|Cond|");
    EXPECT_EQ(list.Widths(),
              (std::vector<int>{50, 200, 200, 80, 60, 100, 60, 60, 60, 70, 70, 70, 50, 50, 40, 40}));
}

TEST(TColumnList, AddRemoveClearAndNoneWidths) {
    // The same field may appear more than once. A dfNone column gets 30 at the front but 200 after
    // a Name column, so its width depends on where it stands.
    TColumnList list = ListOf({dfNone, dfName, dfNone, dfSK2MI, dfName, dfNone});
    EXPECT_EQ(list.Widths(), (std::vector<int>{30, 200, 200, 140, 200, 200}));
    // RemoveColumn drops every column of the field, not just the first.
    list.RemoveColumn(dfName);
    EXPECT_EQ(Fields(list), (std::vector<TDataField>{dfNone, dfNone, dfSK2MI, dfNone}));
    list.RemoveColumn(dfNone);
    EXPECT_EQ(Fields(list), (std::vector<TDataField>{dfSK2MI}));
    // Indices outside the list read as dfNone rather than failing.
    EXPECT_EQ(list.DataField(-1), dfNone);
    EXPECT_EQ(list.DataField(1), dfNone);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(TColumnList, MoveShiftsTheColumnsBetween) {
    TColumnList list = ListOf({dfName, dfFormula, dfCasNumber, dfMatch});
    // Move takes the column out of its old place and inserts it at the new index, shifting the
    // columns between. Moving from 0 to 2 turns Name, Formula, CAS, Match into Formula, CAS, Name,
    // Match.
    list.Move(0, 2);
    EXPECT_EQ(Fields(list), (std::vector<TDataField>{dfFormula, dfCasNumber, dfName, dfMatch}));
    list.Move(3, 0);
    EXPECT_EQ(Fields(list), (std::vector<TDataField>{dfMatch, dfFormula, dfCasNumber, dfName}));
    // A target index past the end leaves the list unchanged.
    list.Move(0, 9);
    EXPECT_EQ(Fields(list), (std::vector<TDataField>{dfMatch, dfFormula, dfCasNumber, dfName}));
}

TEST(FieldByHeader, FindsEveryHeaderIgnoringLetterCase) {
    // The loop starts at field 1; the empty header is checked separately below and must not be
    // found.
    for (int f = 1; f < kDataFieldCount; ++f) {
        TDataField found = dfNone;
        ASSERT_TRUE(FieldByHeader(FieldInfo(static_cast<TDataField>(f)).Header, found));
        EXPECT_EQ(found, f);
    }
    TDataField found = dfNone;
    ASSERT_TRUE(FieldByHeader("molionidx", found));
    EXPECT_EQ(found, dfMolecularIonIndex);
    // A longer word is no match, so headers are compared whole, not as prefixes.
    EXPECT_FALSE(FieldByHeader("Names", found));
    EXPECT_FALSE(FieldByHeader("", found));
}

TEST(GridBroadcastColumns, TargetFollowsOrderAndWidths) {
    const struct {
        const char* what;
        TColumnList source;
        std::vector<int> sourceWidths;
        TColumnList target;
        std::vector<TDataField> order;
        std::vector<int> widths;
    } cases[] = {
        {"same order, new widths",
         ListOf({dfName, dfCasNumber}),
         {11, 22},
         ListOf({dfName, dfCasNumber}),
         {dfName, dfCasNumber},
         {11, 22}},
        {"moved column",
         ListOf({dfCasNumber, dfName, dfMatch}),
         {1, 2, 3},
         ListOf({dfName, dfMatch, dfCasNumber}),
         {dfCasNumber, dfName, dfMatch},
         {1, 2, 3}},
        {"target-only columns go behind",
         ListOf({dfMatch, dfName}),
         {7, 8},
         ListOf({dfFormula, dfName, dfSK2MI, dfMatch}),
         {dfMatch, dfName, dfFormula, dfSK2MI},
         {7, 8, 80, 140}},
        {"field the target lacks does not stop later ones",
         ListOf({dfName, dfFormula, dfMatch, dfFull}),
         {1, 2, 3, 4},
         ListOf({dfFull, dfMatch, dfName}),
         {dfName, dfMatch, dfFull},
         {1, 3, 4}},
        {"duplicates pair up in order",
         ListOf({dfName, dfName}),
         {5, 6},
         ListOf({dfName, dfMatch, dfName}),
         {dfName, dfName, dfMatch},
         {5, 6, 50}},
    };
    // Each source field pairs with the next unused target column of that field and takes the
    // source's width. Source fields the target lacks are skipped. Target-only columns keep their
    // own widths behind the paired ones, such as Formula 80 and SK2MI 140 after Match 7 and Name
    // 8.
    for (const auto& tc : cases) {
        // The cases are const, so each run works on a copy of the target and its own widths.
        TColumnList target = tc.target;
        std::vector<int> widths = target.Widths();
        GridBroadcastColumns(tc.source, tc.sourceWidths, target, widths);
        EXPECT_EQ(Fields(target), tc.order) << tc.what;
        EXPECT_EQ(widths, tc.widths) << tc.what;
    }
}

} // namespace
} // namespace pw
