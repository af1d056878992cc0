#pragma once

#include "model/Compound.h"
#include "model/DataField.h"

#include <string>
#include <string_view>

namespace pw {

// Typed or pasted text made ready for storing: split into lines at CR, LF or CR LF, every line trimmed
// of characters up to the blank, empty lines dropped, the rest joined with LF.
std::string NormaliseEditText(std::string_view text);

// The Include reading: a number is true unless zero, "True"/"False" in any letter case, anything else
// (the empty text too) true.
bool ReadIncludeText(std::string_view text, char separator);

// Stores `value` into an editable field of the compound; fields that are not editable are left alone.
// Returns whether the stored value changed, which is what raises a frame's Modified flag.
bool SetFieldText(TCompound& compound, TDataField field, std::string_view value, char separator);

} // namespace pw
