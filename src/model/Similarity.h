#pragma once

#include "model/MassResp.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw {

// Score 0..1000 of two spectra in ascending mass order: a merge walk pairing peaks closer than 0.3,
// the sums kept as 32-bit floats so that scores match those of the library search.
uint16_t XCorrSpectra(const TMassRespArray& A, const TMassRespArray& B);

// The two sums the score is taken from: D of the differences, S of all abundances.
struct TXCorrSums {
    float D = 0;
    float S = 0;
};
TXCorrSums XCorrSpectraSums(const TMassRespArray& A, const TMassRespArray& B);

// One spectrum B prepared for scoring many spectra A against it: Score(A) == XCorrSpectra(A, B) for
// every A, bit for bit. The walk takes no data-dependent branches, and ScoreMany runs several walks in
// step so that the latency of each overlaps the others'.
class TXCorrReference {
public:
    explicit TXCorrReference(const TMassRespArray& B);

    uint16_t Score(const TMassRespArray& A) const;
    // XCorrSpectraSums(A, B) by the walk ScoreMany steps, whatever the length of B.
    TXCorrSums Sums(const TMassRespArray& A) const;
    // Scores[k] = Score(*Spectra[k]) for k < Count.
    void ScoreMany(const TMassRespArray* const* Spectra, uint16_t* Scores, size_t Count) const;

    // A peak with both values widened: every comparison and sum of the walk is taken in double.
    struct TPeak {
        double Mass;
        double Resp;
    };

private:
    // B's peaks and a sentinel (infinite mass, no abundance) past the last one, so that the walk reads
    // them without a bounds check.
    std::vector<TPeak> FPeaks;
    TMassRespArray FSpectrum; // as given, for the plain walk
    size_t FCount;
};

} // namespace pw
