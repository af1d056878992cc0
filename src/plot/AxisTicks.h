#pragma once

#include "model/MassResp.h"
#include "plot/SingleRect.h"

#include <vector>

namespace pw {

// Smallest distance in pixels between two tick labels of the mass axis.
constexpr int kTickSpacing = 30;

// The tick step for an axis `width` pixels wide showing `span` masses: 1, 2 or 5 times a power of ten,
// leaving each label at least `spacing` pixels. 0 when no ticks are drawn: a span below 1e-7 or an
// axis too narrow for a single label slot.
double NiceStep(int width, int spacing, double span);

// The tick masses for a step: from the largest multiple of the step not above Zoom.Left - step, on in
// steps (summed as 32-bit floats) up to the first mass beyond Zoom.Right. Stops early should the sum
// stop growing, so a huge offset with a tiny step cannot loop for ever.
std::vector<float> TickMasses(const TSingleRect& Zoom, double step);

// Whether the spectrum continues left or right of the visible masses; it is in ascending mass order.
struct TOverflowArrows {
    bool Left = false;
    bool Right = false;
};
TOverflowArrows OverflowArrows(const TMassRespArray& Data, const TSingleRect& Zoom);

} // namespace pw
