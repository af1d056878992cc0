/*
 * Follows a library frame from opening to saving: the lock it takes and gives back, header-only
 * loading when Shift is held, failure on a damaged library, completion of an interrupted save, and
 * the report of unreadable spectra. Later tests track the Modified and ProcessRequired flags
 * through edits and deletions, check that pointers to deleted compounds are cleared in both frame
 * and host, and run SaveAs into locked, occupied and fresh folders. The host records disk-watch
 * switches, prompts and status updates, and the tests read these back to check which side effects
 * happened and in what order.
 */
#include "app/library/CompoundSet.h"
#include "app/library/FrameFixture.h"
#include "app/library/LibraryModel.h"
#include "formats/PbmWriter.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "support/Files.h"

#include <QGuiApplication>
#include <QTableView>

#include <filesystem>

namespace pw::app::test {
namespace {

using LibraryFrameLifecycle = FrameFixture;

TEST_F(LibraryFrameLifecycle, OpeningTakesAFreeLockAndClosingGivesItBack) {
    const std::string path = WriteStandardLibrary();
    TfrLibrary& frame = Open(path);
    EXPECT_EQ(TLib::LockedBy(path), Host.User);
    // RowCount is the compound count plus one: ten compounds give 11 rows, and the empty new
    // library below gives 1.
    EXPECT_EQ(frame.RowCount(), 11);
    EXPECT_EQ(frame.ColCount(), 16);
    EXPECT_EQ(frame.ColumnWidths()[1], 200);
    EXPECT_FALSE(frame.Modified());
    EXPECT_FALSE(frame.Lib().HeaderOnly);
    // Disk watching is recorded as switched off and then back on around the load.
    EXPECT_EQ(Host.DiskWatch, (std::vector<bool>{false, true}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Destroying the frame is what gives the lock back.
    Frame.reset();
    EXPECT_EQ(TLib::LockedBy(path), "");
}

TEST_F(LibraryFrameLifecycle, AnotherUsersLockIsNeitherTakenNorCleared) {
    const std::string path = WriteStandardLibrary();
    ASSERT_TRUE(TLib::LockBy(path, "colleague@lab"));
    Open(path);
    EXPECT_EQ(TLib::LockedBy(path), "colleague@lab");
    Frame.reset();
    EXPECT_EQ(TLib::LockedBy(path), "colleague@lab");
}

TEST_F(LibraryFrameLifecycle, ShiftHeldLoadsTheHeaderFieldsOnly) {
    const std::string path = WriteStandardLibrary();
    // The frame reads Shift from the host while it opens, so Shift must be set before Open.
    Host.Shift = true;
    TfrLibrary& frame = Open(path);
    EXPECT_TRUE(frame.Lib().HeaderOnly);
    // Header fields such as the name are still loaded, while the peak lists stay empty.
    EXPECT_EQ(frame.GridGetText(ColumnOf(dfName), 3, true), "Benzene");
    EXPECT_EQ(frame.Lib()[0].Full.size(), 0u);
}

TEST_F(LibraryFrameLifecycle, ADamagedLibraryFailsNamingTheFileAndLeavesNothingBehind) {
    const std::string path = WriteStandardLibrary();
    const std::string header = FindFileNoCase(path, "HEADER");
    // Overwriting the header with text that does not parse makes the constructor throw.
    pw::test::WriteText(header, "broken");
    try {
        // Built directly rather than through Open, so the throw is caught here and no pointer ever
        // enters Host.Frames.
        TfrLibrary frame(Host, path);
        FAIL() << "a damaged library opened";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("HEADER"), std::string::npos) << error.what();
    }
    // After the throw there is no lock, disk watching was turned back on, and no cursor override
    // remains, so a failed open undoes each side effect checked here.
    EXPECT_EQ(TLib::LockedBy(path), "");
    EXPECT_EQ(Host.DiskWatch, (std::vector<bool>{false, true}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LibraryFrameLifecycle, ASaveInterruptedWhileTheOldFolderWasAsideIsCompletedBeforeOpening) {
    // Worked case: the library is written as MOVED.LX with an empty MOVED.LX.old beside it and
    // nothing at MOVED.L; opening MOVED.L finds four compounds, giving five rows, and MOVED.LX is
    // gone, so the pending rename was finished first.
    const std::string path = Dir / "MOVED.L";
    WriteLibrary("MOVED.LX", 4);
    std::filesystem::create_directory(path + "X.old");
    TfrLibrary& frame = Open(path);
    EXPECT_EQ(frame.RowCount(), 5);
    EXPECT_FALSE(DirectoryExists(path + "X"));
}

TEST_F(LibraryFrameLifecycle, UnreadableSpectraAreReportedOnceAfterTheLoad) {
    const std::string path = WriteStandardLibrary();
    // The spectrum directory closes the file, 12 bytes per spectrum: two spectra point past the end.
    const std::string full = FindFileNoCase(path, "FULL.D");
    std::string bytes = pw::test::ReadText(full);
    // Ten spectra take 120 bytes at the end; entries 0 and 4 start 0 and 48 bytes into that block
    // and are reported one-based as spectra 1 and 5.
    for (const size_t entry : {0, 4})
        bytes.replace(bytes.size() - 120 + 12 * entry, 4, "\x7F\xFF\xFF\xFF");
    pw::test::WriteText(full, bytes);
    TfrLibrary& frame = Open(path);
    EXPECT_EQ(frame.RowCount(), 11);
    // Both failures come in a single warning, one line each, shown once loading has finished.
    ASSERT_EQ(Host.ScriptedPrompts.Shown().size(), 1u);
    EXPECT_EQ(Host.ScriptedPrompts.Shown()[0].Kind, TPromptKind::Warning);
    EXPECT_EQ(Host.ScriptedPrompts.Shown()[0].Text,
              QStringLiteral("Error reading spectrum 1\nError reading spectrum 5"));
}

TEST_F(LibraryFrameLifecycle, ANewLibraryHasNoRowsAndNoLock) {
    // Built without a path, the frame reads no folder and never switches disk watching.
    Frame = std::make_unique<TfrLibrary>(Host);
    EXPECT_EQ(Frame->RowCount(), 1);
    EXPECT_TRUE(Host.DiskWatch.empty());
    EXPECT_FALSE(Frame->Modified());
    Frame->Lib().LibraryPath = "NewLibrary1";
    Frame.reset();
}

TEST_F(LibraryFrameLifecycle, ModifiedAndProcessRequiredFollowTheChangesAndTellTheStatusBar) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    const int name = ColumnOf(dfName);
    // Counting starts from zero here so that updates made while opening are not counted.
    Host.StatusUpdates = 0;
    // Setting the name the compound already has changes nothing, so neither the flag nor the
    // status bar moves.
    frame.GridSetText(name, 3, "Benzene");
    EXPECT_FALSE(frame.Modified()) << "the same name again";
    EXPECT_EQ(Host.StatusUpdates, 0);
    frame.GridSetText(name, 3, "Toluene");
    EXPECT_TRUE(frame.Modified());
    EXPECT_EQ(Host.StatusUpdates, 1);
    EXPECT_FALSE(frame.ProcessRequired());

    frame.SetModified(false);
    // SetOffOfRows reports whether anything changed: row 3 is already included, while rows 2 to 3
    // take in row 2, the compound the standard library excludes.
    EXPECT_FALSE(frame.SetOffOfRows(3, 3, false));
    EXPECT_FALSE(frame.Modified());
    EXPECT_TRUE(frame.SetOffOfRows(2, 3, false));
    EXPECT_TRUE(frame.Modified());

    frame.SetModified(false);
    // Deleting rows 4 and 5 removes two compounds, so 11 rows become 9, and it turns
    // ProcessRequired on, which the name edit above did not.
    frame.DeleteRows(4, 5);
    EXPECT_TRUE(frame.ProcessRequired());
    EXPECT_TRUE(frame.Modified());
    EXPECT_EQ(frame.RowCount(), 9);
    EXPECT_EQ(frame.Lib().msC, nullptr) << "the load images no longer describe the compounds";
}

TEST_F(LibraryFrameLifecycle, NoReferenceOutlivesItsCompound) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    Click(ColumnOf(dfName), 4);
    // Grid row 4 is library index 3.
    ASSERT_EQ(frame.ClickedCompound, &frame.Lib()[3]);
    Host.Watched = frame.ClickedCompound;
    // Deleting rows 2 and 3 moves the clicked compound from index 3 to index 1, and the pointer
    // follows it.
    frame.DeleteRows(2, 3);
    EXPECT_EQ(frame.ClickedCompound, &frame.Lib()[1]) << "a compound that stays is kept";
    // Row 2 now holds that compound, so deleting it clears the pointer, and only this deletion
    // tells the host to forget its watched compound.
    frame.DeleteRows(2, 2);
    EXPECT_EQ(frame.ClickedCompound, nullptr);
    EXPECT_EQ(Host.ForgotWatched, (std::vector<bool>{false, true}));

    Host.Watched = &frame.Lib()[0];
    Host.ForgotWatched.clear();
    // Destroying the frame also tells the host to forget a compound it was watching.
    Frame.reset();
    EXPECT_EQ(Host.ForgotWatched, (std::vector<bool>{true}));
}

TEST_F(LibraryFrameLifecycle, SavingIntoAFolderLockedByAnotherUserIsRefused) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    frame.GridSetText(ColumnOf(dfName), 3, "Toluene");
    const std::string target = WriteLibrary("TAKEN.L", 3);
    ASSERT_TRUE(TLib::LockBy(target, "colleague@lab"));
    const std::string headerBefore = pw::test::ReadText(FindFileNoCase(target, "HEADER"));
    Host.DiskWatch.clear();
    // The scripted answer closes the warning that the refused save shows.
    Host.ScriptedPrompts.Answer(TPromptAnswer::Close);

    EXPECT_FALSE(frame.SaveAs(target));
    ASSERT_EQ(Host.ScriptedPrompts.Shown().size(), 1u);
    const auto& shown = Host.ScriptedPrompts.Shown()[0];
    EXPECT_EQ(shown.Text, QStringLiteral("Aborted! Library locked by colleague@lab"));
    EXPECT_EQ(shown.Kind, TPromptKind::Warning);
    EXPECT_EQ(shown.Buttons, TPromptButtons(TPromptButton::Close));
    EXPECT_TRUE(frame.Modified());
    // The target's header is compared with the copy read before the attempt, so the refusal came
    // before any write.
    EXPECT_EQ(pw::test::ReadText(FindFileNoCase(target, "HEADER")), headerBefore);
    // Disk watching is still switched off and back on around the refused attempt.
    EXPECT_EQ(Host.DiskWatch, (std::vector<bool>{false, true}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LibraryFrameLifecycle, AFailedSaveLeavesNoLockOfOursAndOtherFoldersAreNeverWritten) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    frame.GridSetText(ColumnOf(dfName), 3, "Toluene");
    const std::string target = WriteLibrary("OLD.L", 3);
    // Somebody's files where the save would build the new library.
    std::filesystem::create_directories(target + "X");
    pw::test::WriteText(target + "X/notes.txt", "keep me");
    // SaveAs throws rather than clearing the occupied build folder, and takes no lock on the
    // target.
    EXPECT_THROW(frame.SaveAs(target), PwError);
    EXPECT_EQ(TLib::LockedBy(target), "");
    EXPECT_TRUE(frame.Modified());
    EXPECT_EQ(pw::test::ReadText(target + "X/notes.txt"), "keep me");

    // A folder that holds other files but is not a library is refused as a target too: no lock, no
    // lock file, and its contents stay as they were.
    const std::string docs = Dir / "DOCS.L";
    std::filesystem::create_directories(docs);
    pw::test::WriteText(docs + "/thesis.txt", "chapter 1");
    EXPECT_THROW(frame.SaveAs(docs), PwError);
    EXPECT_EQ(TLib::LockedBy(docs), "");
    EXPECT_FALSE(std::filesystem::exists(docs + "/lock.txt"));
    EXPECT_EQ(pw::test::ReadText(docs + "/thesis.txt"), "chapter 1");
    // Neither failure showed a prompt; both come back only as thrown PwError.
    EXPECT_TRUE(Host.ScriptedPrompts.Shown().empty());
}

// Each of the three saves: the header rewrite of a library opened header-only, the rewrite without
// processing, and the complete rewrite after a deletion.
TEST_F(LibraryFrameLifecycle, ASavedLibraryIsLockedAtItsNewPlaceAndReadsBack) {
    // Each case gives the target folder name, whether the source opens header-only, whether the
    // last row is deleted first, and how many compounds the saved copy must hold.
    const struct {
        const char* Kind;
        bool HeaderOnly;
        bool DeleteLast;
        int Entries;
    } cases[] = {{"HEADER.L", true, false, 10}, {"QUICK.L", false, false, 10}, {"FULL.L", false, true, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        const std::string source = WriteStandardLibrary();
        // The third compound's peak count is read from the source before editing, for comparison
        // with the saved copy.
        const size_t peaks = TLib(false, source)[2].Full.size();
        Host.Shift = c.HeaderOnly;
        TfrLibrary& frame = Open(source);
        // Shift is cleared right after opening so it affects only this open.
        Host.Shift = false;
        ASSERT_EQ(frame.Lib().HeaderOnly, c.HeaderOnly);
        frame.GridSetText(ColumnOf(dfName), 3, "Toluene");
        // Row 10 is the last of the ten compounds; deleting it leaves nine and forces the complete
        // rewrite.
        if (c.DeleteLast) frame.DeleteRows(10, 10);
        const std::string target = Dir / c.Kind;
        ASSERT_TRUE(frame.SaveAs(target));
        EXPECT_FALSE(frame.Modified());
        EXPECT_EQ(frame.GetPath(), target);
        EXPECT_EQ(TLib::LockedBy(target), Host.User);
        // The frame leaves the host list and is destroyed before the target is read back through a
        // separate TLib.
        Host.Frames.clear();
        Frame.reset();
        TLib reread(false, target);
        EXPECT_EQ(reread.Count(), c.Entries);
        EXPECT_EQ(reread[2].Name(), "Toluene");
        EXPECT_EQ(reread[2].Full.size(), peaks) << "the spectra are carried over";
    }
}

} // namespace
} // namespace pw::app::test
