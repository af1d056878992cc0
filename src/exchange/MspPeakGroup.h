#pragma once

#include "exchange/NumberFormat.h"
#include "model/MassResp.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pw {

// The peak group of the MSP and MSL peak lists, "( 41  999) ": the mass as "%3.0f", the abundance
// (the normalised response in tenths) as "%4.0f", and the blank that follows.

// The most a group takes, and the room PutMspPeakGroup needs at p.
inline constexpr size_t kMspGroupMaxChars = 2 * kMaxFixedChars + 4;
// What the common group (whole mass below 1000, abundance below 10000) takes; its room at p.
inline constexpr size_t kMspGroupFastChars = 11;
inline constexpr size_t kMspGroupFastRoom = 12;

// Any group, through the general number notation.
[[gnu::always_inline]] inline char* PutMspPeakGroupGeneral(char* p, const TMassResp& peak) {
    *p++ = '(';
    p = PutFixedNotation(p, peak.Mass, 0, '.', 3);
    *p++ = ' ';
    p = PutFixedNotation(p, static_cast<double>(peak.Resp) / 10.0, 0, '.', 4);
    *p++ = ')';
    *p++ = ' ';
    return p;
}

// The common group as two stores built from the blank-padded digit table, or nullptr (nothing
// written) for any other group. The abundance rounds as the general notation does: an exact half (the
// shortest form of x.5 is x.5) away from zero, values within its tolerance of a half are left to it.
[[gnu::always_inline]] inline char* TryPutMspPeakGroupFast(char* p, const TMassResp& peak) {
    static_assert(std::endian::native == std::endian::little, "the group words are laid out little-endian");
    const float mass = peak.Mass;
    if (!(mass >= 0.0f && mass < 1000.0f)) return nullptr;
    const auto wholeMass = static_cast<uint32_t>(mass);
    if (static_cast<float>(wholeMass) != mass) return nullptr;
    const double abundance = static_cast<double>(peak.Resp) / 10.0;
    if (!(abundance >= 0.0 && abundance < 9999.25)) return nullptr;
    const auto whole = static_cast<uint32_t>(abundance);
    const double frac = abundance - static_cast<double>(whole);
    if (!(std::fabs(frac - 0.5) > abundance * 5e-16 + 1e-300) && frac != 0.5) return nullptr;
    const uint32_t units = whole + (frac >= 0.5 ? 1 : 0);
    // A mass below 1000 has a blank as its first table character: the "(" takes its place.
    const uint64_t massWord = (fixed_detail::kPadded4[wholeMass] & 0xFFFFFF00u) | '(';
    const uint64_t abundanceWord = fixed_detail::kPadded4[units];
    // "(mmm aaa" and "a) ", the last byte scratch.
    const uint64_t first = massWord | uint64_t{' '} << 32 | (abundanceWord & 0xFFFFFFu) << 40;
    const uint32_t second = (abundanceWord >> 24) | uint32_t{')'} << 8 | uint32_t{' '} << 16;
    std::memcpy(p, &first, sizeof first);
    std::memcpy(p + 8, &second, sizeof second);
    return p + kMspGroupFastChars;
}

// Any group; p needs room for kMspGroupMaxChars characters.
[[gnu::always_inline]] inline char* PutMspPeakGroup(char* p, const TMassResp& peak) {
    if (char* end = TryPutMspPeakGroupFast(p, peak)) return end;
    return PutMspPeakGroupGeneral(p, peak);
}

} // namespace pw
