/*
 * Tests of the Open, New, Reload, Lock and Clear Lock library commands, run as menu items through
 * FileCommandsFixture. Folder-dialog answers are queued with Choose and Cancel before a command
 * runs. The tests then read the tabs' captions and paths, the prompts shown, the recent list, the
 * window's library path and the lock stored with the library on disk.
 */
#include "app/commands/FileCommandsFixture.h"
#include "app/window/StatusPanels.h"
#include "model/Lib.h"
#include "support/Files.h"
#include "support/SyntheticLibrary.h"

#include <QAction>

#include <cctype>
#include <filesystem>

namespace pw::app::test {
namespace {

using A = TActionId;

class LibraryCommandsTest : public FileCommandsFixture {};

const QString kNotALibrary = QStringLiteral("Select a valid Agilent MSD ChemStation spectra library");
const QString kOpenAlready = QStringLiteral("The selected library is already opened.");

TEST_F(LibraryCommandsTest, OpenAsksAgainUntilAFreeLibraryFolderIsChosen) {
    const std::string open = MakeLibrary("Open.L");
    const std::string noRoot = LibraryFolder() + "/Empty.L";
    std::filesystem::create_directories(noRoot);
    const std::string lower = MakeLibrary("lower.l", 4);
    TfmMain& window = Start(false);
    window.SetLibraryPath(Dir / "elsewhere");
    window.OpenLibraryTab(open);

    // Three answers in order: a folder with no library files, the library already open, and a free
    // library with a lowercase extension.
    Choose(noRoot);
    Choose(open);
    Choose(lower);
    Run(A::LibraryOpen);

    // The first two answers each draw a message and a new folder request; the third opens.
    EXPECT_EQ(Prompts.Texts(), (std::vector<QString>{kNotALibrary, kOpenAlready}));
    const auto& requests = Prompts.FolderRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Message, QStringLiteral("Open Library"));
    EXPECT_EQ(requests[0].Directory, Q(Dir / "elsewhere"));
    // Only the first request starts at the window's library path; later ones pass an empty
    // directory.
    EXPECT_TRUE(requests[1].Directory.isEmpty()) << "shown again where the user left it";
    // The caption drops the .l extension in any case.
    EXPECT_EQ(Captions(), (std::vector<QString>{"Open", "lower"}));
    EXPECT_EQ(window.ActivePageIndex(), 1);
    EXPECT_EQ(window.RecentLibraries().front(), Q(lower));
    EXPECT_EQ(window.LibraryPath(), LibraryFolder());
}

TEST_F(LibraryCommandsTest, OpenThatFailsOrIsCancelledChangesNothing) {
    const std::string damaged = MakeLibrary("Damaged.L");
    // HEADER is cut to 7 bytes so reading the library fails.
    std::filesystem::resize_file(damaged + "/HEADER", 7);
    TfmMain& window = Start(false);
    window.SetLibraryPath(Dir / "elsewhere");
    // The first run is cancelled, the second fails; neither may add a tab, a recent entry or a new
    // library path.
    Cancel();
    Run(A::LibraryOpen);
    Choose(damaged);
    Run(A::LibraryOpen);

    EXPECT_EQ(window.PageCount(), 0);
    ASSERT_EQ(Prompts.Shown().size(), 1u);
    EXPECT_EQ(Prompts.Shown()[0].Kind, TPromptKind::Error);
    EXPECT_TRUE(window.RecentLibraries().isEmpty());
    EXPECT_EQ(window.LibraryPath(), Dir / "elsewhere");
}

TEST_F(LibraryCommandsTest, NewLibrariesAreNumberedOverTheWholeRun) {
    TfmMain& window = Start(false);
    Run(A::NewLibrary);
    Run(A::NewLibrary);
    EXPECT_EQ(Captions(), (std::vector<QString>{"Library1", "Library2"}));
    // A new library's path is its bare caption, with no folder.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"Library1", "Library2"}));
    EXPECT_EQ(window.ActivePageIndex(), 1);
    Run(A::LibraryClose);
    Run(A::LibraryClose);
    EXPECT_EQ(window.PageCount(), 0);
    // The counter keeps running after every tab is closed, so the third new library is Library3.
    Run(A::NewLibrary);
    EXPECT_EQ(Captions(), std::vector<QString>{"Library3"});
    EXPECT_EQ(Frame(0)->Lib().Count(), 0);
    EXPECT_FALSE(Frame(0)->Modified());
    EXPECT_TRUE(Prompts.Shown().empty());
}

TEST_F(LibraryCommandsTest, ReloadReadsTheLibraryAgainIntoATabAtTheSamePlace) {
    const std::string b = MakeLibrary("B.L", 5);
    TfmMain& window = Start(false);
    window.OpenLibraryTab(MakeLibrary("A.L"));
    window.OpenLibraryTab(b);
    window.OpenLibraryTab(MakeLibrary("C.L"));
    window.SetActivePage(1);
    // Another program rewrites the library.
    TLib::ClearLock(b);
    ::pw::test::WriteSyntheticLibrary(b, {7, 20, 2});
    Run(A::Reload);
    // The tab is rebuilt at the same index, keeping the tab order and the active page.
    EXPECT_EQ(Captions(), (std::vector<QString>{"A", "B", "C"}));
    EXPECT_EQ(Frame(1)->Lib().Count(), 7);
    EXPECT_EQ(window.ActivePageIndex(), 1);
    EXPECT_EQ(window.StatusPanels().Text(2), QStringLiteral("7 spectra"));
    EXPECT_EQ(TLib::LockedBy(b), window.UserName());
    EXPECT_TRUE(Prompts.Shown().empty());
}

TEST_F(LibraryCommandsTest, ALibraryThatCannotBeReadAgainLosesItsTab) {
    const std::string b = MakeLibrary("B.L");
    TfmMain& window = Start(false);
    window.OpenLibraryTab(MakeLibrary("A.L"));
    window.OpenLibraryTab(b);
    TLib::ClearLock(b);
    // The library is made unreadable after it was opened, so only the reload fails.
    std::filesystem::resize_file(b + "/HEADER", 7);
    Run(A::Reload);
    EXPECT_EQ(Captions(), std::vector<QString>{"A"});
    ASSERT_EQ(Prompts.Shown().size(), 1u);
    EXPECT_EQ(Prompts.Shown()[0].Kind, TPromptKind::Error);
    EXPECT_TRUE(Prompts.Shown()[0].Text.contains(QStringLiteral("HEADER")));
    // Status panel 4 then shows the path of the tab that remains.
    EXPECT_EQ(window.StatusPanels().Text(4), Q(window.FrameOfPage(0)->GetPath()));
}

TEST_F(LibraryCommandsTest, ReloadOfAModifiedLibraryAsksFirstAndANewOneIsNotReloaded) {
    TfmMain& window = Start(false);
    window.OpenLibraryTab(MakeLibrary("A.L", 5));
    Frame(0)->GridRowToCompound(1)->SetName("changed");
    Frame(0)->SetModified(true);
    const TfrLibrary* before = Frame(0);

    // Cancelling the question keeps the same frame object and its unsaved edit.
    Prompts.Answer(TPromptAnswer::Cancel);
    Run(A::Reload);
    EXPECT_EQ(Frame(0), before);
    EXPECT_EQ(Frame(0)->GridRowToCompound(1)->Name(), "changed");

    Prompts.Answer(TPromptAnswer::Ok);
    Run(A::Reload);
    // Ok reloads from disk: the edit is gone and the tab is no longer modified.
    EXPECT_NE(Frame(0)->GridRowToCompound(1)->Name(), "changed");
    EXPECT_FALSE(Frame(0)->Modified());
    // Two questions in all, one per run above.
    ASSERT_EQ(Prompts.Shown().size(), 2u);
    EXPECT_EQ(Prompts.Shown()[0].Text, QStringLiteral("Modifications will be lost"));
    EXPECT_EQ(Prompts.Shown()[0].Buttons, TPromptButton::Ok | TPromptButton::Cancel);

    Run(A::NewLibrary);
    const TfrLibrary* fresh = Frame(1);
    Frame(1)->SetModified(true);
    // A new library has no folder to read, so even when modified it is kept and no question is
    // asked.
    Run(A::Reload);
    EXPECT_EQ(Frame(1), fresh);
    EXPECT_EQ(Prompts.Shown().size(), 2u) << "a new library has nothing to reload: no question";
}

// Lock Library and Clear Library Lock ask only about a lock of somebody else.
TEST_F(LibraryCommandsTest, LockAndClearAskBeforeTheyChangeAnotherUsersLock) {
    const std::string path = MakeLibrary("A.L");
    TfmMain& window = Start(false);
    window.OpenLibraryTab(path);
    std::string me = window.UserName();
    std::string meOtherCase = me;
    // Flips the case of each letter of the user name.
    for (char& c : meOtherCase)
        c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c)
                                                                          : std::toupper(c));
    // Guards against a user name without letters, where the case check below would prove nothing.
    ASSERT_NE(meOtherCase, me);

    const struct {
        A Command;
        std::string Holder;
        TPromptAnswer Answer; // None: no question expected
        std::string After;
    } cases[] = {
        {A::LockLibrary, "", TPromptAnswer::None, me},
        {A::LockLibrary, meOtherCase, TPromptAnswer::None, me},
        {A::LockLibrary, "someone@elsewhere", TPromptAnswer::No, "someone@elsewhere"},
        {A::LockLibrary, "someone@elsewhere", TPromptAnswer::Yes, me},
        {A::ClearLibraryLock, "", TPromptAnswer::None, ""},
        {A::ClearLibraryLock, meOtherCase, TPromptAnswer::None, ""},
        {A::ClearLibraryLock, "someone@elsewhere", TPromptAnswer::No, "someone@elsewhere"},
        {A::ClearLibraryLock, "someone@elsewhere", TPromptAnswer::Yes, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(window.Actions().Action(c.Command)->text().toStdString() + " over '" + c.Holder + "'");
        // Each case starts from a cleared lock before its holder, if any, is set.
        TLib::ClearLock(path);
        if (!c.Holder.empty()) TLib::LockBy(path, c.Holder);
        Prompts.ClearLog();
        if (c.Answer != TPromptAnswer::None) Prompts.Answer(c.Answer);
        Run(c.Command);
        if (c.Answer == TPromptAnswer::None) {
            EXPECT_TRUE(Prompts.Shown().empty());
        } else {
            const QString question = c.Command == A::LockLibrary ? ". Override lock?" : ". Clear lock?";
            EXPECT_EQ(Prompts.Texts(), std::vector<QString>{"Locked by someone@elsewhere" + question});
        }
        EXPECT_EQ(TLib::LockedBy(path), c.After);
        // Status panel 3 follows the lock, showing [Not locked] when none is held.
        EXPECT_EQ(window.StatusPanels().Text(3),
                  "Locked by: " + (c.After.empty() ? QStringLiteral("[Not locked]") : Q(c.After)));
    }
}

} // namespace
} // namespace pw::app::test
