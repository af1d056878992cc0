// The CAS parsers of cell texts: the check-digit test on any text, and the stored number read back from
// any text and from its own formatted form.
#include "formats/PbmCodes.h"
#include "grid/CasNumber.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pw::CasNumberValid(text);
    const uint32_t number = pw::CasTextToNumber(text);
    if (pw::CasTextToNumber(pw::FormatCas(number)) != number) std::abort();
    return 0;
}
