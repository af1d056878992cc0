/*
 * Tests TSingleInstance. The first holder of a key reports that no other instance runs. A later
 * holder of the same key reports true, and the first one's callback then runs from the event loop,
 * which QTRY_COMPARE waits for. A holder destroyed without releasing anything must not block the
 * next start.
 */
#include "app/services/SingleInstance.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace pw::app {
namespace {

QString UniqueKey() {
    // The process id keeps the key apart from that of any other test run at the same time.
    return QStringLiteral("PeakwrightTest-%1").arg(QCoreApplication::applicationPid());
}

TEST(SingleInstance, ALaterStartAsksTheFirstToComeForward) {
    int raised = 0;
    TSingleInstance first(UniqueKey());
    ASSERT_FALSE(first.AnotherInstanceRuns([&] { ++raised; }));
    TSingleInstance second(UniqueKey());
    EXPECT_TRUE(second.AnotherInstanceRuns([] {}));
    QTRY_COMPARE(raised, 1);
}

TEST(SingleInstance, ASocketLeftByACrashedProgramDoesNotBlockTheStart) {
    {
        TSingleInstance crashed(UniqueKey() + QStringLiteral("-stale"));
        ASSERT_FALSE(crashed.AnotherInstanceRuns([] {}));
    }
    TSingleInstance next(UniqueKey() + QStringLiteral("-stale"));
    EXPECT_FALSE(next.AnotherInstanceRuns([] {}));
}

} // namespace
} // namespace pw::app
