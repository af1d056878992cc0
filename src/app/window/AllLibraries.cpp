/*
 * Copies the column order and widths of one library frame to every other frame in the list. Each
 * target merges them into its own column list through the grid broadcast routine, then takes the
 * result.
 */
#include "app/window/AllLibraries.h"

#include "app/library/LibraryFrame.h"
#include "grid/BroadcastColumns.h"

namespace pw::app {

void BroadcastColumns(TfrLibrary& source, const std::vector<TfrLibrary*>& frames) {
    const std::vector<int> sourceWidths = source.ColumnWidths();
    for (TfrLibrary* target : frames) {
        if (target == &source) continue;
        TColumnList columns = target->ColumnList();
        std::vector<int> widths = target->ColumnWidths();
        pw::GridBroadcastColumns(source.ColumnList(), sourceWidths, columns, widths);
        target->SetColumns(columns, widths);
    }
}

} // namespace pw::app
