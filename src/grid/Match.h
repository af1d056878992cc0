#pragma once

#include "model/Lib.h"

#include <functional>

namespace pw {

// Scores every compound of the library against Compound (itself included when it belongs to the
// library): Match := compound.XCorr(Compound, UseCondense). The order is unchanged; nothing happens
// without a compound. Large libraries are scored on two threads.
void Match(TLib& lib, const TCompound* Compound, bool UseCondense);

// Runs part(first, last) over 0..count: in two halves on two threads from `parallelFrom` items on (when
// the machine has two cores and a thread can be had), else at once. Waits for both halves on every
// path; an exception of either is passed on once both have ended, the first half's first.
void RunInTwoHalves(int count, int parallelFrom, const std::function<void(int first, int last)>& part);

} // namespace pw
