#pragma once

#include "model/Lib.h"

namespace pw {

// Scores every compound of the library against Compound (itself included when it belongs to the
// library): Match := compound.XCorr(Compound, UseCondense). The order is unchanged; nothing happens
// without a compound. Large libraries are scored on two threads.
void Match(TLib& lib, const TCompound* Compound, bool UseCondense);

} // namespace pw
