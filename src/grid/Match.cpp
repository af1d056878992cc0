#include "grid/Match.h"

#include "model/Similarity.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>

namespace pw {

namespace {

// Below this many compounds a second thread costs more than it saves.
constexpr int kParallelFrom = 4096;

// How many compounds ahead the scoring asks for memory: the compounds and their spectra lie scattered
// over the heap, and waiting for each in turn would cost more than the scoring itself.
constexpr int kLookAhead = 4;

const TMassRespArray& Spectrum(const TCompound& c, bool UseCondense) {
    return UseCondense ? c.Condensed : c.Norm;
}

// Inlined by force: a call to a function that only prefetches is dropped by the compiler as having no effect.
[[gnu::always_inline]] inline void Prefetch(const TLib::TItems& list, int i, int last, bool UseCondense) {
    if (i + 2 * kLookAhead < last) {
        const TCompound* ahead = list[static_cast<size_t>(i + 2 * kLookAhead)].get();
        __builtin_prefetch(&Spectrum(*ahead, UseCondense));
        __builtin_prefetch(&ahead->Match, 1);
    }
    if (i + kLookAhead < last) {
        const TMassRespArray& spectrum = Spectrum(*list[static_cast<size_t>(i + kLookAhead)], UseCondense);
        const char* bytes = reinterpret_cast<const char*>(spectrum.data());
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + 64);
        __builtin_prefetch(bytes + 128);
    }
}

// Scores four compounds at a time, so that the reference's walks over them overlap. Larger blocks
// would ask for their memory in bursts larger than the processor keeps track of.
void MatchRange(TLib& lib, const TXCorrReference& reference, bool UseCondense, int first, int last) {
    const auto& list = lib.Items();
    constexpr int kBlock = 4;
    const TMassRespArray* spectra[kBlock];
    uint16_t scores[kBlock];
    for (int start = first; start < last; start += kBlock) {
        const int count = std::min(kBlock, last - start);
        for (int k = 0; k < count; ++k) {
            Prefetch(list, start + k, last, UseCondense);
            spectra[k] = &Spectrum(*list[static_cast<size_t>(start + k)], UseCondense);
        }
        reference.ScoreMany(spectra, scores, static_cast<size_t>(count));
        for (int k = 0; k < count; ++k)
            list[static_cast<size_t>(start + k)]->Match = scores[k];
    }
}

} // namespace

void RunInTwoHalves(int count, int parallelFrom, const std::function<void(int first, int last)>& part) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    if (count < parallelFrom || cores < 2) return part(0, count);
    const int half = count / 2;
    std::exception_ptr secondError;
    std::thread second;
    try {
        second = std::thread([&] {
            try {
                part(half, count);
            } catch (...) {
                secondError = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        return part(0, count);
    }
    try {
        part(0, half);
    } catch (...) {
        second.join();
        throw;
    }
    second.join();
    if (secondError) std::rethrow_exception(secondError);
}

void Match(TLib& lib, const TCompound* Compound, bool UseCondense) {
    if (Compound == nullptr) return;
    // compound.XCorr(Compound) walks the compound's spectrum against Compound's, prepared here once.
    const TXCorrReference reference(Spectrum(*Compound, UseCondense));
    // Each thread writes only the Match of its own half; the reference's spectra are only read.
    RunInTwoHalves(lib.Count(), kParallelFrom,
                   [&](int first, int last) { MatchRange(lib, reference, UseCondense, first, last); });
}

} // namespace pw
