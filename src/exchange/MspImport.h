#pragma once

#include "exchange/ImportCollector.h"

#include <string_view>

namespace pw {

// Reads the entries of MSP text (8-bit, lines ended by CR LF, LF or CR) into library compounds, with the
// labels, entry ends and peak-list rules of the MSP reading that hands files to Data Analysis, and what a
// chemist expects beyond it:
// - "Name:" gives Name; "Comment:" and "Comments:" give MiscInfo (several are joined with "; ");
//   "Formula:"/"Form:" Formula; "Source:" Company; "CASNO:", "CAS#:" and "CAS:" the CAS number (its
//   leading digits and hyphens, so "71-43-2-N000001" and "71-43-2; NIST#: 1" give 71-43-2);
//   "MW:", "BP:", "MP:", "RI:" and "RT:" (minutes; also the longer "Retention_index:" forms) the numbers,
//   read with a decimal point or a decimal comma; "Synon: RI: ..." lines of Golm files the retention
//   index when the entry has no "RI:" line. A missing boiling or melting point is -300 (none).
// - The peak list's numbers are read with a decimal point; a peak list must hold exactly the peaks its
//   "Num Peaks:" line states.
// An entry is refused, with the line and the reason, when its peak list is missing, holds something that
// is not a number, has a mass without abundance or another number of peaks than stated, or holds values a
// library cannot store.
void ReadMspCompounds(std::string_view text, TImportCollector& collector,
                      const TTextPositionFn& position = {});

} // namespace pw
