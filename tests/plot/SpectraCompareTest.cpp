/*
 * Tests the two-plot compare view, where compound 1 and compound 2 are each shown with a flag that
 * picks their normal or condensed spectrum. Each test builds compounds with Spanning, passes them
 * to SetCompound1 or SetCompound2, and checks the zoom of both plots, the titles and the peak
 * table. The peak table follows compound 2 only. Each setter returns whether anything changed.
 */
#include "plot/SpectraCompare.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

// Normal spectrum of three peaks at first, the midpoint and last, with 10000 as the largest
// response; condensed spectrum of two peaks one mass inside each end, so Spanning(27, 520)
// condenses to 28..519.
TCompound Spanning(float first, float last, const char* name = "c") {
    TCompound c;
    c.SetName(name);
    c.Norm = {{first, 100, 0}, {(first + last) / 2, 10000, 0}, {last, 250.5f, 0}};
    c.Condensed = {{first + 1, 500, 2}, {last - 1, 900, 7}};
    return c;
}

TEST(TSpectraCompare, CommonRangeCoversBothSpectraAndAtLeast40To400) {
    const TCompound wide1 = Spanning(50, 300), wide2 = Spanning(27, 520);
    const TCompound in1 = Spanning(45, 350), in2 = Spanning(60, 200);
    // Expected zoom: Left is the lower of both first masses and 40, Right the higher of both last
    // masses and 400, Top 10000. For example, 45..350 with 60..200 gives 40..400, and 50..300 with
    // 27..520 gives 27..520.
    const struct {
        const TCompound* first;
        const TCompound* second;
        TSingleRect range;
    } cases[] = {
        {&wide1, &wide2, SingleRect(27, 10000, 520, 0)},
        {&in1, &in2, SingleRect(40, 10000, 400, 0)},
        {&wide2, &in2, SingleRect(27, 10000, 520, 0)},
    };
    for (const auto& tc : cases) {
        TSpectraCompare view;
        view.SetCompound1(*tc.first, false);
        view.SetCompound2(*tc.second, false);
        EXPECT_EQ(view.Plot1().ZoomRect(), tc.range);
        EXPECT_EQ(view.Plot2().ZoomRect(), tc.range);
    }
}

// With no compound 1 the left edge is 0 and not 40, while the right edge still reaches at least
// 400.
TEST(TSpectraCompare, BeforeAnyReferenceTheRangeStartsAtZero) {
    const TCompound c = Spanning(60, 200);
    TSpectraCompare view;
    view.SetCompound2(c, false);
    EXPECT_EQ(view.Plot2().ZoomRect(), SingleRect(0, 10000, 400, 0));
    EXPECT_FALSE(view.Plot1().HasData());
}

TEST(TSpectraCompare, SameCompoundAndFlagChangesNothing) {
    const TCompound c = Spanning(27, 520, "Toluene");
    TSpectraCompare view;
    EXPECT_TRUE(view.SetCompound2(c, false));
    EXPECT_EQ(view.Plot2().Title(), "Toluene");
    // Four rows: the header row plus the three normal peaks.
    EXPECT_EQ(view.PeakTableRowCount(), 4);
    view.Plot2().SetZoom(SingleRect(1, 2, 3, 4));
    EXPECT_FALSE(view.SetCompound2(c, false));
    EXPECT_EQ(view.Plot2().ZoomRect(), SingleRect(1, 2, 3, 4)) << "no new zoom";
    EXPECT_TRUE(view.SetCompound2(c, true)) << "the other flag switches to the condensed spectrum";
    EXPECT_EQ(view.Plot2().Data().size(), 2u);
    // The condensed spectrum ends at 519, and Left stays 0 because there is still no compound 1.
    EXPECT_EQ(view.Plot2().ZoomRect(), SingleRect(0, 10000, 519, 0));
    EXPECT_TRUE(view.SetCompound1(c, true));
    EXPECT_FALSE(view.SetCompound1(c, true));
    EXPECT_EQ(view.PeakTableRowCount(), 3) << "setting compound 1 leaves the table alone";
}

// PeakTableText takes column, row and decimal separator. Row 0 is the header, masses get one
// decimal (27.25 shows as "27,3" with ','), and responses get none. A row or column past the end
// gives an empty string.
TEST(TSpectraCompare, PeakTableListsTheLowerSpectrum) {
    const TCompound c = Spanning(27.25f, 520);
    TSpectraCompare view;
    EXPECT_EQ(view.PeakTableRowCount(), 1);
    EXPECT_EQ(view.PeakTableText(0, 0, '.'), "Mass");
    EXPECT_EQ(view.PeakTableText(1, 0, '.'), "Resp");
    EXPECT_EQ(view.PeakTableText(0, 1, '.'), "");
    view.SetCompound2(c, false);
    ASSERT_EQ(view.PeakTableRowCount(), 4);
    EXPECT_EQ(view.PeakTableText(0, 1, ','), "27,3");
    EXPECT_EQ(view.PeakTableText(1, 1, ','), "100");
    EXPECT_EQ(view.PeakTableText(1, 3, '.'), "251") << "the compound's own response, halves away from zero";
    EXPECT_EQ(view.PeakTableText(0, 4, '.'), "");
    EXPECT_EQ(view.PeakTableText(2, 1, '.'), "");
    view.SetCompound2(c, true);
    ASSERT_EQ(view.PeakTableRowCount(), 3);
    EXPECT_EQ(view.PeakTableText(0, 2, '.'), "519.0");
    EXPECT_EQ(view.PeakTableText(1, 2, '.'), "900");
}

// ForgetCompound drops both compound pointers and cuts the table back to its header. The plots
// keep their data, yet setting the same compound again counts as a change.
TEST(TSpectraCompare, ForgettingACompoundKeepsThePlots) {
    const TCompound c = Spanning(50, 300);
    TSpectraCompare view;
    view.SetCompound1(c, false);
    view.SetCompound2(c, false);
    view.ForgetCompound(&c);
    EXPECT_EQ(view.Compound1(), nullptr);
    EXPECT_EQ(view.Compound2(), nullptr);
    EXPECT_EQ(view.PeakTableRowCount(), 1);
    EXPECT_EQ(view.PeakTableText(0, 1, '.'), "");
    EXPECT_TRUE(view.Plot2().HasData());
    EXPECT_TRUE(view.SetCompound2(c, false)) << "shown again after being forgotten";
}

} // namespace
} // namespace pw
