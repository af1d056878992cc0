#pragma once

#include "grid/GridCells.h"

#include <memory>
#include <string>

namespace pw::test {

// A grid showing every field once, over a library of one compound (an empty one unless given).
struct GridFixture {
    TColumnList columns;
    TLib lib;
    TGridCells cells{columns, lib};

    explicit GridFixture(std::unique_ptr<TCompound> compound = std::make_unique<TCompound>()) {
        columns.Clear();
        for (int f = 0; f < kDataFieldCount; ++f)
            columns.AddColumn(static_cast<TDataField>(f));
        lib.Add(std::move(compound));
    }
    TCompound& compound() { return lib[0]; }
    std::string text(TDataField field, bool formatted) { return cells.GridGetText(field, 1, formatted); }
    bool set(TDataField field, const std::string& value) { return cells.GridSetText(field, 1, value); }
};

} // namespace pw::test
