#pragma once

#include "model/Compound.h"
#include "model/DataField.h"

#include <string>

namespace pw {

// The text of one field of a compound as the grid shows it. Formatted hides the values that stand for
// no value; raw text reads back to the same stored value. Numbers use `separator` as decimal separator.
void AppendFieldText(std::string& out, const TCompound& compound, TDataField field, bool Formatted,
                     char separator);
std::string FieldText(const TCompound& compound, TDataField field, bool Formatted, char separator);

// "%.5d %s": the value with at least five digits, a blank and its low `bits` bits as binary digits.
void AppendPaddedBinary(std::string& out, long long value, int bits);

} // namespace pw
