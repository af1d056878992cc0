#pragma once

#include "model/DataField.h"
#include "model/Lib.h"

namespace pw {

// Sorts the library by one field, descending when Desc. Every compound's Order is first set to its
// position; ties keep that order in both directions, so successive sorts act as one stable
// multi-key sort. A field without a key (dfNone) only renumbers Order.
void SortByField(TLib& lib, TDataField DataField, bool Desc);

// Whether sorting by the field reorders anything.
bool HasSortKey(TDataField DataField);

} // namespace pw
