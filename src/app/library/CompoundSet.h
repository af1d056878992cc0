#pragma once

#include "model/Compound.h"
#include "model/Lib.h"

#include <algorithm>
#include <vector>

namespace pw::app {

// Compounds about to be destroyed: everybody holding a reference to one of them lets go of it first.
class TCompoundSet {
public:
    // Every compound of a library (it is being closed or reloaded).
    static TCompoundSet AllOf(const TLib& lib) {
        TCompoundSet set;
        set.FItems.reserve(static_cast<size_t>(lib.Count()));
        for (const auto& compound : lib)
            set.FItems.push_back(compound.get());
        set.Seal();
        return set;
    }
    // The compounds of list positions first..last of a library.
    static TCompoundSet Range(const TLib& lib, int first, int last) {
        TCompoundSet set;
        for (int i = std::max(first, 0); i <= last && i < lib.Count(); ++i)
            set.FItems.push_back(&lib[i]);
        set.Seal();
        return set;
    }

    bool Contains(const TCompound* compound) const {
        return compound && std::binary_search(FItems.begin(), FItems.end(), compound);
    }
    bool Empty() const { return FItems.empty(); }

private:
    void Seal() { std::sort(FItems.begin(), FItems.end()); }
    std::vector<const TCompound*> FItems;
};

} // namespace pw::app
