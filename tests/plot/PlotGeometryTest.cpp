/*
 * Tests the spectrum plot geometry. DataToPixel and PixelToData map between a zoom rectangle of
 * masses and responses and a pixel rectangle. NiceStep picks a tick step, TickMasses lists tick
 * positions for that step, and OverflowArrows tells whether peaks lie left or right of the visible
 * masses.
 */
#include "plot/AxisTicks.h"
#include "plot/PlotTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace pw {
namespace {

TEST(DataToPixel, MapsTheZoomOntoThePixelRectangle) {
    const TSingleRect zoom = SingleRect(40, 10000, 400, 0);
    const TPixelRect area{0, 2, 720, 98};
    int32_t x = -1, y = -1;
    // Mass 220 lies halfway along 40 to 400, so x = 180 / 360 * 720 = 360. Response 5000 is
    // halfway down from 10000, so y = 2 + 96 / 2 = 50.
    DataToPixel(zoom, area, 220, 5000, x, y);
    EXPECT_EQ(x, 360);
    EXPECT_EQ(y, 50);
    DataToPixel(zoom, area, 40, 10000, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 2);
    DataToPixel(zoom, area, 400, 0, x, y);
    EXPECT_EQ(x, 720);
    EXPECT_EQ(y, 98);
    // Halves go to the even pixel: 0.5 of a 1-pixel-per-mass scale.
    DataToPixel(SingleRect(0, 10, 10, 0), TPixelRect{0, 0, 10, 10}, 2.5f, 7.5f, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
    DataToPixel(SingleRect(0, 10, 10, 0), TPixelRect{0, 0, 10, 10}, 3.5f, 6.5f, x, y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 4);
}

TEST(DataToPixel, DegenerateZoomsAndTheVerticalScaleSwitch) {
    const TPixelRect area{10, 10, 110, 110};
    int32_t x = -1, y = -1;
    // A zoom with no width and no height maps the point to 0, 0.
    DataToPixel(SingleRect(50, 100, 50, 100), area, 60, 10, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    DataToPixel(SingleRect(0, 100, 100, 3.1e38f), area, 50, 10, x, y);
    // x = 10 + 50 / 100 * 100 = 60.
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 0) << "a bottom above 0.9 times the largest float switches the vertical scale off";
    DataToPixel(SingleRect(0, 100, 100, 3.0e38f), area, 50, 10, x, y);
    EXPECT_NE(y, 0);
    // Far off-screen positions stay inside the pixel range instead of overflowing.
    DataToPixel(SingleRect(0, 1, 1e-30f, 0), area, 1e30f, 0, x, y);
    // Mass 1e30 on a zoom only 1e-30 wide is clamped to the largest int32_t.
    EXPECT_EQ(x, INT32_MAX);
}

TEST(PixelToData, InvertsTheTransform) {
    const TSingleRect zoom = SingleRect(40, 10000, 400, 0);
    const TPixelRect area{0, 0, 720, 100};
    EXPECT_EQ(PixelToData(zoom, area, 360, 50), SinglePoint(220, 5000));
    // A zero-size pixel rectangle gives the point 0, 0, and with the vertical scale off the
    // response comes back as 0.
    EXPECT_EQ(PixelToData(zoom, TPixelRect{5, 0, 5, 0}, 360, 50), SinglePoint(0, 0));
    EXPECT_EQ(PixelToData(SingleRect(40, 10000, 400, 3.1e38f), area, 0, 50), SinglePoint(40, 0));
}

TEST(NiceStep, OneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        int width;
        double span;
        double step;
    } cases[] = {
        {300, 360, 100},   // 36 per slot: log10 rounds to 2, f = 0.36
        {720, 360, 20},    // 15: e = 1, f = 1.5
        {900, 450, 20},    // 15
        {300, 30, 5},      // 3: e = 0, f = 3
        {300, 1.5, 0.2},   // 0.15: e = -1, f = 1.5
        {300, 3e-6, 5e-7}, // 3e-7: e = -7, f = 3
        {300, 7e-5, 1e-5}, // 7e-6: e = -5, f = 0.7
        {300, 3e6, 5e5},   // 3e5: e = 5, f = 3
        {300, 9e-7, 0},    // 9e-8 is below 1e-7
        {29, 360, 0},      // narrower than one label slot
        {0, 360, 0},
    };
    // Step 0 means no step fits; the tolerance is then zero, so those cases must match exactly.
    for (const auto& tc : cases)
        EXPECT_NEAR(NiceStep(tc.width, kTickSpacing, tc.span), tc.step, tc.step * 1e-12)
            << tc.width << " " << tc.span;
}

TEST(TickMasses, FromBelowTheLeftEdgeToJustBeyondTheRight) {
    // Ticks start one step below the multiple of the step at or under the left edge and run to the
    // last multiple not past the right edge. For 41 to 59 in steps of 20, that gives 20 and 40.
    EXPECT_EQ(TickMasses(SingleRect(40, 10000, 400, 0), 100),
              (std::vector<float>{-100, 0, 100, 200, 300, 400}));
    EXPECT_EQ(TickMasses(SingleRect(0, 10000, 450, 0), 50),
              (std::vector<float>{-50, 0, 50, 100, 150, 200, 250, 300, 350, 400, 450}));
    EXPECT_EQ(TickMasses(SingleRect(41, 10000, 59, 0), 20), (std::vector<float>{20, 40}));
    EXPECT_TRUE(TickMasses(SingleRect(40, 10000, 400, 0), 0).empty());
    // A step too small to change a 32-bit sum ends the ticks instead of looping for ever.
    EXPECT_LE(TickMasses(SingleRect(1e9f, 0, 1e9f + 64, 0), 1e-3).size(), 2u);
}

TEST(OverflowArrows, WhenPeaksLieOutsideTheVisibleMasses) {
    // Peaks sit at masses 30, 100 and 450. An arrow shows only when a peak lies strictly outside
    // the zoom, so edges at exactly 30 or 450 show none.
    const TMassRespArray data{{30, 10, 0}, {100, 50, 0}, {450, 20, 0}};
    const struct {
        TSingleRect zoom;
        bool left, right;
    } cases[] = {
        {SingleRect(40, 10000, 400, 0), true, true},
        {SingleRect(30, 10000, 450, 0), false, false},
        {SingleRect(20, 10000, 400, 0), false, true},
        {SingleRect(31, 10000, 500, 0), true, false},
    };
    for (const auto& tc : cases) {
        const TOverflowArrows arrows = OverflowArrows(data, tc.zoom);
        EXPECT_EQ(arrows.Left, tc.left);
        EXPECT_EQ(arrows.Right, tc.right);
    }
    const TOverflowArrows none = OverflowArrows({}, SingleRect(40, 10000, 400, 0));
    EXPECT_FALSE(none.Left || none.Right);
}

} // namespace
} // namespace pw
