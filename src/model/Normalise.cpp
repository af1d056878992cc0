#include "model/Normalise.h"

#include <cstddef>

namespace pw {

void BuildNorm(const TMassRespArray& full, TMassRespArray& norm) {
    float base = 0;
    for (const TMassResp& peak : full)
        if (peak.Resp >= base) base = peak.Resp;
    norm.resize(full.size());
    const double b = base;
    for (std::size_t i = 0; i < full.size(); ++i) {
        norm[i].Mass = full[i].Mass;
        norm[i].Flag = full[i].Flag;
        norm[i].Resp = base > 0 ? static_cast<float>(full[i].Resp / b * 10000.0) : 0.0f;
    }
}

} // namespace pw
