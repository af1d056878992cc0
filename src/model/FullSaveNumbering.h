#pragma once

#include "model/Lib.h"

namespace pw {

// Numbers the entries of a library built in memory as a full save files them: Index and HeaderIndex
// 1..N in list order, CondenseIndex 1..N in ascending HighFlagMass, then KVMax, then list order.
void NumberForFullSave(TLib& lib);

} // namespace pw
