/*
 * Tests the processing path of library saves. Saving with Shift held, or closing a library flagged
 * as needing processing, writes the library, closes its tab and runs the external sorter on the
 * saved folder. The fixture supplies the sorter program, its log, the library folder, scripted
 * prompt answers and folder choices. Each test queues answers before running an action. It then
 * checks the prompt texts, tab captions, entry counts on disk, locks and the recent-library list.
 */
#include "app/commands/FileCommandsFixture.h"
#include "model/Lib.h"
#include "support/Files.h"

#include <filesystem>

namespace pw::app::test {
namespace {

using A = TActionId;

// The question asked when the chosen folder already holds a library.
const QString kAreYouSure = QStringLiteral("Are you sure? Overwrite existing library?");

class ProcessingTest : public FileCommandsFixture {};

// A library saved with Shift held is closed and handed to the library sorter; the user may reopen it.
// Without the sorter the sequence goes on all the same.
TEST_F(ProcessingTest, SaveWithShiftClosesTheTabRunsTheSorterAndOffersToReload) {
    // With the sorter present the user reloads; without it the user declines. Both reload answers
    // are therefore covered.
    const struct {
        bool Sorter;
        TPromptAnswer Reload;
    } cases[] = {{true, TPromptAnswer::Yes}, {false, TPromptAnswer::No}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sorter);
        // Each case starts with no library folder, no sorter log and no sorter program; the sorter
        // is placed again only when the case needs it.
        std::filesystem::remove_all(LibraryFolder());
        std::filesystem::remove(SorterLog());
        std::filesystem::remove(ProgramFolder + "/pbmdbsort.exe");
        if (c.Sorter) PlaceSorter();
        TfmMain& window = Start(false);
        window.OpenLibraryTab(MakeLibrary("A.L"));
        window.OpenLibraryTab(MakeLibrary("B.L"));
        // Tab A is made active so that it is the one saved, and B stays open to show that only
        // that tab closes.
        window.SetActivePage(0);
        const std::string saved = LibraryFolder() + "/Sorted.L";
        // Holding Shift during Save As is what selects the processing path. It is released right
        // after, so it does not carry into the checks or the next case.
        Keyboard.Held = Qt::ShiftModifier;
        Choose(saved);
        Prompts.Answer(c.Reload);
        Run(A::LibrarySaveAs);
        Keyboard.Held = Qt::NoModifier;

        EXPECT_EQ(Prompts.Texts(), std::vector<QString>{"Reload library?\n" + Q(saved)});
        if (c.Sorter) {
            // The log holds the program folder and the saved library path given to the sorter.
            EXPECT_EQ(::pw::test::ReadText(SorterLog()), ProgramFolder + "\n" + saved + "\n--\n");
        } else {
            EXPECT_FALSE(std::filesystem::exists(SorterLog()));
        }
        const bool reopened = c.Reload == TPromptAnswer::Yes;
        // A reopened library is added after B under the caption of its new folder.
        const std::vector<QString> captions =
            reopened ? std::vector<QString>{"B", "Sorted"} : std::vector<QString>{"B"};
        EXPECT_EQ(Captions(), captions);
        if (reopened) {
            EXPECT_EQ(Frame(1)->GetPath(), saved);
        }
        // All 10 entries of A reach disk whether or not the sorter ran.
        EXPECT_EQ(EntriesOnDisk(saved), 10);
        EXPECT_EQ(window.RecentLibraries().front(), Q(saved));
        Stop();
        Prompts.ClearLog();
    }
}

// No Shift here: the process-required flag alone makes closing ask to save. The user picks A's own
// folder and confirms the overwrite; the library is then sorted and closed without the reload
// question.
TEST_F(ProcessingTest, ClosingALibraryThatNeedsProcessingSavesSortsAndClosesOnlyIt) {
    PlaceSorter();
    const std::string a = MakeLibrary("A.L");
    TfmMain& window = Start(false);
    window.OpenLibraryTab(a);
    window.OpenLibraryTab(MakeLibrary("B.L"));
    window.SetActivePage(0);
    Frame(0)->SetProcessRequired(true);
    Prompts.Answer(TPromptAnswer::Yes); // Save library?
    Choose(a);
    Prompts.Answer(TPromptAnswer::Yes); // Are you sure?
    Run(A::LibraryClose);

    EXPECT_EQ(Prompts.Texts(), (std::vector<QString>{"Save library?", kAreYouSure})) << "no reload question";
    EXPECT_EQ(::pw::test::ReadText(SorterLog()), ProgramFolder + "\n" + a + "\n--\n");
    EXPECT_EQ(Captions(), std::vector<QString>{"B"});
    EXPECT_EQ(EntriesOnDisk(a), 10);
    EXPECT_EQ(TLib::LockedBy(a), "") << "the closed library's lock is let go";
}

// Somebody else's lock on a folder that holds no library yet is found only by the frame's own save:
// nothing is written and the library stays open with its changes and its name.
TEST_F(ProcessingTest, ASaveTheFrameRefusesLeavesTheLibraryOpenAndUnsaved) {
    // The target folder exists, holds no library and is locked by another user. The answer Close
    // dismisses the abort message.
    PlaceSorter();
    TfmMain& window = Start(false);
    window.OpenLibraryTab(MakeLibrary("A.L"));
    Frame(0)->SetProcessRequired(true);
    const std::string taken = LibraryFolder() + "/Taken.L";
    std::filesystem::create_directories(taken);
    TLib::LockBy(taken, "someone@elsewhere");
    Choose(taken);
    Prompts.Answer(TPromptAnswer::Close);
    Run(A::LibrarySaveAs);

    EXPECT_EQ(Prompts.Texts(), std::vector<QString>{"Aborted! Library locked by someone@elsewhere"});
    EXPECT_EQ(Captions(), std::vector<QString>{"A"});
    // Nothing moved: the edits stay unsaved, no recent entry is added, the sorter never ran, and
    // no ROOT file appeared in the locked folder.
    EXPECT_TRUE(Frame(0)->Modified());
    EXPECT_TRUE(window.RecentLibraries().isEmpty());
    EXPECT_FALSE(std::filesystem::exists(SorterLog()));
    EXPECT_FALSE(std::filesystem::exists(taken + "/ROOT"));
}

} // namespace
} // namespace pw::app::test
