#pragma once

#include <cstdint>

namespace pw {

// The 116-byte condensed record exactly as it lies in CONDENSE: every word still big-endian.
struct TRawCondense {
    uint32_t SpectrumIndex = 0;
    uint16_t SK2MI = 0;
    uint16_t LowMass = 0;
    uint16_t KVMax = 0;
    uint16_t MassCount = 0;
    uint16_t Mass[26] = {};
    uint16_t Resp[26] = {};
};
static_assert(sizeof(TRawCondense) == 116);

} // namespace pw
