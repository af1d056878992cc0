#include "model/Similarity.h"
#include "model/Compound.h"

#include <gtest/gtest.h>

#include <limits>

using pw::TMassRespArray;
using pw::XCorrSpectra;

namespace {

TMassRespArray Spectrum(std::initializer_list<std::pair<float, float>> peaks) {
    TMassRespArray spectrum;
    for (auto [mass, resp] : peaks)
        spectrum.push_back({mass, resp, 0});
    return spectrum;
}

} // namespace

TEST(XCorr, WorkedExampleScores616) {
    const auto a = Spectrum({{50, 100}, {51, 50}});
    const auto b = Spectrum({{50.2f, 80}, {60, 30}});
    EXPECT_EQ(XCorrSpectra(a, b), 616);
    EXPECT_EQ(XCorrSpectra(b, a), 616);
}

TEST(XCorr, SelfEmptyAndDisjoint) {
    const auto a = Spectrum({{41, 999}, {43, 9999}, {57, 2500.5f}});
    EXPECT_EQ(XCorrSpectra(a, a), 1000);
    EXPECT_EQ(XCorrSpectra(a, {}), 0);
    EXPECT_EQ(XCorrSpectra({}, a), 0);
    EXPECT_EQ(XCorrSpectra({}, {}), 0);
    EXPECT_EQ(XCorrSpectra(Spectrum({{41, 100}}), Spectrum({{50, 100}})), 0);
}

TEST(XCorr, ToleranceIsStrictlyBelowPointThree) {
    // Paired peaks of equal height are a perfect match; unpaired ones share nothing.
    EXPECT_EQ(XCorrSpectra(Spectrum({{100, 500}}), Spectrum({{100.29f, 500}})), 1000);
    EXPECT_EQ(XCorrSpectra(Spectrum({{100, 500}}), Spectrum({{100.31f, 500}})), 0);
    EXPECT_EQ(XCorrSpectra(Spectrum({{100.31f, 500}}), Spectrum({{100, 500}})), 0);
}

TEST(XCorr, SymmetricOnIrregularSpectra) {
    const auto a = Spectrum({{39, 1200}, {41, 5300}, {41.2f, 700}, {55, 10000}, {56.5f, 33.3f}, {91, 12}});
    const auto b = Spectrum({{39.1f, 1000}, {41.1f, 6000}, {55.25f, 9000}, {70, 400}, {91, 15}});
    const int ab = XCorrSpectra(a, b);
    EXPECT_GT(ab, 0);
    EXPECT_LT(ab, 1000);
    EXPECT_NEAR(ab, XCorrSpectra(b, a), 1);
}

TEST(XCorr, NanMassDoesNotHang) {
    const auto a = Spectrum({{std::numeric_limits<float>::quiet_NaN(), 100}, {50, 100}});
    const auto b = Spectrum({{50, 100}});
    // The NaN peak counts as unpaired: D = 100, S = 300.
    EXPECT_EQ(XCorrSpectra(a, b), 667);
}

TEST(XCorr, CompoundUsesCondensedOrNormalised) {
    pw::TCompound a;
    pw::TCompound b;
    a.Condensed = Spectrum({{50, 100}});
    b.Condensed = Spectrum({{50, 100}});
    a.Norm = Spectrum({{50, 100}});
    b.Norm = Spectrum({{70, 100}});
    EXPECT_EQ(a.XCorr(b, true), 1000);
    EXPECT_EQ(a.XCorr(b, false), 0);
}
