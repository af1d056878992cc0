#include "model/Normalise.h"

namespace pw {

void BuildNorm(const TMassRespArray& full, TMassRespArray& norm) {
    float base = 0;
    for (const TMassResp& peak : full)
        if (peak.Resp >= base) base = peak.Resp;
    // Copy first (one allocation of the exact size), then scale in place.
    norm = full;
    const double b = base;
    for (TMassResp& peak : norm)
        peak.Resp = base > 0 ? static_cast<float>(peak.Resp / b * 10000.0) : 0.0f;
}

} // namespace pw
