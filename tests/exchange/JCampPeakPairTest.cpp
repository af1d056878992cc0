/*
 * Cross-checks the fast path that writes one JCAMP-DX mass and abundance pair against the general
 * pair writer. It also checks that AppendJCampEntry's peak lines equal general pairs joined end to
 * end. RandomValue mixes values the fast path should take with ones it may decline, and fixed
 * seeds make every run draw the same values.
 */
#include "exchange/JCampExport.h"
#include "exchange/JCampPeakPair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace pw;

namespace {

// Whole and fractional values, negative zero, the edges of the table path, huge, infinite, not a number.
float RandomValue(std::mt19937& random) {
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto real = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    switch (pick(9)) {
    case 0:
        // Uniform picks over nine branches; branch 8 is the default one.
        return static_cast<float>(pick(12000));
    case 1:
        return static_cast<float>(pick(100000) * 8);
    case 2:
        return static_cast<float>(pick(1000)) + static_cast<float>(pick(10)) / 10.0f;
    case 3:
        return static_cast<float>(real(-1e4, 1e4));
    case 4:
        return -0.0f;
    case 5:
        // 2^24 plus or minus 32, where float stops holding every whole number.
        return static_cast<float>(16777216 + pick(64) - 32);
    case 6:
        return static_cast<float>(real(1e7, 1e30));
    case 7:
        // NaN or infinity, each half the time.
        return pick(2) ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    default:
        return static_cast<float>(pick(10000));
    }
}

} // namespace

TEST(JCampPeakPair, TablePairsEqualTheGeneralNotation) {
    std::mt19937 random(1212);
    int taken = 0;
    for (int i = 0; i < 400000; ++i) {
        const TMassResp peak{RandomValue(random), RandomValue(random), 0};
        char fast[kJCampPairMaxChars];
        char general[kJCampPairMaxChars];
        // The fast path returns null when it declines a pair. The library writer then fills the
        // same buffer, so the compared text is what an export would produce.
        char* end = TryPutJCampPeakPairFast(fast, peak);
        if (end) ++taken;
        if (!end) end = PutJCampPeakPair(fast, peak);
        ASSERT_EQ(std::string(fast, end), std::string(general, PutJCampPeakPairGeneral(general, peak)))
            << peak.Mass << " " << peak.Resp;
    }
    // Guards against the fast path declining so often that the comparison proves little.
    EXPECT_GT(taken, 50000); // the table path is the one being compared
}

// Whole peak lists, long ones with pairs of huge numbers among them.
TEST(JCampPeakPair, PeakListsEqualTheGeneralPairs) {
    std::mt19937 random(99);
    // Size 0 checks that an empty peak list writes nothing after the XYDATA label.
    for (const int size : {0, 1, 150, 1200, 5000}) {
        TCompound c;
        std::string pairs;
        for (int i = 0; i < size; ++i) {
            c.Full.push_back({RandomValue(random), RandomValue(random), 0});
            char text[kJCampPairMaxChars];
            pairs.append(text, PutJCampPeakPairGeneral(text, c.Full.back()));
        }
        std::string entry;
        AppendJCampEntry(entry, c, 0, {});
        const std::string start = "##XYDATA=(XY..XY)\r\n";
        // No separators are added between pairs beyond what each pair's own text holds.
        EXPECT_EQ(entry.substr(entry.find(start) + start.size()), pairs) << size;
    }
}
