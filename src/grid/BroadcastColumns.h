#pragma once

#include "grid/ColumnList.h"

#include <vector>

namespace pw {

// Makes another grid follow a grid whose columns were moved or resized: the target's columns that the
// source also shows move, in the source's order, to the front and take the source's widths; columns
// the source does not show keep their order behind them. Widths travel with their columns.
// `TargetWidths` is one width per target column (reset to the defaults when its size does not fit).
void GridBroadcastColumns(const TColumnList& Source, const std::vector<int>& SourceWidths,
                          TColumnList& Target, std::vector<int>& TargetWidths);

} // namespace pw
