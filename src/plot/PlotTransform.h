#pragma once

#include "plot/SingleRect.h"

namespace pw {

// A zoom whose Bottom lies above this (0.9 times the largest float) switches the vertical scale off.
constexpr double kNoVerticalScale = 3.0625411197467597e38;

// Pixel position of a data point when Zoom fills the pixel rectangle R, rounded halves to even. A zoom
// without width gives x 0, one without height (or with the vertical scale off) y 0.
void DataToPixel(const TSingleRect& Zoom, const TPixelRect& R, float mass, float resp, int32_t& x,
                 int32_t& y);

// The data point under a pixel; 0 for a coordinate the rectangle or the zoom gives no scale for.
TSinglePoint PixelToData(const TSingleRect& Zoom, const TPixelRect& R, int32_t x, int32_t y);

} // namespace pw
