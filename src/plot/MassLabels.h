#pragma once

#include "model/MassResp.h"
#include "plot/SingleRect.h"

#include <functional>
#include <string>
#include <vector>

namespace pw {

// One mass label over a stick.
struct TLbl {
    TPixelRect R; // pixel rectangle of the label text
    float Mass = 0;
    float Resp = 0;
    bool Hide = false;
};

// One label per peak, largest response first. The exchange sort decides the order of equal responses,
// which decides which of two overlapping labels of equal peaks is shown.
std::vector<TLbl> LabelsByResponse(const TMassRespArray& Data);

// The text of a mass label: the mass as a whole number.
std::string MassLabelText(float mass);

// Places every label over its stick in the stick area R: centred over it, moved to the top edge just
// right of the stick when it would stick out above, hidden when it would reach below R or overlap a
// label of a larger peak that is shown.
void PlaceLabels(std::vector<TLbl>& Lbls, const TSingleRect& Zoom, const TPixelRect& R, int textHeight,
                 const std::function<int(const std::string&)>& textWidth);

} // namespace pw
