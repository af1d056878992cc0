/*
 * Tests the main window's Save As command. It covers the proposed folder, and a chosen folder that
 * holds another library, the library itself, an open library, or a locked or held one. It also
 * covers a write that fails and closing the window, which both go through the same sequence.
 * StartWithEditedLibrary opens A.L with one name changed and leaves B.L on disk. Each test queues
 * folder choices, prompt answers and often a final Cancel before Run, then checks prompts,
 * captions, paths, modified flags, locks and entries on disk.
 */
#include "app/commands/FileCommandsFixture.h"
#include "app/window/StatusPanels.h"
#include "model/Lib.h"
#include "platform/OutputFile.h"
#include "support/FileHolder.h"
#include "support/FileOpGuards.h"
#include "support/Files.h"

#include <filesystem>
#include <stdexcept>

namespace pw::app::test {
namespace {

using A = TActionId;
using ::pw::test::HookGuard;
using ::pw::test::TFileHolder;

const QString kAreYouSure = QStringLiteral("Are you sure? Overwrite existing library?");
const QString kChangedOnDisk = QStringLiteral("Library on disk was modified by another process. Overwrite?");

class SaveAsTest : public FileCommandsFixture {
protected:
    // The library A.L (10 entries) open and edited, and the library B.L (4 entries) on disk.
    TfmMain& StartWithEditedLibrary() {
        a = MakeLibrary("A.L", 10);
        b = MakeLibrary("B.L", 4);
        TfmMain& window = Start(false);
        window.OpenLibraryTab(a);
        // Grid row 2 holds entry index 1, which is the entry the tests read back as TLib(false,
        // path)[1].
        Frame(0)->GridRowToCompound(2)->SetName("edited");
        // Marked as modified so that saving and closing treat the edit as unsaved.
        Frame(0)->SetModified(true);
        return window;
    }
    std::string a;
    std::string b;
};

// The two new libraries get the captions Library1 and Library2. Save As on the active second one
// proposes its own name with .L inside the library folder. Cancel ends the dialog, so nothing is
// written.
TEST_F(SaveAsTest, ANewLibraryIsProposedInTheLibraryFolderUnderItsName) {
    TfmMain& window = Start(false);
    window.SetLibraryPath(LibraryFolder());
    Run(A::NewLibrary);
    Run(A::NewLibrary);
    Cancel();
    Run(A::LibrarySaveAs);
    ASSERT_EQ(Prompts.FolderRequests().size(), 1u);
    const TLibraryFolderRequest& request = Prompts.FolderRequests()[0];
    EXPECT_EQ(request.Message, QStringLiteral("Save Library"));
    EXPECT_EQ(request.Directory, Q(LibraryFolder()));
    EXPECT_EQ(request.LibraryFolderName, std::optional<QString>(QStringLiteral("Library2.L")));
    EXPECT_EQ(Captions(), (std::vector<QString>{"Library1", "Library2"}));
    EXPECT_TRUE(window.RecentLibraries().isEmpty());
}

// An empty new library is saved without any question and with 0 entries on disk. The tab takes the
// folder name without its extension.
TEST_F(SaveAsTest, ANewEmptyLibraryIsWrittenCompletely) {
    TfmMain& window = Start(false);
    Run(A::NewLibrary);
    const std::string path = LibraryFolder() + "/Empty.L";
    Choose(path);
    Run(A::LibrarySaveAs);
    EXPECT_TRUE(Prompts.Shown().empty());
    EXPECT_EQ(Captions(), std::vector<QString>{"Empty"});
    EXPECT_EQ(Frame(0)->GetPath(), path);
    EXPECT_EQ(EntriesOnDisk(path), 0);
    EXPECT_EQ(window.RecentLibraries().front(), Q(path));
}

// The dialog proposes the folder A was read from, not the window's library path set to elsewhere.
// After the save, the library path follows the saved location.
TEST_F(SaveAsTest, OverAnotherLibraryAfterTheQuestionTheLibraryTakesTheFolderAsItsOwn) {
    TfmMain& window = StartWithEditedLibrary();
    window.SetLibraryPath(Dir / "elsewhere");
    Choose(b);
    Prompts.Answer(TPromptAnswer::Yes);
    Run(A::LibrarySaveAs);

    EXPECT_EQ(Prompts.Texts(), std::vector<QString>{kAreYouSure});
    const TLibraryFolderRequest& request = Prompts.FolderRequests().at(0);
    EXPECT_EQ(request.Directory, Q(LibraryFolder()));
    EXPECT_EQ(request.LibraryFolderName, std::optional<QString>(QStringLiteral("A.L")));
    EXPECT_EQ(Captions(), std::vector<QString>{"B"});
    EXPECT_EQ(Frame(0)->GetPath(), b);
    EXPECT_FALSE(Frame(0)->Modified());
    EXPECT_EQ(EntriesOnDisk(b), 10);
    EXPECT_EQ(TLib(false, b)[1].Name(), "edited");
    // The lock moves with the library, from the folder read to the folder written.
    EXPECT_EQ(TLib::LockedBy(b), window.UserName());
    EXPECT_EQ(TLib::LockedBy(a), "") << "the folder it was read from is let go";
    EXPECT_EQ(window.RecentLibraries().front(), Q(b));
    EXPECT_EQ(window.LibraryPath(), LibraryFolder());
    // The first status panel reports the save.
    EXPECT_EQ(window.StatusPanels().Text(0), QStringLiteral("Saved"));
}

// Saving into its own folder still asks the overwrite question, and the lock stays with the user.
TEST_F(SaveAsTest, IntoItsOwnFolderTheLibraryIsWrittenInPlace) {
    TfmMain& window = StartWithEditedLibrary();
    Choose(a);
    Prompts.Answer(TPromptAnswer::Yes);
    Run(A::LibrarySaveAs);
    EXPECT_EQ(Prompts.Texts(), std::vector<QString>{kAreYouSure});
    EXPECT_FALSE(Frame(0)->Modified());
    EXPECT_EQ(TLib(false, a)[1].Name(), "edited");
    EXPECT_EQ(TLib::LockedBy(a), window.UserName());
}

// The overwrite question tells whether somebody else changed the library since it was read; No shows
// the dialog again.
TEST_F(SaveAsTest, NoToTheOverwriteQuestionShowsTheDialogAgain) {
    // When changed is true, RewriteCondense(a) alters A on disk first, so the overwrite question
    // becomes kChangedOnDisk.
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        StartWithEditedLibrary();
        std::vector<QString> expected;
        if (changed) {
            RewriteCondense(a);
            // The disk watch runs first and asks whether to reload; No keeps the edits.
            Prompts.Answer(TPromptAnswer::No);
            expected.push_back(Q(a) + " was modified on disk by another process. Reload?");
        }
        Choose(b);
        // No shows the dialog again and Cancel then ends it: two folder requests are made and B
        // keeps its 4 entries.
        Prompts.Answer(TPromptAnswer::No);
        Cancel();
        Run(A::LibrarySaveAs);
        expected.push_back(changed ? kChangedOnDisk : kAreYouSure);
        EXPECT_EQ(Prompts.Texts(), expected);
        EXPECT_EQ(Prompts.FolderRequests().size(), 2u);
        EXPECT_EQ(EntriesOnDisk(b), 4);
        EXPECT_TRUE(Frame(0)->Modified());
        EXPECT_EQ(Frame(0)->GetPath(), a);
        // Stop and ClearLog reset the window and the recorded prompts for the next case.
        Stop();
        Prompts.ClearLog();
    }
}

// The disk watch that runs first may show another library's tab to ask about it; the library saved is
// still the one Save As was chosen for.
TEST_F(SaveAsTest, TheDiskWatchOnTheWayDoesNotChangeWhichLibraryIsSaved) {
    // B is rewritten behind its second tab while A stays active. Save As therefore targets A even
    // though the reload question is about B.
    TfmMain& window = StartWithEditedLibrary();
    window.OpenLibraryTab(b);
    window.SetActivePage(0);
    RewriteCondense(b);
    Prompts.Answer(TPromptAnswer::No); // B ... Reload?
    const std::string c = LibraryFolder() + "/C.L";
    Choose(c);
    Run(A::LibrarySaveAs);
    EXPECT_EQ(Prompts.Texts(),
              std::vector<QString>{Q(b) + " was modified on disk by another process. Reload?"});
    // A's tab takes the caption C, and B keeps its tab and path.
    EXPECT_EQ(Captions(), (std::vector<QString>{"C", "B"}));
    EXPECT_EQ(Frame(0)->GetPath(), c);
    EXPECT_EQ(TLib(false, c)[1].Name(), "edited");
    EXPECT_EQ(Frame(1)->GetPath(), b);
}

// Three choices are turned down in turn: a plain folder, a library open in another tab, and B,
// which is locked by another user. Each answer returns to the dialog, and the fourth request is
// cancelled.
TEST_F(SaveAsTest, ChoicesThatCannotBeWrittenShowTheDialogAgain) {
    TfmMain& window = StartWithEditedLibrary();
    const std::string c = MakeLibrary("C.L", 3);
    window.OpenLibraryTab(c);
    window.SetActivePage(0);
    TLib::LockBy(b, "someone@elsewhere");

    Choose(LibraryFolder() + "/Plain");
    Choose(c);
    Choose(b);
    Prompts.Answer(TPromptAnswer::Ok);
    Prompts.Answer(TPromptAnswer::Ok);
    Prompts.Answer(TPromptAnswer::Yes);
    Cancel();
    Run(A::LibrarySaveAs);

    EXPECT_EQ(Prompts.Texts(),
              (std::vector<QString>{"Select a valid Agilent MSD ChemStation spectra library",
                                    "The selected library is already opened.", kAreYouSure,
                                    "Can not overwrite library. Locked by someone@elsewhere"}));
    EXPECT_EQ(Prompts.Shown().back().Kind, TPromptKind::Error);
    const auto& requests = Prompts.FolderRequests();
    ASSERT_EQ(requests.size(), 4u);
    // After the first request, later requests carry no folder or name, so the dialog keeps what
    // was left in it.
    for (size_t i = 1; i < requests.size(); ++i) {
        EXPECT_TRUE(requests[i].Directory.isEmpty());
        EXPECT_FALSE(requests[i].LibraryFolderName) << "the dialog keeps what the user left in it";
    }
    EXPECT_EQ(TLib::LockedBy(b), "someone@elsewhere");
    EXPECT_EQ(EntriesOnDisk(b), 4);
    // Nothing was saved over, and C stays open in its own tab.
    EXPECT_EQ(Captions(), (std::vector<QString>{"A", "C"}));
}

// TFileHolder keeps B's CONDENSE file held, so the save is refused with an error. The file is left
// without any write bit, so mode & 0222 is 0.
TEST_F(SaveAsTest, ACondenseFileHeldByAnotherProgramIsNotWrittenOverAndLeftReadOnly) {
    StartWithEditedLibrary();
    const std::string condense = b + "/CONDENSE";
    TFileHolder holder(condense);
    ASSERT_TRUE(holder.Holding());
    Choose(b);
    Prompts.Answer(TPromptAnswer::Yes);
    Cancel();
    Run(A::LibrarySaveAs);
    EXPECT_EQ(Prompts.Texts(), (std::vector<QString>{
                                   kAreYouSure, "Can not overwrite library. Locked by another application"}));
    EXPECT_EQ(Prompts.Shown().back().Kind, TPromptKind::Error);
    EXPECT_EQ(::pw::test::FileMode(condense) & 0222, 0u);
    EXPECT_EQ(EntriesOnDisk(b), 4);

    // Once the other program has let go, the same choice goes through.
    holder.Release();
    Prompts.ClearLog();
    Choose(b);
    Prompts.Answer(TPromptAnswer::Yes);
    Run(A::LibrarySaveAs);
    EXPECT_EQ(Prompts.Texts(), std::vector<QString>{kAreYouSure});
    EXPECT_EQ(EntriesOnDisk(b), 10);
}

// A save that fails on the way leaves the folder as it was and the library open and modified.
TEST_F(SaveAsTest, AFailingWriteEndsInTheErrorBoxAndKeepsEverything) {
    TfmMain& window = StartWithEditedLibrary();
    HookGuard hook([](const char* operation, const std::string& path) {
        if (std::string(operation) == "write" && path.find("B.LX") != std::string::npos)
            throw std::runtime_error("disk full");
    });
    Choose(b);
    Prompts.Answer(TPromptAnswer::Yes);
    Run(A::LibrarySaveAs);
    ASSERT_EQ(Prompts.Shown().size(), 2u);
    EXPECT_EQ(Prompts.Shown()[1].Kind, TPromptKind::Error);
    EXPECT_TRUE(Prompts.Shown()[1].Text.contains(QStringLiteral("disk full")));
    SetFileOpHook(nullptr);
    EXPECT_EQ(EntriesOnDisk(b), 4);
    EXPECT_EQ(Captions(), std::vector<QString>{"A"});
    EXPECT_EQ(Frame(0)->GetPath(), a);
    EXPECT_TRUE(Frame(0)->Modified());
    EXPECT_EQ(Frame(0)->GridRowToCompound(2)->Name(), "edited");
    EXPECT_TRUE(window.RecentLibraries().isEmpty());
    // The first status panel still reports the library as modified.
    EXPECT_EQ(window.StatusPanels().Text(0), QStringLiteral("Modified"));
}

// Closing the window saves through the same sequence; a failure there asks again instead of closing.
TEST_F(SaveAsTest, ClosingTheWindowSavesThroughSaveAsAndAFailureKeepsItOpen) {
    // Inside the block every write fails. Closing asks to save, goes through Save As to Kept.L and
    // shows the error, then asks again. Cancel there keeps the window open, so close returns
    // false.
    TfmMain& window = StartWithEditedLibrary();
    {
        HookGuard hook([](const char* operation, const std::string&) {
            if (std::string(operation) == "write") throw std::runtime_error("disk full");
        });
        Prompts.Answer(TPromptAnswer::Yes); // Save library?
        Choose(LibraryFolder() + "/Kept.L");
        Prompts.Answer(TPromptAnswer::Ok);     // the error box
        Prompts.Answer(TPromptAnswer::Cancel); // Save library? again
        EXPECT_FALSE(window.close());
    }
    // Leaving the block ended the guard's hook, so the second close below can write.
    EXPECT_EQ(Prompts.Texts().size(), 3u);
    EXPECT_EQ(Prompts.Texts()[2], QStringLiteral("Save library?"));
    EXPECT_TRUE(Frame(0)->Modified());

    Prompts.ClearLog();
    Prompts.Answer(TPromptAnswer::Yes);
    Choose(LibraryFolder() + "/Kept.L");
    // The same sequence now saves, the window closes, and no tab remains.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(Prompts.Texts(), std::vector<QString>{"Save library?"});
    EXPECT_EQ(TLib(false, LibraryFolder() + "/Kept.L")[1].Name(), "edited");
    EXPECT_EQ(window.PageCount(), 0);
}

} // namespace
} // namespace pw::app::test
