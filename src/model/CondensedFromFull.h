#pragma once

#include "model/Compound.h"

namespace pw {

// Fills the condensed spectrum and the condensed-record fields of a compound from its full spectrum, for
// entries built without the processing program:
// - the 26 most abundant peaks (of equal ones the lower mass), masses rounded to whole numbers (peaks
//   that meet keep the larger abundance), listed in ascending mass with flag 0;
// - abundances scaled so that the largest is 9999, each rounded to the abundance its stored code reads
//   back as; peaks that would read back as 0 are left out;
// - LowMass the lowest and HighFlagMass the highest of these masses (at most 1001, the last bucket that
//   reads back);
// - MolecularIonIndex, and the low five bits of SK2MI, the place of the peak at `molecularIonMass`,
//   or of the highest mass when there is no such peak; KVMax 0; CondSize the peak count with bit 7
//   set, as the writer stores it, so the record does not ask for processing.
void SetCondensedFromFull(TCompound& compound, int molecularIonMass);

} // namespace pw
