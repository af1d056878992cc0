#pragma once

#include "model/Lib.h"

#include <cstdint>
#include <memory>

namespace pw {

struct TSynthOptions {
    int Entries;
    int Peaks = 150; // full-spectrum peaks per entry, varied by up to a fifth either way
    uint32_t Seed = 1;
};

// A library of plausible compounds built in memory, the same for the same options: names, formulas with
// their molecular weights, CAS numbers with valid check digits, some missing values, full spectra in
// ascending mass with their normalised spectra, condensed spectra of up to 26 peaks. Every value is one
// the library files can hold exactly, so a written and reloaded copy compares equal field by field.
// Index and HeaderIndex run 1..N in list order; CondenseIndex ranks the entries by ascending
// HighFlagMass, then KVMax, as a full save files them.
std::unique_ptr<TLib> MakeSyntheticLib(const TSynthOptions& options);

} // namespace pw
