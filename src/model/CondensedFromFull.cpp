/*
 * Derives a compound's condensed spectrum from its full one. Full peaks are merged by rounded
 * mass, and the most abundant are kept and scaled. Each abundance is then coded and decoded into
 * Condensed, and the condensed-record fields are set from the result.
 */
#include "model/CondensedFromFull.h"

#include "formats/PbmCodes.h"

#include <algorithm>
#include <map>
#include <vector>

namespace pw {

namespace {

constexpr size_t kCondensedPeaks = 26;
constexpr float kLastReadableBucket = 1001;

} // namespace

void SetCondensedFromFull(TCompound& compound, int molecularIonMass) {
    std::map<double, float> byMass; // whole mass -> largest abundance
    for (const TMassResp& peak : compound.Full) {
        // Skips zero, negative and NaN abundances, so base stays above 0 whenever any peak is
        // kept.
        if (!(peak.Resp > 0)) continue;
        const float r = peak.Resp; // a copy: the peak record is packed
        float& resp = byMass[NearestEven(peak.Mass)];
        resp = std::max(resp, r);
    }
    std::vector<TMassResp> peaks;
    float base = 0;
    // The map yields masses in ascending order, which is why the stable sort below keeps the lower
    // mass first among equal abundances.
    for (const auto& [mass, resp] : byMass) {
        peaks.push_back({static_cast<float>(mass), resp, 0});
        base = std::max(base, resp);
    }
    // The most abundant first; the stable sort keeps the lower mass first among equals.
    std::stable_sort(peaks.begin(), peaks.end(),
                     [](const TMassResp& a, const TMassResp& b) { return a.Resp > b.Resp; });
    if (peaks.size() > kCondensedPeaks) peaks.resize(kCondensedPeaks);
    std::sort(peaks.begin(), peaks.end(),
              [](const TMassResp& a, const TMassResp& b) { return a.Mass < b.Mass; });

    compound.Condensed.clear();
    for (const TMassResp& peak : peaks) {
        // Scaled against the largest abundance: 50 of a base of 200 gives 2499.75, which is
        // rounded, then coded and read back.
        const float resp = CondenseRespFromCode(CondenseCodeFromResp(NearestEven(peak.Resp / base * 9999.0)));
        if (resp > 0) compound.Condensed.push_back({peak.Mass, resp, 0});
    }

    const size_t n = compound.Condensed.size();
    uint16_t ionIndex = n == 0 ? 0 : static_cast<uint16_t>(n - 1);
    for (size_t i = 0; i < n; ++i)
        if (compound.Condensed[i].Mass == static_cast<float>(molecularIonMass))
            ionIndex = static_cast<uint16_t>(i);
    compound.SetMolecularIonIndex(ionIndex);
    compound.SetSK2MI(ionIndex);
    compound.SetKVMax(0);
    compound.SetCondSize(static_cast<uint16_t>(n | 0x80));
    compound.SetLowMass(n == 0 ? 0.0f : compound.Condensed.front().Mass);
    // The unary plus copies the packed mass for std::min. A highest mass of 1200 gives 1001, and
    // an empty spectrum gives 1.
    compound.SetHighFlagMass(n == 0 ? 1.0f : std::min(+compound.Condensed.back().Mass, kLastReadableBucket));
}

} // namespace pw
