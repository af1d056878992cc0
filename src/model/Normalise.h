#pragma once

#include "model/MassResp.h"

namespace pw {

// The full spectrum scaled so that its largest abundance is 10000: same peaks, same order. A spectrum
// without a positive abundance keeps its peaks with abundance 0.
void BuildNorm(const TMassRespArray& full, TMassRespArray& norm);

} // namespace pw
