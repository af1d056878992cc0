#include "model/Similarity.h"
#include "model/Compound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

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

namespace {

// Spectra built to stress the walk: masses on a 0.1 grid with neighbours one float step away (so pairs
// fall just inside, on and just outside 0.3), duplicates, descending runs, infinities and NaNs;
// abundances of every kind, negative zero, NaN and infinity included.
class TSpectrumMaker {
public:
    explicit TSpectrumMaker(unsigned seed) : FRandom(seed) {}

    // Between `fewest` and `most` peaks; with fewest 0, empty one time in eight.
    TMassRespArray Make(int fewest, int most) {
        const int size = fewest == 0 && Pick(8) == 0 ? 0 : fewest + Pick(most - fewest + 1);
        TMassRespArray spectrum;
        float mass = static_cast<float>(Pick(50)) / 10.0f;
        for (int i = 0; i < size; ++i) {
            const int step = Pick(10);
            if (step < 7) mass = static_cast<float>(std::lround(mass * 10) + Pick(6)) / 10.0f; // 0.0 .. 0.5
            if (step == 7) mass = std::nextafter(mass + 0.3f, Pick(2) ? HUGE_VALF : -HUGE_VALF);
            if (step == 8 && Pick(4) == 0) mass -= 1.0f; // out of order
            float m = mass;
            if (Pick(60) == 0) m = std::numeric_limits<float>::quiet_NaN();
            if (Pick(80) == 0) m = Pick(2) ? HUGE_VALF : -HUGE_VALF;
            spectrum.push_back({m, Resp(), 0});
        }
        return spectrum;
    }

private:
    int Pick(int n) { return static_cast<int>(FRandom() % static_cast<unsigned>(n)); }

    // NaN, infinity and overflowing sums are rare: any of them makes the score 0 and hides the rest.
    float Resp() {
        if (Pick(300) == 0) return std::numeric_limits<float>::quiet_NaN();
        if (Pick(300) == 0) return HUGE_VALF;
        if (Pick(300) == 0) return 3e38f;
        switch (Pick(20)) {
        case 0:
            return 0.0f;
        case 1:
            return -0.0f;
        case 2:
            return -static_cast<float>(Pick(1000));
        case 3:
            return std::numeric_limits<float>::denorm_min() * static_cast<float>(Pick(100));
        case 4:
            return std::ldexp(1.0f + static_cast<float>(Pick(1 << 20)) / (1 << 20), Pick(60) - 30);
        default:
            return static_cast<float>(Pick(10000)) + static_cast<float>(Pick(100)) / 100.0f;
        }
    }

    std::mt19937 FRandom;
};

// Both sums bit for bit (any NaN counts as equal to any other: the score of either is 0).
::testing::AssertionResult SameSums(pw::TXCorrSums a, pw::TXCorrSums b) {
    auto same = [](float x, float y) {
        return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
    };
    if (same(a.D, b.D) && same(a.S, b.S)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "D " << a.D << " / " << b.D << ", S " << a.S << " / " << b.S;
}

} // namespace

TEST(XCorrReference, ScoresExactlyAsXCorrSpectra) {
    TSpectrumMaker maker(2024);
    int between = 0;
    std::vector<TMassRespArray> group(25);
    std::vector<const TMassRespArray*> pointers(group.size());
    std::vector<uint16_t> scores(group.size());
    for (int round = 0; round < 400; ++round) {
        // Mostly references long enough for the stepped walks; short ones take the plain walk.
        const TMassRespArray b = round % 4 == 0 ? maker.Make(0, 31) : maker.Make(32, 100);
        const pw::TXCorrReference reference(b);
        for (size_t k = 0; k < group.size(); ++k) {
            group[k] = k % 5 == 0 ? b : maker.Make(0, 100);
            pointers[k] = &group[k];
        }
        // Groups of every size, so that each spectrum is also scored beside others of other lengths.
        const size_t count = 1 + static_cast<size_t>(round) % group.size();
        reference.ScoreMany(pointers.data(), scores.data(), count);
        for (size_t k = 0; k < count; ++k) {
            ASSERT_EQ(scores[k], XCorrSpectra(group[k], b)) << "round " << round << " spectrum " << k;
            ASSERT_EQ(reference.Score(group[k]), scores[k]) << "round " << round << " spectrum " << k;
            // The sums say more than the score, which hides most rounding differences.
            ASSERT_TRUE(SameSums(reference.Sums(group[k]), pw::XCorrSpectraSums(group[k], b)))
                << "round " << round << " spectrum " << k;
            between += scores[k] > 0 && scores[k] < 1000;
        }
    }
    EXPECT_GT(between, 1000) << "too few partial matches to exercise the pairing";
}

TEST(XCorrReference, EdgeCasesOfTheWalk) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const TMassRespArray cases[] = {
        {},
        Spectrum({{100, 500}}),
        Spectrum({{100.3f, 500}}),
        Spectrum({{std::nextafter(100.3f, 0.0f), 500}}),
        Spectrum({{std::nextafter(100.3f, 200.0f), 700}}),
        Spectrum({{99.7f, 400}, {100, 500}, {100.3f, 600}}),
        Spectrum({{nan, 100}, {50, 100}}),
        Spectrum({{50, 100}, {nan, 100}}),
        Spectrum({{HUGE_VALF, 100}, {50, 100}}),
        Spectrum({{50, -100}, {50.2f, 100}}),
        Spectrum({{50, -0.0f}}),
    };
    // Each case also followed by forty far peaks: a reference that long takes the stepped walks.
    std::vector<TMassRespArray> spectra;
    for (const auto& spectrum : cases) {
        spectra.push_back(spectrum);
        TMassRespArray padded = spectrum;
        for (int i = 0; i < 40; ++i)
            padded.push_back({2000.0f + static_cast<float>(i), 10, 0});
        spectra.push_back(padded);
    }
    for (const auto& b : spectra) {
        const pw::TXCorrReference reference(b);
        for (const auto& a : spectra) {
            EXPECT_EQ(reference.Score(a), XCorrSpectra(a, b));
            EXPECT_TRUE(SameSums(reference.Sums(a), pw::XCorrSpectraSums(a, b)));
            const TMassRespArray* group[] = {&a, &b, &a, &a, &b};
            uint16_t scores[5] = {};
            reference.ScoreMany(group, scores, 5);
            for (size_t k = 0; k < 5; ++k)
                EXPECT_EQ(scores[k], XCorrSpectra(*group[k], b));
        }
    }
}
