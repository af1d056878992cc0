/*
 * Tests the single spectrum plot. SetData rounds a copy of the peaks, takes their extent and
 * builds mass labels sorted by falling response. StickPass turns the peaks, or one highlighted
 * mass, into pixel sticks, and PlaceLabels lays out the labels and hides those that overlap. The
 * tests also cover the Intersect and MassLabelText helpers.
 */
#include "plot/SpectrumPlot.h"
#include "plot/MassLabels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pw {
namespace {

// Turns labels into their masses, in order, so that label order compares as a plain vector.
std::vector<float> LabelMasses(const std::vector<TLbl>& lbls) {
    std::vector<float> masses;
    for (const TLbl& l : lbls)
        masses.push_back(l.Mass);
    return masses;
}

// Halves round to even (12.5 to 12, 13.5 to 14, 999.5 to 1000). The extent is min mass, max
// response, max mass, min response.
TEST(TSpectrumPlot, SetDataRoundsACopyAndComputesTheExtent) {
    const TMassRespArray data{{41, 12.5f, 0}, {42, 13.5f, 0}, {57, 999.5f, 0}};
    TSpectrumPlot plot;
    plot.SetData(data);
    EXPECT_TRUE(plot.HasData());
    EXPECT_EQ(float{data[0].Resp}, 12.5f) << "the caller's spectrum is not changed";
    EXPECT_EQ(float{data[1].Resp}, 13.5f);
    EXPECT_EQ(float{plot.Data()[0].Resp}, 12);
    EXPECT_EQ(float{plot.Data()[1].Resp}, 14);
    EXPECT_EQ(float{plot.Data()[2].Resp}, 1000);
    EXPECT_EQ(plot.DataRect(), SingleRect(41, 1000, 57, 12));
}

// An empty spectrum yields this fixed extent, no sticks and no labels.
TEST(TSpectrumPlot, ExtentOfShortSpectra) {
    TSpectrumPlot plot;
    plot.SetData({});
    EXPECT_EQ(plot.DataRect(), SingleRect(0, 0, 0, 2147483648.0f));
    EXPECT_TRUE(plot.StickPass(-1, TPixelRect{0, 2, 100, 98}).Sticks.empty());
    EXPECT_TRUE(plot.Lbls().empty());
    plot.SetData({{77, 300, 0}});
    EXPECT_EQ(plot.DataRect(), SingleRect(0, 300, 0, 300)) << "one peak leaves Left and Right at 0";
}

// The exchange sort swaps position i with each later j of higher response. Traced on 1,3,2,3,1 at
// masses 10..50, it gives 20,40,30,10,50, so ties do not keep their input order.
TEST(TSpectrumPlot, LabelsInDecreasingResponseByTheExchangeSort) {
    TSpectrumPlot plot;
    plot.SetData({{41, 50, 0}, {42, 50, 0}, {43, 100, 0}});
    EXPECT_EQ(LabelMasses(plot.Lbls()), (std::vector<float>{43, 42, 41}));
    plot.SetData({{10, 1, 0}, {20, 3, 0}, {30, 2, 0}, {40, 3, 0}, {50, 1, 0}});
    EXPECT_EQ(LabelMasses(plot.Lbls()), (std::vector<float>{20, 40, 30, 10, 50}));
}

// LabelsByResponse must equal the swap loop below applied to whole labels. With 300 peaks and only
// 12 responses, any other sort would order ties differently.
TEST(TSpectrumPlot, LabelOrderOfEqualResponsesIsThatOfTheExchangeSortOnWholeLabels) {
    // Ties decide which of two overlapping labels is shown; few distinct responses make many ties.
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        // Fixed seeds keep every run alike.
        std::mt19937 random(seed);
        TMassRespArray data;
        for (int i = 0; i < 300; ++i)
            data.push_back({static_cast<float>(i), static_cast<float>(random() % 12), 0});
        std::vector<TLbl> expected;
        for (const TMassResp& peak : data)
            expected.push_back({{}, peak.Mass, peak.Resp, false});
        for (size_t i = 0; i < expected.size(); ++i)
            for (size_t j = i + 1; j < expected.size(); ++j)
                if (expected[i].Resp < expected[j].Resp) std::swap(expected[i], expected[j]);
        EXPECT_EQ(LabelMasses(LabelsByResponse(data)), LabelMasses(expected)) << "seed " << seed;
    }
}

// Zoom 0..100 onto 200 pixels puts mass 50 at x 100 and mass 60 at x 120. Over an area from y 2 to
// 102, response 100 reaches y 2 and response 50 reaches y 52. Mass 55 matches no peak, so it
// yields only a mark line at x 110.
TEST(TSpectrumPlot, StickPassesForAllPeaksAHighlightedPeakOrAMarkLine) {
    TSpectrumPlot plot;
    plot.SetData({{50, 100, 0}, {60, 50, 0}});
    plot.SetZoom(SingleRect(0, 100, 100, 0));
    const TPixelRect area{0, 2, 200, 102};
    const TStickPass all = plot.StickPass(-1, area);
    ASSERT_EQ(all.Sticks.size(), 2u);
    EXPECT_EQ(all.Sticks[0].X, 100);
    EXPECT_EQ(all.Sticks[0].Y, 2);
    EXPECT_EQ(all.Sticks[1].X, 120);
    EXPECT_EQ(all.Sticks[1].Y, 52);
    EXPECT_FALSE(all.MarkLine);
    const TStickPass one = plot.StickPass(60, area);
    ASSERT_EQ(one.Sticks.size(), 1u);
    EXPECT_EQ(one.Sticks[0].X, 120);
    const TStickPass between = plot.StickPass(55, area);
    EXPECT_TRUE(between.Sticks.empty());
    EXPECT_TRUE(between.MarkLine);
    EXPECT_EQ(between.MarkX, 110);
    EXPECT_FALSE(plot.StickPass(0, area).MarkLine) << "mass 0 highlights nothing";
}

// Highlighting is ignored without data. Clear empties the data and title and resets the zoom to
// 0..450 by 0..1000, but keeps the extent and labels.
TEST(TSpectrumPlot, ClearAndHighlightWithoutData) {
    TSpectrumPlot plot;
    plot.SetHighLightMass(70);
    EXPECT_EQ(plot.HighLightMass(), 0) << "ignored while there is no data";
    plot.SetData({{41, 50, 0}, {43, 100, 0}});
    plot.SetTitle("Propene");
    plot.SetHighLightMass(43);
    EXPECT_EQ(plot.HighLightMass(), 43);
    plot.Clear();
    EXPECT_FALSE(plot.HasData());
    EXPECT_TRUE(plot.Title().empty());
    EXPECT_TRUE(plot.Data().empty());
    EXPECT_EQ(plot.ZoomRect(), SingleRect(0, 1000, 450, 0));
    EXPECT_EQ(plot.DataRect(), SingleRect(41, 100, 43, 50)) << "the extent is kept";
    EXPECT_EQ(plot.Lbls().size(), 2u);
}

// Labels are 6 pixels per character and 10 high, normally centred on their stick and ending where
// it ends. Their order by response is 50, 51, 80, 52, 90.
TEST(PlaceLabels, TopEdgeMoveHidingBelowAndOverlaps) {
    TSpectrumPlot plot;
    plot.SetData({{50, 100, 0}, {51, 90, 0}, {52, 40, 0}, {80, 50, 0}, {90, -10, 0}});
    const TSingleRect zoom = SingleRect(0, 100, 100, 0);
    const TPixelRect area{0, 2, 200, 98};
    std::vector<TLbl>& lbls = plot.Lbls();
    ASSERT_EQ(LabelMasses(lbls), (std::vector<float>{50, 51, 80, 52, 90}));
    // The labels of 51 and 80 are centred: mass 51 is at x 102, giving 96..108.
    PlaceLabels(lbls, zoom, area, 10,
                [](const std::string& text) { return 6 * static_cast<int>(text.size()); });
    // 50 reaches the top edge: it moves to the top, just right of its stick at x 100.
    EXPECT_EQ(lbls[0].R, (TPixelRect{101, 0, 113, 10}));
    EXPECT_FALSE(lbls[0].Hide);
    // 51 would overlap the label of the larger peak 50.
    EXPECT_EQ(lbls[1].R, (TPixelRect{96, 2, 108, 12}));
    EXPECT_TRUE(lbls[1].Hide);
    // This is the label of 80: its stick is at x 160 and ends at y 50.
    EXPECT_EQ(lbls[2].R, (TPixelRect{154, 40, 166, 50}));
    EXPECT_FALSE(lbls[2].Hide);
    EXPECT_FALSE(lbls[3].Hide) << "the hidden label of 51 does not hide others";
    // 90 lies below the area.
    EXPECT_TRUE(lbls[4].Hide);
    // A repaint starts afresh: with labels of no size nothing overlaps.
    PlaceLabels(lbls, zoom, area, 0, [](const std::string&) { return 0; });
    EXPECT_FALSE(lbls[1].Hide);
    EXPECT_TRUE(lbls[4].Hide);
}

// Shared edges count as overlap; a one-pixel gap does not. MassLabelText rounds the mass to a
// whole number, so 43.5 gives "44".
TEST(PlaceLabels, TouchingRectanglesIntersect) {
    EXPECT_TRUE(Intersect({0, 0, 10, 10}, {10, 0, 20, 10}));
    EXPECT_TRUE(Intersect({0, 0, 10, 10}, {0, 10, 10, 20}));
    EXPECT_FALSE(Intersect({0, 0, 10, 10}, {11, 0, 20, 10}));
    EXPECT_FALSE(Intersect({0, 0, 10, 10}, {0, 11, 10, 20}));
    EXPECT_EQ(MassLabelText(43.5f), "44");
    EXPECT_EQ(MassLabelText(42.49f), "42");
}

} // namespace
} // namespace pw
