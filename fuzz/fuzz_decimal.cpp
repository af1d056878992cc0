// The decimal parser of cell texts: any text, either separator. The fast path and the full conversion
// must agree, and a number read back from its own fixed notation must come back.
#include "platform/DecimalText.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    long double value = 0;
    const bool parsed = pw::ParseDecimal(text, separator, value);
    // Compared at the parser's own precision: a second rounding to double may differ by one unit.
    long double fast = 0;
    if (pw::TShortDecimal::Read(text, separator, fast)) {
        if (!parsed || value != fast) std::abort();
    }
    if (parsed && std::isfinite(value) && std::fabs(value) < 1e15L) {
        const std::string shown = pw::FormatFixed(static_cast<double>(value), 3, separator);
        long double again = 0;
        if (!pw::ParseDecimal(shown, separator, again)) std::abort();
    }
    return 0;
}
