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

// Abundances within this distance of a half are left to the general notation.
inline constexpr double kMspHalfTolerance = 5e-12;

// The most a group takes, and the room PutMspPeakGroup needs at p.
inline constexpr size_t kMspGroupMaxChars = 2 * kMaxFixedChars + 4;
// What the common group (whole mass below 1000, abundance below 10000) takes, and its room at p.
inline constexpr size_t kMspGroupFastChars = 11;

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

// The common group stored in pieces from the blank-padded digit table, or nullptr (nothing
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
    // The general notation's tolerance, abundance * 5e-16, is below this bound for every abundance here.
    if (!(std::fabs(frac - 0.5) > kMspHalfTolerance) && frac != 0.5) return nullptr;
    const uint32_t units = whole + (frac >= 0.5 ? 1 : 0);
    // A mass below 1000 has a blank as its first table character: the "(" takes its place.
    const uint32_t massWord = (fixed_detail::kPadded4[wholeMass] & 0xFFFFFF00u) | '(';
    std::memcpy(p, &massWord, sizeof massWord);
    p[4] = ' ';
    std::memcpy(p + 5, &fixed_detail::kPadded4[units], sizeof(uint32_t));
    std::memcpy(p + 9, ") ", 2);
    return p + kMspGroupFastChars;
}

// Any group; p needs room for kMspGroupMaxChars characters.
[[gnu::always_inline]] inline char* PutMspPeakGroup(char* p, const TMassResp& peak) {
    if (char* end = TryPutMspPeakGroupFast(p, peak)) return end;
    return PutMspPeakGroupGeneral(p, peak);
}

} // namespace pw
