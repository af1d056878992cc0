/*
 * Implements TLib's list operations over its vector of owned compounds, plus the release of stored
 * streams and a bulk text clean-up.
 */
#include "model/Lib.h"

namespace pw {

TLib::TLib() = default;

TLib::TLib(TLibHost host) : Host(std::move(host)) {}

TLib::~TLib() = default;

TCompound& TLib::Add(std::unique_ptr<TCompound> compound) {
    FItems.push_back(std::move(compound));
    return *FItems.back();
}

TCompound& TLib::Insert(int i, std::unique_ptr<TCompound> compound) {
    return **FItems.insert(FItems.begin() + i, std::move(compound));
}

void TLib::Delete(int i) {
    FItems.erase(FItems.begin() + i);
}

std::unique_ptr<TCompound> TLib::Extract(int i) {
    auto compound = std::move(FItems[static_cast<size_t>(i)]);
    FItems.erase(FItems.begin() + i);
    return compound;
}

// The target index counts after removal: in A B C, Move(0, 2) gives B C A and Move(2, 0) gives C A
// B.
void TLib::Move(int from, int to) {
    if (from == to) return;
    auto compound = Extract(from);
    FItems.insert(FItems.begin() + to, std::move(compound));
}

// Only the owning pointers swap, so references to both compounds stay valid.
void TLib::Exchange(int a, int b) {
    std::swap(FItems[static_cast<size_t>(a)], FItems[static_cast<size_t>(b)]);
}

void TLib::Clear() {
    FItems.clear();
}

void TLib::FreeStreams() {
    msC.reset();
    msI.reset();
    msF.reset();
    // Zero stamps switch off both change checks for their files.
    ftC = ftI = ftF = 0;
    ftcC = ftcI = ftcF = 0;
}

int TLib::CleanUpTextFields(bool bName, bool bInfo, bool bCompany, bool bReduceSpace, bool bReplaceLineBreaks,
                            bool bReplaceTabs) {
    // Counts the compounds that had any replacement, not the replacements themselves.
    int changed = 0;
    for (auto& compound : FItems)
        if (compound->CleanUpTextFields(bName, bInfo, bCompany, bReduceSpace, bReplaceLineBreaks,
                                        bReplaceTabs))
            ++changed;
    return changed;
}

} // namespace pw
