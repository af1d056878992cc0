#include "app/commands/CompoundRows.h"

#include "app/library/LibraryFrame.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace pw::app {

// Clones each selected compound, inserts the clones right after their originals, then renumbers
// every compound's Index 1..N in library order.
void DuplicateCompounds(TfrLibrary& frame) {
    const TGridRect block = frame.Selection().Ordered();
    const int top = std::max(block.Top, 1);
    const int bottom = std::min(block.Bottom, frame.RowCount() - 1);
    if (top <= bottom) {
        std::vector<std::unique_ptr<TCompound>> copies;
        copies.reserve(static_cast<size_t>(bottom - top + 1));
        for (int row = top; row <= bottom; ++row)
            copies.push_back(frame.GridRowToCompound(row)->Clone());
        frame.InsertAfterEach(top - 1, std::move(copies));
    }
    TLib& lib = frame.Lib();
    // The renumbering runs even when nothing was selected.
    for (int i = 0; i < lib.Count(); ++i)
        lib[i].Index = i + 1;
    frame.CompoundsChanged();
    frame.SetProcessRequired(true);
}

} // namespace pw::app
