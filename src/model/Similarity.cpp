#include "model/Similarity.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pw {

namespace {

constexpr double kTolerance = 0.3;
constexpr size_t kGroup = 4;
constexpr size_t kShortSpectrum = 32;

uint16_t ScoreOf(TXCorrSums sums) {
    if (!(sums.S > 0)) return 0;
    const double score = 1000.0 - std::floor(1000.0 * double(sums.D) / double(sums.S));
    // A NaN (infinite abundances) scores 0 rather than reach an undefined conversion.
    return static_cast<uint16_t>(score >= 0 ? score : 0);
}

using TPeak = TXCorrReference::TPeak;

// The spectrum widened, with the sentinel after its last peak. Reuses the buffer it is given.
const TPeak* Widened(const TMassRespArray& spectrum, std::vector<TPeak>& buffer) {
    buffer.resize(spectrum.size() + 1);
    TPeak* out = buffer.data();
    for (const TMassResp& peak : spectrum)
        *out++ = {peak.Mass, peak.Resp};
    *out = {HUGE_VAL, 0};
    return buffer.data();
}

// One merge walk of TXCorrReference. Each step takes exactly the action XCorrSpectra takes in the same
// state: the conditions of its three loops exclude one another, and its NaN guard covers a state where
// none holds. Past the end of either spectrum its sentinel stands in: an infinite mass never pairs, and
// a state where none holds picks A while A has peaks, as the guard does.
//
// The sums are taken in double and rounded to float once per step. For a sum or difference of two
// floats that rounds exactly as the float operation itself (double has more than twice float's
// precision), so D and S come out bit for bit as XCorrSpectra's. An unpaired peak adds itself plus 0,
// which changes only -0 to +0, and neither sum is ever -0.
//
// The choices follow the data and would be mispredicted about every other step as branches, so they are
// masks: lane 0 of `alone` says "B alone" (A - B > 0.3), lane 1 "A alone" (B - A > 0.3).
struct TWalk {
    const TPeak* a = nullptr;
    const TPeak* b = nullptr;
    const TPeak* aEnd = nullptr;
    const TPeak* bEnd = nullptr;
    float D = 0;
    float S = 0;

    void Start(const TPeak* A, size_t na, const TPeak* B, size_t nb) {
        a = A;
        b = B;
        aEnd = A + na;
        bEnd = B + nb;
    }

    // Steps the walk surely still takes: each step moves a, b or both by one peak.
    size_t StepsLeftAtLeast() const { return static_cast<size_t>(std::max(aEnd - a, bEnd - b)); }

#if defined(__SSE2__)
    void Step() {
        const __m128d tolerance = _mm_set1_pd(kTolerance);
        const __m128d absMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
        const __m128d pa = _mm_loadu_pd(&a->Mass); // {mass, abundance}
        const __m128d pb = _mm_loadu_pd(&b->Mass);
        const __m128d bMinusA = _mm_sub_sd(pb, pa);
        const __m128d aMinusB = _mm_sub_sd(pa, pb);
        __m128d alone = _mm_cmpgt_pd(_mm_unpacklo_pd(aMinusB, bMinusA), tolerance);
        const __m128d pair = _mm_cmplt_sd(_mm_and_pd(bMinusA, absMask), tolerance);
        int bits = _mm_movemask_pd(alone);
        if ((bits | (_mm_movemask_pd(pair) & 1)) == 0) [[unlikely]] {
            bits = a < aEnd ? 2 : 1;
            alone = _mm_castsi128_pd(bits == 2 ? _mm_set_epi64x(-1, 0) : _mm_set_epi64x(0, -1));
        }
        // {A's abundance unless B goes alone, B's unless A goes alone}
        const __m128d kept = _mm_andnot_pd(alone, _mm_unpackhi_pd(pa, pb));
        const __m128d y = _mm_unpackhi_pd(kept, kept);
        const __m128d sum = _mm_add_sd(kept, y);
        const __m128d difference = _mm_and_pd(_mm_sub_sd(kept, y), absMask);
        const __m128d term = _mm_or_pd(_mm_and_pd(pair, difference), _mm_andnot_pd(pair, sum));
        D = D + static_cast<float>(_mm_cvtsd_f64(term));
        S = static_cast<float>(double(S) + _mm_cvtsd_f64(sum));
        a += 1 - (bits & 1);
        b += 1 - (bits >> 1);
    }
#else
    // The same step with branches, for processors without the vector instructions above.
    void Step() {
        bool aloneA = b->Mass - a->Mass > kTolerance;
        bool aloneB = a->Mass - b->Mass > kTolerance;
        const bool pair = std::fabs(b->Mass - a->Mass) < kTolerance;
        if (!(aloneA || aloneB || pair)) (a < aEnd ? aloneA : aloneB) = true;
        const double x = aloneB ? 0.0 : a->Resp;
        const double y = aloneA ? 0.0 : b->Resp;
        D = D + static_cast<float>(pair ? std::fabs(x - y) : x + y);
        S = static_cast<float>(double(S) + (x + y));
        a += !aloneB;
        b += !aloneA;
    }
#endif

    TXCorrSums Finish() {
        while (a < aEnd || b < bEnd)
            Step();
        return {D, S};
    }
};

// Walks the spectra of a group in step: each walk waits on its own comparisons, the others fill the wait.
template <size_t N>
void WalkGroup(const TMassRespArray* const* spectra, TXCorrSums* sums, const TPeak* b, size_t nb) {
    thread_local std::vector<TPeak> buffers[N];
    TWalk walks[N];
    for (size_t k = 0; k < N; ++k)
        walks[k].Start(Widened(*spectra[k], buffers[k]), spectra[k]->size(), b, nb);
    // Stepping all by what none can be short of needs no test per step.
    for (;;) {
        size_t steps = walks[0].StepsLeftAtLeast();
#pragma GCC unroll 8
        for (size_t k = 1; k < N; ++k)
            steps = std::min(steps, walks[k].StepsLeftAtLeast());
        if (steps == 0) break;
        for (size_t s = 0; s < steps; ++s) {
#pragma GCC unroll 8
            for (size_t k = 0; k < N; ++k)
                walks[k].Step();
        }
    }
    for (size_t k = 0; k < N; ++k)
        sums[k] = walks[k].Finish();
}

} // namespace

uint16_t XCorrSpectra(const TMassRespArray& A, const TMassRespArray& B) {
    return ScoreOf(XCorrSpectraSums(A, B));
}

TXCorrSums XCorrSpectraSums(const TMassRespArray& A, const TMassRespArray& B) {
    const size_t na = A.size();
    const size_t nb = B.size();
    size_t i = 0;
    size_t j = 0;
    // Plain float arithmetic rounds to 32 bits after every operation on x86-64 and other IEEE targets.
    float D = 0;
    float S = 0;
    while (i < na || j < nb) {
        const size_t iBefore = i;
        const size_t jBefore = j;
        while (i < na && (j >= nb || double(B[j].Mass) - double(A[i].Mass) > kTolerance)) {
            D = D + A[i].Resp;
            S = S + A[i].Resp;
            ++i;
        }
        while (j < nb && (i >= na || double(A[i].Mass) - double(B[j].Mass) > kTolerance)) {
            D = D + B[j].Resp;
            S = S + B[j].Resp;
            ++j;
        }
        while (i < na && j < nb && std::fabs(double(B[j].Mass) - double(A[i].Mass)) < kTolerance) {
            const float difference = A[i].Resp - B[j].Resp;
            D = D + std::fabs(difference);
            // Both abundances join S in one rounding.
            S = static_cast<float>(double(S) + (double(A[i].Resp) + double(B[j].Resp)));
            ++i;
            ++j;
        }
        // A NaN mass (from a damaged file) would fit none of the three cases; treat it as unpaired.
        if (i == iBefore && j == jBefore) {
            if (i < na) {
                D = D + A[i].Resp;
                S = S + A[i].Resp;
                ++i;
            } else {
                D = D + B[j].Resp;
                S = S + B[j].Resp;
                ++j;
            }
        }
    }
    return {D, S};
}

TXCorrReference::TXCorrReference(const TMassRespArray& B) : FSpectrum(B), FCount(B.size()) {
    Widened(B, FPeaks);
}

uint16_t TXCorrReference::Score(const TMassRespArray& A) const {
    const TMassRespArray* spectra[1] = {&A};
    uint16_t score = 0;
    ScoreMany(spectra, &score, 1);
    return score;
}

TXCorrSums TXCorrReference::Sums(const TMassRespArray& A) const {
    const TMassRespArray* spectra[1] = {&A};
    TXCorrSums sums;
    WalkGroup<1>(spectra, &sums, FPeaks.data(), FCount);
    return sums;
}

void TXCorrReference::ScoreMany(const TMassRespArray* const* Spectra, uint16_t* Scores, size_t Count) const {
    size_t k = 0;
    // Against a short spectrum (a condensed one) the walks are too short to repay setting them up.
    if (FCount >= kShortSpectrum)
        for (; k + kGroup <= Count; k += kGroup) {
            TXCorrSums sums[kGroup];
            WalkGroup<kGroup>(Spectra + k, sums, FPeaks.data(), FCount);
            for (size_t g = 0; g < kGroup; ++g)
                Scores[k + g] = ScoreOf(sums[g]);
        }
    for (; k < Count; ++k)
        Scores[k] = XCorrSpectra(*Spectra[k], FSpectrum);
}

} // namespace pw
