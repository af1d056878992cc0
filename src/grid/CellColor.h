#pragma once

#include "model/DataField.h"

#include <cstdint>

namespace pw {

struct TRgb {
    uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

constexpr TRgb kPink{255, 192, 203};
constexpr TRgb kSkyBlue{166, 202, 240};
constexpr TRgb kLinkBlue{0, 0, 255};

// Everything the colour of one grid cell depends on.
struct TCellState {
    TDataField Field = dfNone;
    bool Fixed = false;       // header row
    bool HasCompound = false; // the row shows a compound
    bool Selected = false;
    bool Editable = false;
    bool CasValid = true; // the cell's CAS text passes the check (only looked at in CAS cells)
    bool ControlDown = false;
    bool EditorOpen = false;
};

// The system colours in force, already resolved to plain RGB.
struct TSystemColors {
    TRgb ButtonFace{240, 240, 240};
    TRgb Window{255, 255, 255};
};

struct TCellLook {
    TRgb Brush;
    bool LinkFont = false; // blue and underlined: a Control-click on the cell opens a look-up or search
};

// Each channel the mean of the two, rounded down.
TRgb MixColors(TRgb a, TRgb b);

TCellLook GridCellLook(const TCellState& cell, const TSystemColors& colors);

} // namespace pw
