#include "model/Similarity.h"

#include <cmath>

namespace pw {

namespace {
constexpr double kTolerance = 0.3;
}

uint16_t XCorrSpectra(const TMassRespArray& A, const TMassRespArray& B) {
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
    if (!(S > 0)) return 0;
    const double score = 1000.0 - std::floor(1000.0 * double(D) / double(S));
    return static_cast<uint16_t>(score < 0 ? 0 : score);
}

} // namespace pw
