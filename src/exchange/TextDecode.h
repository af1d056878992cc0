#pragma once

#include <string>
#include <string_view>

namespace pw {

// Text files from other programs: a byte-order mark (UTF-8, UTF-16 little- or big-endian) selects the
// decoding into 8-bit Windows-1252 text (characters without a byte there become "?"), and `decoded`
// receives the result. Without a mark the bytes already are 8-bit text: returns false and leaves
// `decoded` alone, so the caller can use the bytes in place.
bool DecodeByByteOrderMark(std::string_view bytes, std::string& decoded);

} // namespace pw
