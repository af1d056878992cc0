#pragma once

#include "model/DataField.h"

#include <cstddef>
#include <vector>

namespace pw {

// One visible grid column.
struct TColumn {
    TDataField DataField = dfNone;
};

// The ordered visible columns of a grid: grid column i shows the field of item i.
class TColumnList {
public:
    // The default column set.
    TColumnList();

    int Count() const { return static_cast<int>(FItems.size()); }
    const TColumn& operator[](int i) const { return FItems[static_cast<size_t>(i)]; }
    // The field of column ACol; dfNone for a column index outside the list.
    TDataField DataField(int ACol) const;

    void AddColumn(TDataField ADataField);
    // Removes every column showing ADataField.
    void RemoveColumn(TDataField ADataField);
    void Clear() { FItems.clear(); }
    // Moves column `from` to position `to`; the columns between shift by one.
    void Move(int from, int to);

    // The initial pixel width of every column; a dfNone column takes the width of the one before it.
    std::vector<int> Widths() const;

private:
    std::vector<TColumn> FItems;
};

} // namespace pw
