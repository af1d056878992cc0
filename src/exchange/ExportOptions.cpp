/*
 * Maps the "Retention Index field" export option to one of the compound's values and writes it in
 * fixed notation, with boiling and melting points narrowed back to float so they print at the
 * precision they are stored with.
 */
#include "exchange/ExportOptions.h"

#include "exchange/NumberFormat.h"

namespace pw {

TRetentionValue SelectedRetentionValue(const TCompound& compound, int retentionIndexField) {
    switch (retentionIndexField) {
    case riUserIndex:
        return {true, false, compound.UserIndex()};
    case riRetentionIndex:
        return {true, false, compound.RetentionIndex()};
    case riBoilingPoint:
        return {true, true, compound.BoilingPoint()};
    case riMeltingPoint:
        return {true, true, compound.MeltingPoint()};
    case riRetentionTime:
        return {true, false, compound.RetentionTime()};
    // Every other value, riNone included, gives an absent value, for which AppendRetentionValue
    // writes nothing.
    default:
        return {};
    }
}

void AppendRetentionValue(std::string& out, const TRetentionValue& value, int decimals, char decimalSep) {
    if (!value.Present) return;
    if (value.Single)
        AppendFixedNotation(out, static_cast<float>(value.Value), decimals, decimalSep);
    else
        AppendFixedNotation(out, value.Value, decimals, decimalSep);
}

} // namespace pw
