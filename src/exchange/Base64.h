#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pw {

// Standard base64 (RFC 4648 alphabet, "=" padding) with CR LF after every 76 output characters, also
// after the last 76 when the encoded length is a multiple of 76.
void AppendBase64Lines(std::string& out, const uint8_t* data, size_t size);

} // namespace pw
