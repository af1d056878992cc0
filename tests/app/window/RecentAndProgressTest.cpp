/*
 * Checks AddRecentLibrary, which returns a new list with the given path in front. The list keeps
 * at most four entries, drops an entry equal to the new path when letter case is ignored, and
 * drops blank entries. It also checks TProgressCounter, which shows only every hundredth progress
 * report, rounded to the hundred, plus every final report.
 */
#include "app/window/ProgressCounter.h"
#include "app/window/RecentLibraries.h"

#include <gtest/gtest.h>

namespace pw::app {
namespace {

TEST(RecentLibraries, KeepsTheLastFourNewestFirstWithoutCaseDuplicates) {
    QStringList recent;
    for (const char* path : {"/l/A.L", "/l/B.L", "/l/C.L", "/l/D.L", "/l/E.L"})
        recent = AddRecentLibrary(recent, QString::fromLatin1(path));
    EXPECT_EQ(recent, (QStringList{"/l/E.L", "/l/D.L", "/l/C.L", "/l/B.L"}));
    // "/L/d.l" matches "/l/D.L" when case is ignored, so the old entry goes and the new spelling
    // leads.
    recent = AddRecentLibrary(recent, QStringLiteral("/L/d.l"));
    EXPECT_EQ(recent, (QStringList{"/L/d.l", "/l/E.L", "/l/C.L", "/l/B.L"}));
}

TEST(RecentLibraries, BlankLinesAtTheEndsOfTheStoredListAreDropped) {
    // The blank entries disappear, and "  /l/A.L" comes back without its leading spaces.
    EXPECT_EQ(AddRecentLibrary({"", "  /l/A.L", ""}, QStringLiteral("/l/B.L")),
              (QStringList{"/l/B.L", "/l/A.L"}));
}

TEST(ProgressCounter, ShowsEveryHundredthReportRoundedHalvesToEvenAndEveryFinalOne) {
    TProgressCounter counter;
    for (int i = 1; i <= 99; ++i)
        EXPECT_FALSE(counter.Report(i, 1000, false)) << i;
    // The 100th report is shown: 150 is 1.5 hundreds, which rounds to 2. Then 250 (2.5) rounds to
    // even, giving 200, and 351 (3.51) gives 400.
    EXPECT_EQ(counter.Report(150, 1000, false), QStringLiteral(" 200 of 1000"));
    for (int i = 1; i <= 99; ++i)
        counter.Report(i, 1000, false);
    EXPECT_EQ(counter.Report(250, 1000, false), QStringLiteral(" 200 of 1000"));
    for (int i = 1; i <= 99; ++i)
        counter.Report(i, 1000, false);
    EXPECT_EQ(counter.Report(351, 1000, false), QStringLiteral(" 400 of 1000"));
    EXPECT_EQ(counter.Report(7, 9, true), QStringLiteral(" 7 of 9"));
    // Three runs of 100 non-final reports give 300. The final report adds nothing.
    EXPECT_EQ(counter.ProgressCount(), 300) << "final reports are not counted";
}

} // namespace
} // namespace pw::app
