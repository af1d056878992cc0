#include "formats/PbmCodes.h"

#include <cmath>

namespace pw {

double NearestEven(double x) {
    return std::nearbyint(x); // the default rounding mode rounds halves to even
}

namespace {

// Every code decoded once: a library load decodes millions of condensed peaks.
struct TCondenseRespTable {
    float Resp[65536];
    TCondenseRespTable() {
        for (int code = 0; code < 65536; ++code)
            Resp[code] = static_cast<float>(std::floor(std::exp(code / 1000.0) + 0.5));
        Resp[0] = 0;
        Resp[9210] = 9999;
    }
};

} // namespace

float CondenseRespFromCode(uint16_t code) {
    static const TCondenseRespTable table;
    return table.Resp[code];
}

uint16_t CondenseCodeFromResp(double resp) {
    if (!(resp >= 1)) return 0; // 0, fractions, negatives and NaN
    const double code = NearestEven(1000.0 * std::log(resp));
    return code >= 9210 ? 9210 : static_cast<uint16_t>(code);
}

std::string FormatCas(uint32_t number) {
    if (number == 0) return {};
    std::string digits = std::to_string(number);
    // Right-aligned in 11 characters: the check digit, two digits, then the rest.
    if (digits.size() < 11) digits.insert(0, 11 - digits.size(), ' ');
    std::string text = digits.substr(0, digits.size() - 3) + "-" + digits.substr(digits.size() - 3, 2) + "-" +
                       digits.substr(digits.size() - 1);
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

uint32_t CasTextToNumber(std::string_view text) {
    uint32_t value = 0; // wraps: the low 32 bits of a longer number
    for (char c : text) {
        if (c == '-' || c == ' ') continue;
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    return value;
}

float FullMassFromWord(uint16_t word) {
    // word / 20 never has more than two decimals, so the rounding to hundredths changes nothing.
    return static_cast<float>(word / 20.0);
}

} // namespace pw
