/*
 * Works out the mass axis ticks. NiceStep turns the axis width and visible span into a step, and
 * TickMasses lays tick masses out from that step across the zoom. OverflowArrows compares the
 * ascending spectrum's first and last masses with the zoom's edges. Degenerate input gives an
 * empty or zero result.
 */
#include "plot/AxisTicks.h"

#include <cmath>

namespace pw {

namespace {

// A per-slot span below this gives step 0, so no ticks are drawn.
constexpr double kSmallestStep = 1e-7;
// No axis is wide enough for more labels than this; a guard against degenerate zooms.
constexpr size_t kMaxTicks = 100000;

} // namespace

double NiceStep(int width, int spacing, double span) {
    if (spacing <= 0) return 0;
    const int slots = width / spacing;
    if (slots <= 0 || !std::isfinite(span)) return 0;
    const double x = span / slots;
    if (x < kSmallestStep) return 0;
    // Example: width 300, spacing 30 and span 360 give 10 slots and x = 36. log10 36 ≈ 1.56 rounds
    // to e = 2, so f = 0.36, m = 1 and the step is 100.
    const double e = std::nearbyint(std::log10(x));
    const double f = x / std::pow(10.0, e);
    double m = f;
    if (f < 1)
        m = 1;
    else if (f < 2)
        m = 2;
    else if (f < 5)
        m = 5;
    else if (f < 10)
        m = 10;
    return std::pow(10.0, e) * m;
}

std::vector<float> TickMasses(const TSingleRect& Zoom, double step) {
    std::vector<float> ticks;
    if (!(step > 0) || !std::isfinite(Zoom.Left) || !std::isfinite(Zoom.Right)) return ticks;
    // Starts one step left of Zoom.Left: Left 40 and step 100 give floor(-0.6) = -1, so the ticks
    // run -100, 0, 100 and on.
    float m = static_cast<float>(step * std::floor((double(Zoom.Left) - step) / step));
    const auto s = static_cast<float>(step);
    while (ticks.size() < kMaxTicks) {
        ticks.push_back(m);
        const float next = m + s;
        // Also stops on NaN, since the comparison is then false.
        if (!(next > m)) break;
        m = next;
        // The mass beyond Right is not pushed: with Right 400 the last tick is 400, and 500 ends
        // the loop.
        if (m > Zoom.Right) break;
    }
    return ticks;
}

TOverflowArrows OverflowArrows(const TMassRespArray& Data, const TSingleRect& Zoom) {
    TOverflowArrows arrows;
    if (Data.empty()) return arrows;
    arrows.Left = Data.front().Mass < Zoom.Left;
    arrows.Right = Data.back().Mass > Zoom.Right;
    return arrows;
}

} // namespace pw
