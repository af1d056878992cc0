#pragma once

#include <string_view>

namespace pw {

// Whether a CAS registry number text is well formed: empty or blank, or three parts separated by "-"
// or line breaks, 50..9999999, 0..99 and 0..9, the last being the check digit of the first two.
// Used only to colour the cell: the text is stored as typed either way.
bool CasNumberValid(std::string_view text);

} // namespace pw
