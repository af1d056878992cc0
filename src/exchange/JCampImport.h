#pragma once

#include "exchange/ImportCollector.h"

#include <string_view>

namespace pw {

// Reads the mass spectra of JCAMP-DX text (4.24 and 5, lines ended by CR LF, LF or CR) into library
// compounds. Labels are compared as the standard asks, ignoring letter case, blanks, "-", "/" and "_";
// "$$" starts a comment; a line that does not start with "##" continues the value before it.
// - Each "##TITLE=" starts a block ("##END=" closes one, and the next title closes a block that was not
//   closed). A block of "##DATA TYPE=LINK" holds the blocks that follow until its "##END="; they take the
//   values they do not give themselves from it.
// - A block of "##DATA TYPE=MASS SPECTRUM" with a "##PEAK TABLE=(XY..XY)" or "##XYDATA=(XY..XY)" table of
//   plain numbers (AFFN; separators blanks, "," and ";"), scaled by "##XFACTOR=" and "##YFACTOR=", becomes
//   one compound: "##TITLE=" (or "##CAS NAME=") Name, "##CAS REGISTRY NO=" CasNumber, "##MOLFORM=" Formula
//   (blanks and counts of 1 removed from the spaced form "C 3 H 8 O 1"), "##MW=", "##BP=", "##MP="; and
//   what this program's export writes besides: "##SAMPLE DESCRIPTION=" MiscInfo, "##NAMES=" Company,
//   "##Library_RI=" or "##$RETENTION INDEX=" RetentionIndex, "##Library_RT=" RetentionTime (minutes),
//   "##Library_UI=" UserIndex. A missing boiling or melting point is -300 (none).
// A block is refused, with its line and the reason, when it is not a mass spectrum, has no table, a table
// form other than (XY..XY), compressed data (the SQZ, DIF and DUP forms), something that is not a number,
// a number of peaks other than "##NPOINTS=" states, or values a library cannot store.
void ReadJCampCompounds(std::string_view text, TImportCollector& collector,
                        const TTextPositionFn& position = {});

// Whether text starts as JCAMP-DX does: its first line that is not blank starts with "##".
bool LooksLikeJCamp(std::string_view text);

} // namespace pw
