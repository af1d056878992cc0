#pragma once

#include <string>
#include <string_view>

namespace pw {

// Appends an 8-bit Windows-1252 compound text as XML character data in UTF-8: the five markup characters
// as entities, en and em dash as "-", bytes 0xA0-0xFF as numeric character references, other bytes of
// 0x80-0x9F as their UTF-8 characters. Control bytes that XML 1.0 forbids in every form become a blank
// (TAB, LF and CR stay), so one odd byte cannot make the whole document unreadable.
void AppendXmlText(std::string& out, std::string_view cp1252);

} // namespace pw
