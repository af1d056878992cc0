/*
 * Tests TDiskWatch, which is built from three callbacks: a test for whether checks are allowed,
 * the check itself and an error handler. Tick runs the check only while checks are allowed, and it
 * passes any thrown exception to the handler without stopping. SetEnabled pauses are counted, so
 * they nest.
 */
#include "app/window/DiskWatch.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pw::app {
namespace {

TEST(DiskWatch, SkipsWhileChecksAreNotAllowedAndGoesOnAfterAFailure) {
    bool allowed = false;
    int checks = 0;
    int errors = 0;
    TDiskWatch watch([&] { return allowed; },
                     [&] {
                         ++checks;
                         throw std::runtime_error("unreadable");
                     },
                     [&](const std::exception&) { ++errors; });
    // Ticking while checks are not allowed skips the check, so it never reaches the throwing
    // callback.
    watch.Tick();
    EXPECT_EQ(checks, 0);
    allowed = true;
    watch.Tick();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(watch.Running());
}

TEST(DiskWatch, NestedPausesResumeOnlyAtTheOutermostEnd) {
    TDiskWatch watch([] { return true; }, [] {}, [](const std::exception&) {});
    // Every SetEnabled(false) must be matched by a SetEnabled(true) before the watch runs again.
    watch.SetEnabled(false);
    watch.SetEnabled(false);
    watch.SetEnabled(true);
    EXPECT_FALSE(watch.Running());
    watch.SetEnabled(true);
    EXPECT_TRUE(watch.Running());
}

} // namespace
} // namespace pw::app
