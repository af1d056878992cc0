// Lock-file decoding: any bytes give well-formed UTF-8 without zero bytes, so a holder is never cut short.
#include "model/LockText.h"
#include "platform/Unicode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string holder =
        pw::DecodeLockText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!pw::IsValidUtf8(holder) || holder.find('\0') != std::string::npos) std::abort();
    return 0;
}
