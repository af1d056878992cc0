/*
 * Renders one compound field as grid cell text, appending to a caller's string; FieldText is the
 * wrapper that returns a new string. Decimals go through fixed formatting with the caller's
 * separator, and counts and indexes through a plain integer writer. Bit-pattern fields appear as a
 * zero-padded number followed by binary digits. With Formatted set, the no-value markers render
 * empty: -300 for BP and MP, zero or less for UI, RI and RT.
 */
#include "grid/FieldText.h"

#include "platform/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace pw {

namespace {

// Boiling and melting point hold this when none is given.
constexpr float kNoTemperature = -300;
// The Match value that means no score; dfMatch shows nothing for it or for 0, whether or not
// Formatted is set.
constexpr uint16_t kNoMatch = 65535;

// Find reads every cell of a library: no format parsing for a plain integer.
void AppendInt(std::string& out, long long value) {
    // 24 bytes hold the longest long long, which is 20 characters with its sign.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Rounds halves to even into the 64-bit range; a value that is not a number gives 0.
long long RoundToInt64(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    // 9223372036854775807.0 becomes 2^63 as a double, one past INT64_MAX, so anything at or above
    // it is clamped before the cast. Example: 1e19 gives INT64_MAX.
    if (rounded >= 9223372036854775807.0) return INT64_MAX;
    if (rounded <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<long long>(rounded);
}

} // namespace

void AppendPaddedBinary(std::string& out, long long value, int bits) {
    char buffer[32];
    // Precision 5 zero-pads the digits but not the sign: 42 gives "00042 " and -42 gives "-00042
    // ". The trailing blank separates the binary digits.
    const int length = std::snprintf(buffer, sizeof buffer, "%.5lld ", value);
    out.append(buffer, static_cast<size_t>(length));
    const auto pattern = static_cast<uint64_t>(value);
    // Bits are written high to low from the two's-complement pattern: 5 with 16 bits gives
    // 0000000000000101, and -1 gives sixteen ones.
    for (int bit = bits - 1; bit >= 0; --bit)
        out += (pattern >> bit) & 1u ? '1' : '0';
}

void AppendFieldText(std::string& out, const TCompound& c, TDataField field, bool Formatted, char separator) {
    auto fixed = [&](double value, int decimals) { AppendFixed(out, value, decimals, separator); };
    // UI, RI and RT hold 0 or less when no value is given.
    auto index = [&](double value, int decimals) {
        // Formatted hides any value of zero or less here, while BP and MP below hide only the
        // exact -300 marker.
        if (!(Formatted && value <= 0)) fixed(value, decimals);
    };
    switch (field) {
    case dfNone:
        break;
    case dfRowIndex:
        AppendInt(out, c.Index);
        break;
    case dfName:
        out += c.Name();
        break;
    case dfMiscInfo:
        out += c.MiscInfo();
        break;
    case dfFormula:
        out += c.Formula();
        break;
    case dfCompany:
        out += c.Company();
        break;
    case dfCasNumber:
        out += c.CasNumber();
        break;
    case dfMolWeight:
        fixed(c.MolWeight(), 1);
        break;
    case dfBoilingPoint:
        if (!(Formatted && c.BoilingPoint() == kNoTemperature)) fixed(c.BoilingPoint(), 1);
        break;
    case dfMeltingPoint:
        if (!(Formatted && c.MeltingPoint() == kNoTemperature)) fixed(c.MeltingPoint(), 1);
        break;
    case dfInclude:
        // -1 means included. ReadIncludeText reads any nonzero number as included, so this raw
        // text stores back unchanged.
        out += c.Off() ? "0" : "-1";
        break;
    case dfUserIndex:
        index(c.UserIndex(), 3);
        break;
    case dfRetentionIndex:
        index(c.RetentionIndex(), 0);
        break;
    case dfCondenseIndex:
        AppendInt(out, c.CondenseIndex());
        break;
    case dfRetentionTime:
        index(c.RetentionTime(), 3);
        break;
    case dfFull:
        AppendInt(out, static_cast<long long>(c.Full.size()));
        break;
    case dfCondense:
        AppendInt(out, static_cast<long long>(c.Condensed.size()));
        break;
    case dfMatch:
        if (c.Match > 0 && c.Match < kNoMatch) AppendInt(out, c.Match);
        break;
    case dfHeaderIndex:
        AppendInt(out, c.HeaderIndex());
        break;
    case dfSK2MI:
        AppendPaddedBinary(out, c.SK2MI(), 16);
        break;
    case dfMolecularIonIndex: {
        char buffer[16];
        const int length = std::snprintf(buffer, sizeof buffer, "%.5d", c.MolecularIonIndex());
        out.append(buffer, static_cast<size_t>(length));
        break;
    }
    case dfLowMass:
        fixed(c.LowMass(), 0);
        break;
    case dfKVMax:
        AppendPaddedBinary(out, c.KVMax(), 16);
        break;
    case dfHighFlagMass:
        // The stored value is floating point; it is rounded to an integer before its low 32 bits
        // are shown.
        AppendPaddedBinary(out, RoundToInt64(c.HighFlagMass()), 32);
        break;
    }
}

std::string FieldText(const TCompound& compound, TDataField field, bool Formatted, char separator) {
    std::string out;
    AppendFieldText(out, compound, field, Formatted, separator);
    return out;
}

} // namespace pw
