#pragma once

#include "formats/PbmSpectrum.h"
#include "model/Compound.h"

#include <memory>

namespace pw {

// The compound of entry `k` as a load makes it (without its normalised spectrum and high-flag mass); the
// entry's spectra are moved into it.
std::unique_ptr<TCompound> CompoundFromPbmEntry(TPbmSpectrum& entry, int k);

} // namespace pw
