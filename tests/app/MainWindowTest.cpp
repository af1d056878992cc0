/*
 * Opens the main window and checks its title, checks that the tab control named PageControl starts
 * with no tabs, and checks that the window closes.
 */
#include "app/window/MainWindow.h"

#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

TEST(MainWindow, OpensTitledWithoutTabsAndCloses) {
    pw::app::TfmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Peakwright"));
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_TRUE(window.close());
}
