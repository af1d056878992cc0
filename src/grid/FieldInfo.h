#pragma once

#include "model/DataField.h"

#include <string_view>

namespace pw {

// How a cell is edited: a one-line editor, a numeric editor taking decimals, a popup editor for long
// multi-line texts, or no editor at all.
enum class TEditorKind : uint8_t { Plain, FloatingPoint, PopupMemo, None };

// Horizontal alignment of a cell; Default leaves the grid's own.
enum class TCellAlign : uint8_t { Default, Left, Centre, Right };

// The fixed presentation of one field as a grid column.
struct TFieldInfo {
    const char* Header;
    bool Editable;
    TEditorKind Editor;
    TCellAlign Align;
    int Width; // pixels; 0 for dfNone, whose width comes from the column before it
};

const TFieldInfo& FieldInfo(TDataField field);

// The field whose header text is `header`, ignoring the case of a..z; false when no field has it.
bool FieldByHeader(std::string_view header, TDataField& field);

} // namespace pw
