#include "grid/BroadcastColumns.h"

#include <algorithm>

namespace pw {

void GridBroadcastColumns(const TColumnList& Source, const std::vector<int>& SourceWidths,
                          TColumnList& Target, std::vector<int>& TargetWidths) {
    if (TargetWidths.size() != static_cast<size_t>(Target.Count())) TargetWidths = Target.Widths();
    // The next target position to fill; counting it apart from the source position keeps a field that
    // the target lacks from shifting every later match out of reach.
    int next = 0;
    for (int i = 0; i < Source.Count(); ++i) {
        int j = next;
        while (j < Target.Count() && Target[j].DataField != Source[i].DataField)
            ++j;
        if (j == Target.Count()) continue;
        if (static_cast<size_t>(i) < SourceWidths.size())
            TargetWidths[static_cast<size_t>(j)] = SourceWidths[static_cast<size_t>(i)];
        Target.Move(j, next);
        auto widths = TargetWidths.begin();
        std::rotate(widths + next, widths + j, widths + j + 1);
        ++next;
    }
}

} // namespace pw
