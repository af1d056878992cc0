/*
 * Keeps a grid's ordered column list, with the default set built by the constructor, and gives
 * each column's starting width from the field table.
 */
#include "grid/ColumnList.h"

#include "grid/FieldInfo.h"

#include <algorithm>

namespace pw {

namespace {

constexpr TDataField kDefaultColumns[] = {
    dfRowIndex,  dfName,         dfMiscInfo,     dfFormula,       dfCompany,        dfCasNumber,
    dfMolWeight, dfBoilingPoint, dfMeltingPoint, dfRetentionTime, dfRetentionIndex, dfUserIndex,
    dfInclude,   dfMatch,        dfFull,         dfCondense,
};

// Width of a dfNone column that comes first.
constexpr int kFirstNoneWidth = 30;

} // namespace

TColumnList::TColumnList() {
    for (TDataField field : kDefaultColumns)
        AddColumn(field);
}

TDataField TColumnList::DataField(int ACol) const {
    return ACol >= 0 && ACol < Count() ? FItems[static_cast<size_t>(ACol)].DataField : dfNone;
}

void TColumnList::AddColumn(TDataField ADataField) {
    FItems.push_back(TColumn{ADataField});
}

void TColumnList::RemoveColumn(TDataField ADataField) {
    // Walking backwards means an erase cannot shift a column that has not been checked yet.
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<size_t>(i)].DataField == ADataField) FItems.erase(FItems.begin() + i);
}

void TColumnList::Move(int from, int to) {
    if (from < 0 || to < 0 || from >= Count() || to >= Count() || from == to) return;
    auto first = FItems.begin();
    // Moving forward rotates from..to left by one, so from 1 to 3 turns A B C D into A C D B.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

std::vector<int> TColumnList::Widths() const {
    std::vector<int> widths;
    widths.reserve(FItems.size());
    for (const TColumn& column : FItems) {
        if (column.DataField == dfNone)
            widths.push_back(widths.empty() ? kFirstNoneWidth : widths.back());
        else
            widths.push_back(FieldInfo(column.DataField).Width);
    }
    return widths;
}

} // namespace pw
