#pragma once

#include "model/Lib.h"

#include <memory>
#include <string>
#include <string_view>

namespace pw {

// A hand-kept table of compounds (UTF-8 text) read into a new library, numbered as a full save files it.
//
// One block of "Key: value" lines per compound, blocks separated by empty lines, "#" lines ignored:
//   Name (required), Formula, CAS, MW, BP, MP, RI, RT (minutes), UI, Company, Off ("yes" or "no"),
//   Info (repeated for further lines, joined with line feeds) and Peaks (repeated to continue):
//   "mass abundance" pairs separated by commas, whole masses 1..2047 in ascending order, abundances in
//   percent of the base peak, one of them 100.
// BP and MP left out mean "not known" (-300). Numbers are written with a decimal point. Texts must
// exist in Windows-1252 and fit their fields. Full spectra hold the abundances times 100; condensed
// spectra are derived from them (SetCondensedFromFull), the molecular ion taken from the formula.
//
// Any fault is a FileError naming `source`, the line and the problem.
std::unique_ptr<TLib> ParseCompoundTable(std::string_view text, const std::string& source);
std::unique_ptr<TLib> ReadCompoundTable(const std::string& path);

// The nominal mass of a formula (most abundant isotope of each element, "C6H4Cl2" gives 146); 0 when
// the formula holds anything but element symbols of common organic elements and counts.
int NominalMass(std::string_view formula);

} // namespace pw
