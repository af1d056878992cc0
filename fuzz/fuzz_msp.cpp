// The MSP reader on any text, with both decimal separators.
#include "exchange/MspReader.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t written = 0;
    pw::ConvertMspText(text, separator, [&](std::string_view piece) { written += piece.size(); });
    return 0;
}
