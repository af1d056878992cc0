#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Web addresses about a compound, built from the user's look-up templates. Texts are UTF-8 throughout:
// the compound's values are inserted as UTF-8, so that names with letters outside ASCII reach the
// browser intact.

inline constexpr std::string_view kCasPlaceholder = "<CAS>";
inline constexpr std::string_view kNamePlaceholder = "<NAME>";

// Decodes percent escapes of a whole address: "%XX" gives the byte XX, "%uXXXX" the UTF-8 bytes of that
// UTF-16 code unit (a surrogate pair written as two escapes gives its one character, a lone surrogate
// U+FFFD), a "%" that starts neither escape is dropped together with the two characters after it (the
// four after "%u"), and every other byte is kept.
std::string PercentDecode(std::string_view address);

// The addresses a look-up opens, in template order. A template is trimmed of blanks and control
// characters; one that then starts with "!" is switched off. With `byCas`, a non-empty CAS text and a
// template holding "<CAS>" (exact letter case), every "<CAS>" is replaced by the CAS text; the same with
// `byName`, "<NAME>" and the name. Each address is then percent-decoded.
std::vector<std::string> LookupAddresses(const std::vector<std::string>& templates, std::string_view cas,
                                         std::string_view name, bool byName, bool byCas);

} // namespace pw
