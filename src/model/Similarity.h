#pragma once

#include "model/MassResp.h"

#include <cstdint>

namespace pw {

// Score 0..1000 of two spectra in ascending mass order: a merge walk pairing peaks closer than 0.3,
// the sums kept as 32-bit floats so that scores match those of the library search.
uint16_t XCorrSpectra(const TMassRespArray& A, const TMassRespArray& B);

} // namespace pw
