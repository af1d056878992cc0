/*
 * Builds a library of made-up compounds that comes out the same each time for the same options,
 * all drawn from one seeded generator. For each entry in turn, MakeSyntheticLib draws the text
 * fields, then a formula whose weight sets the top mass of the full spectrum, then the full
 * spectrum, its normalised copy and a condensed spectrum. When all entries are in, it numbers the
 * library for a full save. Every draw comes from the same TRandom in a fixed order, so adding,
 * removing or reordering any draw changes every entry after it.
 */
#include "model/Synthetic.h"

#include "formats/PbmCodes.h"
#include "model/FullSaveNumbering.h"
#include "model/Normalise.h"

#include <algorithm>
#include <string>

namespace pw {

namespace {

// splitmix64: the same sequence on every platform and standard library.
class TRandom {
public:
    explicit TRandom(uint64_t seed) : FState(seed) {}
    // Each call adds a fixed increment to the state and mixes the result, so the sequence depends
    // only on the seed and the number of calls.
    uint64_t Next() {
        uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in lo..hi.
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
    // Chance(40) holds when Range gives 1..40, that is for 40 of the 100 equal values; 0 never
    // holds and 100 always does.
    bool Chance(int percent) { return Range(1, 100) <= percent; }

private:
    uint64_t FState;
};

const char* const kPrefixes[] = {"Methyl", "Ethyl", "Propyl",  "Butyl", "Pentyl", "Hexyl", "Phenyl",
                                 "Chloro", "Bromo", "Hydroxy", "Amino", "Nitro",  "Cyclo", "Iso"};
const char* const kStems[] = {"benzene", "toluene",    "phenol",  "pyridine", "furan",     "naphthalene",
                              "acetate", "propanoate", "octanol", "decane",   "thiophene", "indole"};
const char* const kSuffixes[] = {"",
                                 "",
                                 "",
                                 ", 2-methyl-",
                                 ", 4-(1-methylethyl)-",
                                 " (E)-",
                                 " (Z)-",
                                 ", \xB5-oxo-",
                                 " TMS derivative",
                                 ", 3,5-di-tert-butyl-"};
const char* const kInfos[] = {"",
                              "",
                              "Synthetic entry",
                              "Retention on a 5% phenyl column",
                              "Source: in-house measurement, 70 eV",
                              "Purity \xB1 2%",
                              ("Measured at 230 \xB0" // the escape must end before the C
                               "C")};

struct TElement {
    const char* Symbol;
    int MilliMass; // average atomic mass in thousandths
};
const TElement kElements[] = {{"C", 12011}, {"H", 1008},   {"N", 14007}, {"O", 15999},
                              {"S", 32065}, {"Cl", 35453}, {"Br", 79904}};

// A name is a prefix, sometimes a second prefix after a hyphen, a stem and a suffix; only some
// names get the entry number, so two entries can share a name.
std::string MakeName(TRandom& random, int k) {
    std::string name = kPrefixes[random.Range(0, std::size(kPrefixes) - 1)];
    if (random.Chance(40)) name += std::string("-") + kPrefixes[random.Range(0, std::size(kPrefixes) - 1)];
    name += kStems[random.Range(0, std::size(kStems) - 1)];
    name += kSuffixes[random.Range(0, std::size(kSuffixes) - 1)];
    if (random.Chance(5)) name += " #" + std::to_string(k); // a few names of the longer kind
    return name;
}

// Formula in Hill order and its molecular weight in thousandths.
std::string MakeFormula(TRandom& random, uint32_t& milliWeight) {
    // Each index of counts matches kElements, so counts[0] is carbon and counts[1] hydrogen, at
    // most 2C+2.
    int counts[std::size(kElements)] = {};
    counts[0] = random.Range(1, 30);
    counts[1] = random.Range(0, 2 * counts[0] + 2);
    counts[2] = random.Chance(30) ? random.Range(1, 4) : 0;
    counts[3] = random.Chance(60) ? random.Range(1, 6) : 0;
    counts[4] = random.Chance(10) ? random.Range(1, 2) : 0;
    counts[5] = random.Chance(10) ? random.Range(1, 3) : 0;
    counts[6] = random.Chance(5) ? 1 : 0;
    std::string formula;
    milliWeight = 0;
    // A count of 0 leaves the element out and a count of 1 writes the symbol alone; C2H6O weighs
    // 2*12011 + 6*1008 + 15999 = 46069, that is 46.069.
    for (size_t e = 0; e < std::size(kElements); ++e) {
        if (counts[e] == 0) continue;
        formula += kElements[e].Symbol;
        if (counts[e] > 1) formula += std::to_string(counts[e]);
        milliWeight += static_cast<uint32_t>(counts[e] * kElements[e].MilliMass);
    }
    return formula;
}

// A registry number with a valid check digit: the digits weighted 1, 2, 3... from the right, mod 10.
uint32_t MakeCas(TRandom& random) {
    const uint32_t body =
        static_cast<uint32_t>(random.Range(50, 4294966)); // the whole number must fit 32 bits
    // For body 50 and 12 the digits are 5012, weighted from the right as 2*1 + 1*2 + 0*3 + 5*4 =
    // 24, so the check digit is 4 and the number 50124; the largest body gives at most 4294966999,
    // below 2^32.
    uint32_t digits = body * 100 + static_cast<uint32_t>(random.Range(0, 99));
    uint32_t sum = 0;
    for (uint32_t rest = digits, weight = 1; rest > 0; rest /= 10, ++weight)
        sum += (rest % 10) * weight;
    return digits * 10 + sum % 10;
}

void MakeFull(TRandom& random, int peaks, int maxMass, TMassRespArray& full) {
    full.clear();
    full.reserve(static_cast<size_t>(peaks));
    const bool fractional = random.Chance(5);    // a few spectra with masses in tenths
    const int scale = random.Chance(10) ? 8 : 1; // a few beyond 16383, multiples of 8 store exactly
    // Distinct masses ascending from 15, spread so that they end near the highest mass.
    const int top = std::max(maxMass, 14 + peaks);
    int mass = 14;
    for (int i = 0; i < peaks; ++i) {
        const int left = peaks - i;
        const int room = top - mass;
        // The upper bound room - left + 1 leaves every remaining peak a step of at least 1, and
        // 2*room/left - 1 aims the average step at room/left so the masses spread towards top; for
        // 3 peaks and top 50 the first step is drawn from 1..23.
        const int maxStep = std::clamp(2 * room / left - 1, 1, room - left + 1);
        mass += random.Range(1, maxStep);
        // Tenths never reach 1 and each step is at least 1, so fractional masses still ascend.
        const float m =
            fractional ? static_cast<float>(mass + random.Range(0, 9) / 10.0) : static_cast<float>(mass);
        full.push_back({m, static_cast<float>(random.Range(1, 9999) * scale), 0});
    }
    // The highest abundance any draw can reach goes to one random peak, so each nonempty spectrum
    // has a peak at 9999 times its scale.
    if (!full.empty()) full[static_cast<size_t>(random.Range(0, peaks - 1))].Resp = 9999.0f * scale;
}

void MakeCondensed(TRandom& random, const TMassRespArray& full, TCompound& c) {
    // An empty full spectrum still gets 0 to 3 condensed peaks; otherwise the count is 1 up to the
    // full spectrum's size, at most 26.
    const int n = full.empty() ? random.Range(0, 3) : random.Range(1, std::min<int>(26, full.size()));
    c.Condensed.clear();
    int mass = random.Range(10, 40);
    for (int i = 0; i < n; ++i) {
        mass = std::min(2047, mass + random.Range(1, 40));
        // Abundances the stored code reproduces: the code of a whole abundance of at least 2, decoded.
        const float resp = i == 0 ? 9999 : CondenseRespFromCode(CondenseCodeFromResp(random.Range(2, 9999)));
        c.Condensed.push_back(
            {static_cast<float>(mass), static_cast<float>(resp), static_cast<uint16_t>(random.Range(0, 7))});
    }
    // ionIndex is below 26 and fits the low five bits of SK2MI, under upper bits of 0..1023.
    const uint16_t ionIndex = static_cast<uint16_t>(n == 0 ? 0 : random.Range(0, n - 1));
    c.SetSK2MI(static_cast<uint16_t>((random.Range(0, 1023) << 5) | ionIndex)); // bit 15 is never stored
    c.SetMolecularIonIndex(ionIndex);
    c.SetLowMass(n == 0 ? 0.0f : c.Condensed.front().Mass);
    c.SetKVMax(static_cast<uint16_t>(random.Range(0, 9999)));
    c.SetCondSize(static_cast<uint16_t>(n | 0x80));
    // Buckets 1002 and 1003 do not read back: slot 1002 of CONDENSE.IND marks the end of the records.
    c.SetHighFlagMass(
        static_cast<float>(std::clamp(n == 0 ? 1 : static_cast<int>(c.Condensed.back().Mass), 1, 1001)));
}

} // namespace

std::unique_ptr<TLib> MakeSyntheticLib(const TSynthOptions& options) {
    auto lib = std::make_unique<TLib>();
    const int n = std::max(0, options.Entries);
    lib->Reserve(n);
    TRandom random(0x5EED0000ull ^ options.Seed);
    for (int k = 1; k <= n; ++k) {
        auto c = std::make_unique<TCompound>();
        c->SetName(MakeName(random, k));
        uint32_t milliWeight = 0;
        c->SetFormula(MakeFormula(random, milliWeight));
        c->SetMolWeight(static_cast<float>(milliWeight / 1000.0));
        c->SetCasNumber(random.Chance(90) ? FormatCas(MakeCas(random)) : std::string());
        c->SetCompany(random.Chance(80) ? "SYN" + std::to_string(k % 100000) : std::string());
        c->SetMiscInfo(kInfos[random.Range(0, std::size(kInfos) - 1)]);
        // A temperature left out is -300; an index or time left out is 0.
        c->SetBoilingPoint(random.Chance(60) ? static_cast<float>(random.Range(-500, 4500) / 10.0) : -300.0f);
        c->SetMeltingPoint(random.Chance(40) ? static_cast<float>(random.Range(-1500, 3500) / 10.0)
                                             : -300.0f);
        c->SetRetentionIndex(random.Chance(50) ? random.Range(500, 4000) : 0);
        c->SetUserIndex(random.Chance(20) ? random.Range(1, 9999999) / 1000.0 : 0.0);
        c->SetRetentionTime(random.Chance(30) ? random.Range(60000, 3600000) / 60000.0 : 0.0);
        c->SetOff(random.Chance(5));
        // With Peaks 150 the count is 120 + 0..60; when Peaks is 4 or less its fifth is 0 and the
        // count is exactly Peaks.
        const int peaks = options.Peaks <= 0
                              ? 0
                              : options.Peaks - options.Peaks / 5 + random.Range(0, 2 * (options.Peaks / 5));
        MakeFull(random, peaks, static_cast<int>(milliWeight / 1000) + 20, c->Full);
        BuildNorm(c->Full, c->Norm);
        MakeCondensed(random, c->Full, *c);
        lib->Add(std::move(c));
    }
    // Runs once all entries are in, since the CondenseIndex ranking spans the whole library.
    NumberForFullSave(*lib);
    return lib;
}

} // namespace pw
