/*
 * Keeps one table entry per data field, in enum order so that a field value indexes it directly,
 * with the header, editability, editor, alignment and width. FieldInfo looks an entry up by field
 * and FieldByHeader by header text. Both read the same table, so a header found by text maps back
 * to the field whose FieldInfo shows that header.
 */
#include "grid/FieldInfo.h"

#include <algorithm>

namespace pw {

namespace {

using E = TEditorKind;
using A = TCellAlign;

// In TDataField order.
constexpr TFieldInfo kFields[kDataFieldCount] = {
    {"", false, E::Plain, A::Default, 0},          // dfNone
    {"#", false, E::Plain, A::Right, 50},          // dfRowIndex
    {"Name", true, E::PopupMemo, A::Left, 200},    // dfName
    {"Info", true, E::PopupMemo, A::Left, 200},    // dfMiscInfo
    {"Formula", false, E::Plain, A::Left, 80},     // dfFormula
    {"Company", true, E::Plain, A::Left, 60},      // dfCompany
    {"CAS", true, E::Plain, A::Right, 100},        // dfCasNumber
    {"MW", false, E::FloatingPoint, A::Right, 60}, // dfMolWeight
    {"BP", true, E::FloatingPoint, A::Right, 60},  // dfBoilingPoint
    {"MP", true, E::FloatingPoint, A::Right, 60},  // dfMeltingPoint
    {"Include", true, E::None, A::Centre, 50},     // dfInclude
    {"UI", true, E::FloatingPoint, A::Right, 70},  // dfUserIndex
    {"RI", true, E::FloatingPoint, A::Right, 70},  // dfRetentionIndex
    {"CI", false, E::None, A::Right, 80},          // dfCondenseIndex
    {"RT", true, E::FloatingPoint, A::Right, 70},  // dfRetentionTime
    {"Full", false, E::Plain, A::Right, 40},       // dfFull
    {"Cond", false, E::Plain, A::Right, 40},       // dfCondense
    {"Match", false, E::None, A::Right, 50},       // dfMatch
    {"Entry", false, E::None, A::Right, 60},       // dfHeaderIndex
    {"SK2MI", false, E::None, A::Right, 140},      // dfSK2MI
    {"MolIonIdx", false, E::None, A::Right, 60},   // dfMolecularIonIndex
    {"LowMass", false, E::None, A::Right, 60},     // dfLowMass
    {"KVMax", false, E::None, A::Right, 140},      // dfKVMax
    {"HFM", false, E::None, A::Right, 140},        // dfHighFlagMass
};

} // namespace

const TFieldInfo& FieldInfo(TDataField field) {
    // A field value at or beyond kDataFieldCount falls back to the dfNone entry: a non-editable
    // entry with an empty header, rather than an index past the table.
    return kFields[field < kDataFieldCount ? field : dfNone];
}

bool FieldByHeader(std::string_view header, TDataField& field) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // Starts at 1 to skip dfNone, whose empty header would otherwise let an empty search text find
    // a field; the first matching header wins. Example: "include" matches "Include" and gives
    // dfInclude.
    for (int i = 1; i < kDataFieldCount; ++i) {
        const std::string_view name = kFields[i].Header;
        if (name.size() == header.size() &&
            std::equal(name.begin(), name.end(), header.begin(),
                       [&](char a, char b) { return upper(a) == upper(b); })) {
            field = static_cast<TDataField>(i);
            return true;
        }
    }
    return false;
}

} // namespace pw
