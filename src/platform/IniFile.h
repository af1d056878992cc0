#pragma once

#include <string>

namespace pw {

// Reads one value of a Windows-style INI file: "[Section]" lines and "Key=Value" lines, section and key
// names compared without regard to letter case, the value trimmed of blanks and of one pair of
// surrounding quotes. The first matching key of the first matching section wins. A missing file,
// section or key gives the empty text.
std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key);

} // namespace pw
