#pragma once

#include "exchange/NumberFormat.h"
#include "model/MassResp.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pw {

// The peak line of the library's JCAMP-DX export, "41.0 999" and CR LF: the mass with one decimal, the
// response with none, no padding.

// The room PutJCampPeakPair needs at p.
inline constexpr size_t kJCampPairMaxChars = 2 * kMaxFixedChars + 4;

// Any pair, through the general number notation.
[[gnu::always_inline]] inline char* PutJCampPeakPairGeneral(char* p, const TMassResp& peak) {
    p = PutFixedNotation(p, peak.Mass, 1);
    *p++ = ' ';
    p = PutFixedNotation(p, peak.Resp, 0);
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

// The text of 0..9999 and a suffix as a word holding the characters in memory order, its length in the
// top byte: one load, one store and one add write it.
constexpr std::array<uint64_t, 10000> SuffixedDigitTexts(std::string_view suffix) {
    std::array<uint64_t, 10000> table{};
    for (uint32_t v = 0; v < 10000; ++v) {
        char text[8] = {};
        int n = 0;
        for (uint32_t scale = v >= 1000 ? 1000 : v >= 100 ? 100 : v >= 10 ? 10 : 1; scale > 0; scale /= 10)
            text[n++] = static_cast<char>('0' + v / scale % 10);
        for (const char c : suffix)
            text[n++] = c;
        uint64_t word = static_cast<uint64_t>(n) << 56;
        for (int i = 0; i < n; ++i)
            word |= static_cast<uint64_t>(static_cast<uint8_t>(text[i])) << (8 * i);
        table[v] = word;
    }
    return table;
}
inline constexpr auto kJCampMassTexts = SuffixedDigitTexts(".0 ");
inline constexpr auto kJCampRespTexts = SuffixedDigitTexts("\r\n");

// Writes the table text at p (8 bytes stored, those after the text scratch); returns its end.
[[gnu::always_inline]] inline char* PutTableText(char* p, uint64_t word) {
    std::memcpy(p, &word, sizeof word);
    return p + (word >> 56);
}

// The common pair, a whole mass below 10000 and a whole response below 2^24 (whole floats there are
// their own shortest form), written from the text tables; or nullptr (nothing written) for any other.
// Needs kJCampPairFastRoom characters of room at p.
[[gnu::always_inline]] inline char* TryPutJCampPeakPairFast(char* p, const TMassResp& peak) {
    static_assert(std::endian::native == std::endian::little, "the table words are laid out little-endian");
    const float mass = peak.Mass;
    const float resp = peak.Resp;
    if (!(mass >= 0.0f && mass < 10000.0f && resp >= 0.0f && resp < 16777216.0f)) return nullptr;
    const auto wholeMass = static_cast<uint32_t>(mass);
    const auto wholeResp = static_cast<uint32_t>(resp);
    if (static_cast<float>(wholeMass) != mass || static_cast<float>(wholeResp) != resp) return nullptr;
    p = PutTableText(p, kJCampMassTexts[wholeMass]);
    if (wholeResp < 10000) return PutTableText(p, kJCampRespTexts[wholeResp]);
    p = PutTableText(p, kJCampRespTexts[wholeResp / 10000]) - 2;
    p = fixed_detail::PutDigits4(p, wholeResp % 10000, 4);
    std::memcpy(p, "\r\n", 2);
    return p + 2;
}

inline constexpr size_t kJCampPairFastRoom = 20;

// Any pair; p needs room for kJCampPairMaxChars characters.
[[gnu::always_inline]] inline char* PutJCampPeakPair(char* p, const TMassResp& peak) {
    if (char* end = TryPutJCampPeakPairFast(p, peak)) return end;
    return PutJCampPeakPairGeneral(p, peak);
}

} // namespace pw
