/*
 * Maps data units to pixels and back, linearly on each axis, scaling by the zoom's extent over the
 * pixel rectangle's. The arithmetic runs in long double, so int32 and float differences cannot
 * overflow. RoundToPixel rounds the pixels and clamps them to the int32 range. The vertical scale
 * switched off leaves the vertical coordinate at 0 both ways.
 */
#include "plot/PlotTransform.h"

#include <cmath>
#include <cstdint>

namespace pw {

namespace {

// Rounds halves to even; positions beyond the pixel range stick to its ends.
int32_t RoundToPixel(long double v) {
    // NaN has no pixel and gives 0.
    if (std::isnan(v)) return 0;
    const long double rounded = std::nearbyintl(v);
    if (rounded >= INT32_MAX) return INT32_MAX;
    if (rounded <= INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(rounded);
}

} // namespace

void DataToPixel(const TSingleRect& Zoom, const TPixelRect& R, float mass, float resp, int32_t& x,
                 int32_t& y) {
    using L = long double;
    x = 0;
    y = 0;
    // Example: zoom 40..400 on pixels 0..300 puts mass 220 at 0 + 180 * 300 / 360 = 150.
    if (Zoom.Width() > 0)
        x = RoundToPixel(L(R.Left) +
                         (L(mass) - Zoom.Left) * (L(R.Right) - R.Left) / (L(Zoom.Right) - Zoom.Left));
    if (Zoom.Bottom > kNoVerticalScale) return;
    // With Top 10000, Bottom 0 and pixels 0..200, response 5000 lands at 0 + (-5000) * 200 /
    // (-10000) = 100.
    if (Zoom.Height() > 0)
        y = RoundToPixel(L(R.Top) +
                         (L(resp) - Zoom.Top) * (L(R.Bottom) - R.Top) / (L(Zoom.Bottom) - Zoom.Top));
}

TSinglePoint PixelToData(const TSingleRect& Zoom, const TPixelRect& R, int32_t x, int32_t y) {
    using L = long double;
    TSinglePoint p;
    if (R.Width() > 0)
        p.X = static_cast<float>(L(Zoom.Left) +
                                 (L(x) - R.Left) * (L(Zoom.Right) - Zoom.Left) / (L(R.Right) - R.Left));
    // As in DataToPixel, the vertical scale switched off leaves Y at 0.
    if (Zoom.Bottom > kNoVerticalScale) return p;
    if (R.Height() > 0)
        p.Y = static_cast<float>(L(Zoom.Top) +
                                 (L(y) - R.Top) * (L(Zoom.Bottom) - Zoom.Top) / (L(R.Bottom) - R.Top));
    return p;
}

} // namespace pw
