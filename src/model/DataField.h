#pragma once

#include <cstdint>

namespace pw {

// Names one field of a compound: a grid column, a sort key, a clipboard field.
enum TDataField : uint8_t {
    dfNone = 0,
    dfRowIndex = 1,
    dfName = 2,
    dfMiscInfo = 3,
    dfFormula = 4,
    dfCompany = 5,
    dfCasNumber = 6,
    dfMolWeight = 7,
    dfBoilingPoint = 8,
    dfMeltingPoint = 9,
    dfInclude = 10,
    dfUserIndex = 11,
    dfRetentionIndex = 12,
    dfCondenseIndex = 13,
    dfRetentionTime = 14,
    dfFull = 15,
    dfCondense = 16,
    dfMatch = 17,
    dfHeaderIndex = 18,
    dfSK2MI = 19,
    dfMolecularIonIndex = 20,
    dfLowMass = 21,
    dfKVMax = 22,
    dfHighFlagMass = 23,
};

constexpr int kDataFieldCount = 24;

} // namespace pw
