/*
 * Tests Match, which scores every compound of a library against a reference compound and stores
 * the score in each compound's Match, and RunInTwoHalves, which splits a count between two
 * threads. RandomLib builds compounds whose spectra rise in mass, so the scores can be checked one
 * by one against TCompound::XCorr. Both condense modes are checked, and so are a reference from
 * another library and a null reference.
 */
#include "grid/Match.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

namespace pw {
namespace {

// Compounds with random spectra in ascending mass order.
std::unique_ptr<TLib> RandomLib(int count, unsigned seed) {
    std::mt19937 random(seed);
    auto lib = std::make_unique<TLib>();
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<TCompound>();
        c->Index = i + 1;
        float mass = 20;
        // Between 1 and 40 peaks; each step adds 0.5 to 29.5, so masses always rise.
        const int peaks = 1 + static_cast<int>(random() % 40);
        for (int p = 0; p < peaks; ++p) {
            mass += 0.5f + static_cast<float>(random() % 30);
            const auto resp = static_cast<float>(1 + random() % 10000);
            c->Norm.push_back({mass, resp, 0});
            // Condensed gets at most the first 26 peaks, at whole masses.
            if (p < 26) c->Condensed.push_back({std::floor(mass), resp, 0});
        }
        c->Match = 65535;
        lib->Add(std::move(c));
    }
    return lib;
}

TEST(Match, EveryCompoundGetsItsScoreAgainstTheReference) {
    // Large enough for the two-thread path.
    auto owner = RandomLib(5000, 7);
    TLib& lib = *owner;
    for (bool condense : {false, true}) {
        // The reference lies inside the library, so its own score is expected to be 1000.
        const TCompound& reference = lib[123];
        Match(lib, &reference, condense);
        for (int i = 0; i < lib.Count(); ++i)
            ASSERT_EQ(lib[i].Match, lib[i].XCorr(reference, condense)) << i;
        EXPECT_EQ(lib[123].Match, 1000);
        // Match only writes scores and never reorders the library.
        EXPECT_EQ(lib[0].Index, 1) << "the order is unchanged";
        EXPECT_EQ(lib[4999].Index, 5000);
    }
}

TEST(Match, ReferenceFromAnotherLibraryAndNoReference) {
    auto owner = RandomLib(10, 1);
    auto otherOwner = RandomLib(1, 2);
    TLib& lib = *owner;
    TLib& other = *otherOwner;
    Match(lib, &other[0], false);
    for (int i = 0; i < lib.Count(); ++i)
        EXPECT_EQ(lib[i].Match, lib[i].XCorr(other[0], false));
    lib[0].Match = 77;
    // A null reference leaves every Match as it was.
    Match(lib, nullptr, false);
    EXPECT_EQ(lib[0].Match, 77);
}

} // namespace
} // namespace pw

// An exception in either half ends up with the caller after both halves have ended, never in
// std::terminate.
TEST(RunInTwoHalves, PassesAnExceptionOfEitherHalfOnAfterBothEnded) {
    // With fewer than two cores both halves run in one call, so "the other half" would not exist.
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: the halves run as one";
    for (int failing : {0, 1}) {
        std::atomic<int> ended{0};
        try {
            pw::RunInTwoHalves(10000, 100, [&](int first, int) {
                // Only the first half starts at 0, which is how the lambda tells the halves apart.
                const int half = first == 0 ? 0 : 1;
                if (half == failing) throw std::runtime_error("half " + std::to_string(half));
                // The half that does not fail counts itself only after this pause, so ended is 1
                // only if the caller waited for it.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++ended;
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "half " + std::to_string(failing));
        }
        EXPECT_EQ(ended, 1) << "the other half ran to its end before the exception came out";
    }
}
