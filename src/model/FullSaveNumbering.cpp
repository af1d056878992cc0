/*
 * Assigns the numbering a full save expects: list positions first, then condense ranks from a sort
 * of indices.
 */
#include "model/FullSaveNumbering.h"

#include <algorithm>
#include <numeric>

namespace pw {

void NumberForFullSave(TLib& lib) {
    const int n = lib.Count();
    for (int i = 0; i < n; ++i) {
        lib[i].Index = i + 1;
        lib[i].SetHeaderIndex(i + 1);
    }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const TCompound& x = lib[a];
        const TCompound& y = lib[b];
        if (x.HighFlagMass() != y.HighFlagMass()) return x.HighFlagMass() < y.HighFlagMass();
        if (x.KVMax() != y.KVMax()) return x.KVMax() < y.KVMax();
        // Falling back on list position makes the order total, so entries with equal keys rank as
        // in the list, as a stable sort would.
        return a < b;
    });
    for (int rank = 0; rank < n; ++rank)
        lib[order[static_cast<size_t>(rank)]].SetCondenseIndex(rank + 1);
}

} // namespace pw
