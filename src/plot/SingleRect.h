#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pw {

// A point of a plot in data units: X a mass, Y a response.
struct TSinglePoint {
    float X = 0;
    float Y = 0;
    friend bool operator==(const TSinglePoint&, const TSinglePoint&) = default;
};

// A rectangle in data units. Left maps to the left pixel edge and Top to the upper one, so a plot
// with upward sticks has Top > Bottom.
struct TSingleRect {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    TSinglePoint TopLeft() const { return {Left, Top}; }
    TSinglePoint BottomRight() const { return {Right, Bottom}; }
    float Width() const { return std::fabs(Right - Left); }
    float Height() const { return std::fabs(Bottom - Top); }
    friend bool operator==(const TSingleRect&, const TSingleRect&) = default;
};

// A rectangle in pixels.
struct TPixelRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int64_t Width() const { return std::llabs(int64_t{Right} - Left); }
    int64_t Height() const { return std::llabs(int64_t{Bottom} - Top); }
    friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

inline TSingleRect SingleRect(float Left, float Top, float Right, float Bottom) {
    return {Left, Top, Right, Bottom};
}

inline TSinglePoint SinglePoint(float X, float Y) {
    return {X, Y};
}

// Rectangles that only touch intersect; they are apart only when one lies wholly beside the other.
inline bool Intersect(const TPixelRect& a, const TPixelRect& b) {
    return !(a.Right < b.Left || b.Right < a.Left || a.Bottom < b.Top || b.Bottom < a.Top);
}

} // namespace pw
