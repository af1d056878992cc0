/*
 * Drives the main window TfmMain through MainWindowFixture. The fixture places example libraries,
 * a library folder and a settings store, starts and stops the window, and records prompts through
 * Prompts. A test queues answers with Prompts.Answer before the step that asks, then reads back
 * Prompts.Texts or Prompts.Shown. The first group covers the start-up step, opening and closing
 * tabs, the status panels, recent libraries, progress, settings and the disk watch. The second
 * group checks commands that reach across all open libraries.
 */
#include "app/actions/ActionRegistry.h"
#include "app/library/LibraryFrame.h"
#include "app/spectra/SpectraWindow.h"
#include "app/support/MainWindowFixture.h"
#include "app/window/DiskWatch.h"
#include "app/window/LibraryTabs.h"
#include "app/window/StatusPanels.h"
#include "model/Lib.h"
#include "support/Files.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <filesystem>

namespace pw::app::test {
namespace {

using A = TActionId;

// These five commands are enabled only when the Data Analysis program is found;
// DataAnalysisCommandsNeedTheProgram checks each of them both ways.
const A kDataAnalysisCommands[] = {A::RegenerateCondensed, A::CopyFullSpectrumToChemStation,
                                   A::CopyCondensedSpectrumToChemStation, A::SearchFullSpectrumInChemStation,
                                   A::SearchCondensedSpectrumInChemStation};

// Returns the panel texts in order. The tests compare them as save state, process state, spectrum
// count, lock owner and library path.
QStringList Panels(TfmMain& window) {
    QStringList texts;
    for (int i = 0; i < TStatusPanels::kCount; ++i)
        texts << window.StatusPanels().Text(i);
    return texts;
}

// Every Data Analysis command gets a handler, as its command group will give it.
void GiveDataAnalysisHandlers(TfmMain& window) {
    // The handlers are empty, because the tests only read the enabled state of each action.
    for (A id : kDataAnalysisCommands)
        window.Actions().SetHandler(id, [] {});
}

class MainWindowTest : public MainWindowFixture {};

TEST_F(MainWindowTest, StartsTitledWithTheExampleLibraryInATab) {
    // The example holds 12 spectra, which is why the third panel later reads "12 spectra".
    const std::string example = PlaceExample(12);
    TfmMain& window = Start();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Peakwright - A.01.00"));
    EXPECT_EQ(window.PageCount(), 0) << "the start-up step waits for the window to show";
    // QTRY_COMPARE keeps the event loop running until the start-up step has run and opened the
    // example in a tab.
    QTRY_COMPARE(window.PageCount(), 1);
    EXPECT_EQ(window.PageCaption(0), QStringLiteral("_TEST_IN_"));
    EXPECT_EQ(Panels(window), (QStringList{"Saved", "Process not required", "12 spectra",
                                           QString::fromStdString("Locked by: " + window.UserName()),
                                           QString::fromStdString(example)}));
    EXPECT_TRUE(Frame(0)->Grid().hasFocus());
}

TEST_F(MainWindowTest, StartsWithoutTabsAndEmptyPanelsWhenThereIsNoExample) {
    // Start(false) does not show the window, so this test and several later ones run the start-up
    // step by calling TimerStartupTimer directly.
    TfmMain& window = Start(false);
    window.TimerStartupTimer();
    EXPECT_EQ(window.PageCount(), 0);
    EXPECT_EQ(Panels(window), (QStringList{"", "", "", "", ""}));
    EXPECT_TRUE(Prompts.Shown().empty());
}

TEST_F(MainWindowTest, DataAnalysisCommandsNeedTheProgram) {
    // Each pass starts a fresh window and ends with Stop, so the second pass sees the program that
    // PlaceDataAnalysis put in place before Start.
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        if (present) PlaceDataAnalysis();
        TfmMain& window = Start(false);
        GiveDataAnalysisHandlers(window);
        window.TimerStartupTimer();
        EXPECT_EQ(window.DataAnalysis().MsdaExeExists, present);
        for (A id : kDataAnalysisCommands)
            EXPECT_EQ(window.Actions().Action(id)->isEnabled(), present)
                << window.Actions().Action(id)->objectName().toStdString();
        Stop();
    }
}

TEST_F(MainWindowTest, ADamagedExampleEndsInTheErrorBoxWithoutATab) {
    const std::string example = PlaceExample();
    // Cutting HEADER to 7 bytes damages the example. Start-up then shows exactly one error prompt,
    // names that file and opens no tab.
    std::filesystem::resize_file(example + "/HEADER", 7);
    TfmMain& window = Start(false);
    window.TimerStartupTimer();
    EXPECT_EQ(window.PageCount(), 0);
    ASSERT_EQ(Prompts.Shown().size(), 1u);
    EXPECT_EQ(Prompts.Shown()[0].Kind, TPromptKind::Error);
    EXPECT_TRUE(Prompts.Shown()[0].Text.contains(QStringLiteral("HEADER")))
        << Prompts.Shown()[0].Text.toStdString();
}

TEST_F(MainWindowTest, AnOpenLibraryInAnotherLetterCaseIsOpenAlready) {
    const std::string path = MakeLibrary("Mix.L");
    TfmMain& window = Start(false);
    ASSERT_NE(window.OpenLibraryTab(path), nullptr);
    std::string other = path;
    // The path ends in "Mix.L". Replacing the three characters that start five from the end gives
    // "MIX.L", so the two paths differ only in letter case.
    other.replace(other.size() - 5, 3, "MIX");
    // Passing false checks every tab, and a match also shows the "already opened" prompt.
    EXPECT_TRUE(window.IsLibraryOpen(other, false));
    EXPECT_EQ(Prompts.Texts(),
              std::vector<QString>{QStringLiteral("The selected library is already opened.")});
    EXPECT_FALSE(window.IsLibraryOpen(other, true)) << "the active tab is skipped";
}

TEST_F(MainWindowTest, OnlyLibraryFoldersOpen) {
    // An empty ".L" folder and a library whose name ends in ".X" are both refused silently, with
    // no tab and no prompt.
    const std::string noRoot = LibraryFolder() + "/Empty.L";
    std::filesystem::create_directories(noRoot);
    const std::string wrongName = MakeLibrary("Lib.X");
    TfmMain& window = Start(false);
    EXPECT_EQ(window.OpenLibraryTab(noRoot), nullptr);
    EXPECT_EQ(window.OpenLibraryTab(wrongName), nullptr);
    EXPECT_EQ(window.PageCount(), 0);
    EXPECT_TRUE(Prompts.Shown().empty());
}

TEST_F(MainWindowTest, RecentItemsShowOnlyExistingFolders) {
    TfmMain& window = Start(false);
    std::vector<std::string> paths;
    // Five libraries are added in order, so only the last four are kept, newest first: E, D, C, B.
    // C is then deleted from disk.
    for (const char* name : {"A.L", "B.L", "C.L", "D.L", "E.L"}) {
        paths.push_back(MakeLibrary(name));
        window.AddRecentLibrary(paths.back());
    }
    std::filesystem::remove_all(paths[2]);
    // The menu click fills MRU1 to MRU4 with the stored paths and hides the item whose folder is
    // gone (MRU3, the deleted C), while its path stays in its data.
    window.Library1Click();
    const A items[] = {A::MRU1, A::MRU2, A::MRU3, A::MRU4};
    const std::string expected[] = {paths[4], paths[3], paths[2], paths[1]};
    for (int i = 0; i < 4; ++i) {
        QAction* item = window.Actions().Action(items[i]);
        EXPECT_EQ(item->data().toString().toStdString(), expected[i]);
        EXPECT_EQ(item->isVisible(), i != 2);
    }
    // Opening B through MRU4 moves B to the front. The list stays at four entries: B, E, D, C.
    window.Actions().Action(A::MRU4)->trigger();
    EXPECT_EQ(window.PageCount(), 1);
    EXPECT_EQ(window.RecentLibraries().front().toStdString(), paths[1]);
    EXPECT_EQ(window.RecentLibraries().size(), 4);
}

TEST_F(MainWindowTest, ProgressShowsEveryHundredthReportAndRepaintsAtOnce) {
    TfmMain& window = Start();
    const QString before = window.StatusPanels().Text(2);
    // Reports 1 to 99 are not shown. The next one, 150 of 1000, is shown rounded to the hundred:
    // 1.5 hundreds rounds to 2, giving " 200 of 1000". A final report is always shown exactly.
    for (int i = 1; i < 100; ++i)
        window.Progress(i, 1000, false);
    EXPECT_EQ(window.StatusPanels().Text(2), before);
    window.Progress(150, 1000, false);
    EXPECT_EQ(window.StatusPanels().Text(2), QStringLiteral(" 200 of 1000"));
    window.Progress(1000, 1000, true);
    EXPECT_EQ(window.StatusPanels().Text(2), QStringLiteral(" 1000 of 1000"));
}

TEST_F(MainWindowTest, StatusFollowsTheActiveTab) {
    const std::string a = MakeLibrary("A.L", 3);
    const std::string b = MakeLibrary("B.L", 5);
    // B is locked under another name, and B, opened last, is the active tab whose panels are
    // checked first.
    TLib::LockBy(b, "someone@elsewhere");
    TfmMain& window = Start(false);
    window.OpenLibraryTab(a);
    window.OpenLibraryTab(b);
    EXPECT_EQ(Panels(window), (QStringList{"Saved", "Process not required", "5 spectra",
                                           "Locked by: someone@elsewhere", QString::fromStdString(b)}));
    window.SetActivePage(0);
    // Marking the library as needing processing also shows it as "Modified" in the first panel.
    Frame(0)->SetProcessRequired(true);
    EXPECT_EQ(Panels(window).mid(0, 3), (QStringList{"Modified", "Process required", "3 spectra"}));
    TLib::ClearLock(a);
    // Clearing the lock on disk does not refresh the panels by itself; UpdateStatusBar rereads it
    // and shows "[Not locked]".
    window.UpdateStatusBar();
    EXPECT_EQ(window.StatusPanels().Text(3), QStringLiteral("Locked by: [Not locked]"));
}

TEST_F(MainWindowTest, ARightPressOnAnInactiveTabActivatesItFirst) {
    TfmMain& window = Start();
    window.OpenLibraryTab(MakeLibrary("A.L"));
    window.OpenLibraryTab(MakeLibrary("B.L"));
    QTabBar* bar = window.Tabs().tabBar();
    // A right press on the inactive first tab activates it first. The context menu opens later
    // through the event loop, hence QTRY_VERIFY, and it is hidden again so that it does not stay
    // open after the test.
    QTest::mousePress(bar, Qt::RightButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(window.ActivePageIndex(), 0);
    QTRY_VERIFY(window.TabContextMenu()->isVisible());
    window.TabContextMenu()->hide();
}

TEST_F(MainWindowTest, ClosingAsksAboutModifiedLibrariesFromTheLastTabAndCancelKeepsThem) {
    TfmMain& window = Start(false);
    for (const char* name : {"A.L", "B.L", "C.L"})
        window.OpenLibraryTab(MakeLibrary(name));
    Frame(0)->SetModified(true);
    Frame(2)->SetModified(true);
    // Closing asks about modified tabs from the last one backward. Cancel on the third tab stops
    // the close, keeps all three tabs and leaves the third one active.
    Prompts.Answer(TPromptAnswer::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(Prompts.Texts(), std::vector<QString>{QStringLiteral("Save library?")});
    EXPECT_EQ(window.ActivePageIndex(), 2) << "the third tab was asked about first";
    EXPECT_EQ(window.PageCount(), 3);

    // One No each for the third and the first tab lets the close go through. Only the tabs that
    // were asked about are freed before the window goes.
    Prompts.Answer(TPromptAnswer::No);
    Prompts.Answer(TPromptAnswer::No);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(window.PageCount(), 1) << "the unmodified tab goes with the window";
}

// Records the AskReload flag of each save request. The n-th call returns Results[n-1], or false
// when Results is empty, so a non-empty Results needs an entry for every call.
class StubFileOps : public TLibraryFileOps {
public:
    bool SaveActiveLibraryAs(bool AskReload) override {
        Asks.push_back(AskReload);
        return Results.empty() ? false : Results[Asks.size() - 1];
    }
    void CopySelectedCompounds(TfrLibrary&, TfrLibrary&) override {}
    bool AskReload(const std::string&) override { return false; }
    std::vector<bool> Results;
    std::vector<bool> Asks;
};

TEST_F(MainWindowTest, ACancelledSaveAsksAgainAndASavedLibraryIsClosed) {
    TfmMain& window = Start(false);
    StubFileOps ops;
    // The first save fails, so the same question is asked again. The second save succeeds and the
    // tab closes. Each save is asked for without a reload question.
    ops.Results = {false, true};
    window.SetFileOps(&ops);
    window.OpenLibraryTab(MakeLibrary("A.L"));
    Frame(0)->SetModified(true);
    Prompts.Answer(TPromptAnswer::Yes);
    Prompts.Answer(TPromptAnswer::Yes);
    EXPECT_TRUE(window.CloseActiveLibrary());
    EXPECT_EQ(Prompts.Texts(), (std::vector<QString>{"Save library?", "Save library?"}));
    EXPECT_EQ(ops.Asks, (std::vector<bool>{false, false}));
    EXPECT_EQ(window.PageCount(), 0);
}

TEST_F(MainWindowTest, ClosingStoresTheSettingsForTheNextRun) {
    TfmMain& window = Start();
    window.SetLibraryPath(LibraryFolder());
    window.AddRecentLibrary(LibraryFolder() + "/A.L");
    window.resize(640, 480);
    ASSERT_TRUE(window.close());
    Stop();
    // A new store reads the same file, so the next window sees only what the first window wrote
    // when it closed.
    Settings = std::make_unique<TSettingsStore>(QString::fromStdString(ConfigFolder + "/Peakwright.XML"));
    TfmMain& next = Start(false);
    EXPECT_EQ(next.LibraryPath(), LibraryFolder());
    EXPECT_EQ(next.RecentLibraries(), QStringList{QString::fromStdString(LibraryFolder() + "/A.L")});
    EXPECT_EQ(next.size(), QSize(640, 480));
}

TEST_F(MainWindowTest, ALibraryChangedOnDiskIsReportedOnceAndNoKeepsItQuiet) {
    const std::string path = MakeLibrary("A.L");
    TfmMain& window = Start(false);
    window.OpenLibraryTab(path);
    // A library that is unchanged since it was opened gives no prompt.
    window.CheckModifiedOnDisk();
    EXPECT_TRUE(Prompts.Shown().empty());

    // Owner write is added so that CONDENSE can be rewritten with its own content. Its time is
    // then set five seconds ahead of now, so it is later than when the tab was opened.
    std::filesystem::permissions(path + "/CONDENSE", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    const std::string condense = ::pw::test::ReadText(path + "/CONDENSE");
    std::filesystem::last_write_time(
        path + "/CONDENSE", std::filesystem::last_write_time(path + "/CONDENSE") + std::chrono::seconds(3));
    ::pw::test::WriteText(path + "/CONDENSE", condense);
    std::filesystem::last_write_time(path + "/CONDENSE",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    // Answering No records this change, so the next check stays quiet until the file changes
    // again.
    Prompts.Answer(TPromptAnswer::No);
    window.CheckModifiedOnDisk();
    EXPECT_EQ(Prompts.Texts(), std::vector<QString>{QString::fromStdString(path) +
                                                    " was modified on disk by another process. Reload?"});
    window.CheckModifiedOnDisk();
    EXPECT_EQ(Prompts.Shown().size(), 1u) << "No suppresses this change";
}

TEST_F(MainWindowTest, TheDiskWatchWaitsWhileADialogIsOpen) {
    TfmMain& window = Start();
    window.OpenLibraryTab(MakeLibrary("A.L"));
    int checked = 0;
    window.Actions().SetHandler(A::Reload, [&] { ++checked; });
    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.show();
    QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
    // FULL.D is given a time after the tab was opened, but the tick that follows skips the check
    // because a modal dialog is active.
    std::filesystem::last_write_time(Frame(0)->GetPath() + "/FULL.D",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(9));
    window.DiskWatch().Tick();
    EXPECT_TRUE(Prompts.Shown().empty());
    dialog.close();
    // Once the dialog is closed, the next tick finds the change, asks the question, and the Yes
    // answer runs the Reload handler.
    Prompts.Answer(TPromptAnswer::Yes);
    window.DiskWatch().Tick();
    EXPECT_EQ(Prompts.Shown().size(), 1u);
    EXPECT_EQ(checked, 1) << "Yes runs the Reload command";
}

} // namespace
} // namespace pw::app::test

namespace pw::app::test {
namespace {

class AllLibrariesTest : public MainWindowFixture {};

TEST_F(AllLibrariesTest, MatchScoresEveryOpenLibraryAgainstACompoundOfAnyOfThem) {
    TfmMain& window = Start(false);
    window.OpenLibraryTab(MakeLibrary("A.L", 6));
    window.OpenLibraryTab(MakeLibrary("B.L", 4));
    const TCompound& reference = Frame(1)->Lib()[2];
    // Every compound in both tabs is scored against a compound from the second tab with XCorr. The
    // compound scored against itself gets 1000.
    window.MatchCompound(&reference, false);
    EXPECT_EQ(Frame(1)->Lib()[2].Match, 1000);
    for (int f = 0; f < 2; ++f)
        for (const auto& compound : Frame(f)->Lib())
            EXPECT_EQ(compound->Match, compound->XCorr(reference, false));
}

TEST_F(AllLibrariesTest, OtherFramesFollowAResizedColumn) {
    TfmMain& window = Start();
    window.OpenLibraryTab(MakeLibrary("A.L"));
    window.OpenLibraryTab(MakeLibrary("B.L"));
    // The width spreads to the other frame through the event loop, so the comparison is polled.
    Frame(1)->Grid().setColumnWidth(1, 321);
    QTRY_COMPARE(Frame(0)->ColumnWidths()[1], 321);
}

TEST_F(AllLibrariesTest, TheSpectraWindowNeverShowsACompoundThatIsGone) {
    TfmMain& window = Start();
    window.OpenLibraryTab(MakeLibrary("A.L", 8));
    TfrLibrary* frame = Frame(0);
    window.MatchCompound(&frame->Lib()[3], true);
    frame->SetCurrentCell(1, 4);
    window.Actions().Action(TActionId::ShowSpectra)->trigger();
    QTRY_VERIFY(window.Spectra().isVisible());
    // Each grab paints the spectra window at once: after rows around the matched compound are
    // deleted, after the tab is freed, and after a compound from a new library is matched. The
    // test passes if none of these paints fails.
    frame->DeleteRows(3, 5);
    window.Spectra().grab();
    frame->SetCurrentCell(1, 2);
    window.FreeTab(0);
    window.Spectra().grab();
    window.OpenLibraryTab(MakeLibrary("B.L", 3));
    window.MatchCompound(&Frame(0)->Lib()[0], false);
    window.Spectra().grab();
}

TEST_F(AllLibrariesTest, ShowSpectrumNeedsATab) {
    TfmMain& window = Start();
    // Without an open tab, ShowSpectra leaves the spectra window hidden.
    window.Actions().Action(TActionId::ShowSpectra)->trigger();
    EXPECT_FALSE(window.Spectra().isVisible());
}

} // namespace
} // namespace pw::app::test
