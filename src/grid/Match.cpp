#include "grid/Match.h"

#include <algorithm>
#include <functional>
#include <system_error>
#include <thread>

namespace pw {

namespace {

// Below this many compounds a second thread costs more than it saves.
constexpr int kParallelFrom = 4096;

void MatchRange(TLib& lib, const TCompound& reference, bool UseCondense, int first, int last) {
    for (int i = first; i < last; ++i)
        lib[i].Match = lib[i].XCorr(reference, UseCondense);
}

} // namespace

void Match(TLib& lib, const TCompound* Compound, bool UseCondense) {
    if (Compound == nullptr) return;
    const int count = lib.Count();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    if (count < kParallelFrom || cores < 2) {
        MatchRange(lib, *Compound, UseCondense, 0, count);
        return;
    }
    // Each thread writes only the Match of its own half; the reference's spectra are only read.
    const int half = count / 2;
    std::thread second;
    try {
        second = std::thread(MatchRange, std::ref(lib), std::cref(*Compound), UseCondense, half, count);
    } catch (const std::system_error&) {
        MatchRange(lib, *Compound, UseCondense, 0, count);
        return;
    }
    MatchRange(lib, *Compound, UseCondense, 0, half);
    second.join();
}

} // namespace pw
