/*
 * Tests the commands that change the compound list or act on one compound: Delete Compounds,
 * Duplicate, Match Full and Match Condense, Sort Ascending and Descending, and Clean up text
 * fields. The fixture's Prompts records each message shown and answers each dialog through a
 * callback the test supplies. Tests check the row counts, Index values, selection, clicked
 * compound, and the process-required and modified flags.
 */
#include "app/commands/EditFixture.h"

#include "app/dialogs/CleanupTextFieldsDialog.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

namespace pw::app::test {
namespace {

using A = TActionId;
using CompoundCommands = EditFixture;

// Produces names C1 to Cn, so a removed or copied row can be spotted by its name.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(std::string("C").append(std::to_string(i))); // not "C" + ...: GCC 12 -Wrestrict
    return names;
}

TEST_F(CompoundCommands, DeletingRowsKeepsTheSelectionOnTheRowsThatFollowAndTheNumbersWithGaps) {
    TfrLibrary& frame = OpenNamed(Numbered(10));
    const int name = Col(dfName);
    // Rows 3 to 5 hold C3 to C5, which are removed with a single rowsRemoved signal. The remaining
    // compounds keep their Index values, gaps included, and the same rows now show C6 to C8.
    Select(name, 3, name + 1, 5);
    QSignalSpy removed(frame.Grid().model(), &QAbstractItemModel::rowsRemoved);
    Run(A::DeleteCompounds);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(frame.Lib().Count(), 7);
    EXPECT_EQ(frame.RowCount(), 8);
    EXPECT_EQ(Names(), (std::vector<std::string>{"C1", "C2", "C6", "C7", "C8", "C9", "C10"}));
    EXPECT_EQ(Indexes(), (std::vector<int>{1, 2, 6, 7, 8, 9, 10}));
    EXPECT_EQ(frame.Selection(), (TGridRect{name, 3, name + 1, 5}));
    EXPECT_TRUE(frame.ProcessRequired());
    EXPECT_TRUE(frame.Modified());
    EXPECT_TRUE(Prompts.Texts().empty()) << "no question before deleting";
}

TEST_F(CompoundCommands, DeletingTheLastRowsSelectsTheNewLastRow) {
    TfrLibrary& frame = OpenNamed(Numbered(10));
    // After rows 8 to 10 are deleted, seven compounds remain. The selection, still spanning
    // columns 0 to 3, moves to row 7, the new last row, and so does the current cell.
    Select(0, 8, 3, 10);
    Run(A::DeleteCompounds);
    EXPECT_EQ(frame.Lib().Count(), 7);
    EXPECT_EQ(frame.Selection(), (TGridRect{0, 7, 3, 7}));
    EXPECT_EQ(frame.CurrentCell().Y, 7);
}

TEST_F(CompoundCommands, DeletingEveryCompoundLeavesTheHeaderAndNoReferences) {
    TfrLibrary& frame = OpenNamed(Numbered(4));
    // A right-button press sets ClickedCompound. Deleting every compound must clear it and close
    // the open editor.
    Press(Col(dfName), 2, Qt::RightButton);
    ASSERT_NE(frame.ClickedCompound, nullptr);
    ASSERT_NE(OpenEditorOn(Col(dfName), 4), nullptr);
    // Every row selected, the editor still open on the last one.
    frame.SetSelection({0, 1, frame.ColCount() - 1, 4}, {Col(dfName), 4});
    ASSERT_TRUE(frame.EditorOpen());
    Run(A::DeleteCompounds);
    EXPECT_EQ(frame.Lib().Count(), 0);
    // Only the header row remains.
    EXPECT_EQ(frame.RowCount(), 1);
    EXPECT_EQ(frame.ClickedCompound, nullptr);
    EXPECT_FALSE(frame.EditorOpen());
    EXPECT_TRUE(frame.ProcessRequired());

    // Nothing left to delete still marks the library for processing.
    frame.SetProcessRequired(false);
    // Even with no compound to delete, ProcessRequired is set again.
    Run(A::DeleteCompounds);
    EXPECT_TRUE(frame.ProcessRequired());
    frame.Grid().viewport()->repaint();
}

TEST_F(CompoundCommands, DeletingTheClickedCompoundClearsItInEveryLibrary) {
    TfrLibrary& first = OpenNamed(Numbered(3), "FIRST");
    Press(Col(dfName), 2, Qt::RightButton);
    const TCompound* clicked = first.ClickedCompound;
    ASSERT_EQ(clicked, &first.Lib()[1]);
    // The clicked compound is matched first and then deleted. Afterwards ClickedCompound is null,
    // so MatchFull has nothing to act on and the names stay as they are.
    Window->MatchCompound(clicked, false);
    Select(0, 2, 0, 2);
    Run(A::DeleteCompounds);
    EXPECT_EQ(first.ClickedCompound, nullptr);
    Run(A::MatchFull); // no clicked compound: nothing happens
    EXPECT_EQ(Names(), (std::vector<std::string>{"C1", "C3"}));
}

TEST_F(CompoundCommands, DuplicatePutsEachCopyAfterItsOriginalAndRenumbers) {
    TfrLibrary& frame = OpenNamed({"A", "B", "C", "D"});
    // Index 40 on D shows that Duplicate renumbers every compound from 1, not only the copies.
    frame.Lib()[3].Index = 40;
    Select(Col(dfName), 2, Col(dfName), 3);
    Run(A::Duplicate);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "B", "C", "C", "D"}));
    EXPECT_EQ(Indexes(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(frame.RowCount(), 7);
    // Each copy is a separate object that carries a Full array of the same size as its original.
    EXPECT_NE(&frame.Lib()[1], &frame.Lib()[2]);
    EXPECT_EQ(frame.Lib()[2].Full.size(), frame.Lib()[1].Full.size());
    // The row index column shows the new Index: 6 in row 6.
    EXPECT_EQ(Text(Col(dfRowIndex), 6), "6");
    EXPECT_TRUE(frame.ProcessRequired());
}

// Top and Bottom are the grid rows of the selection, where 1 is the first compound; Names is the
// expected order after Duplicate.
struct DuplicateCase {
    int Top;
    int Bottom;
    std::vector<std::string> Names;
};

class DuplicateRows : public EditFixture, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateRows, CopiesFollowTheirOriginals) {
    OpenNamed({"A", "B", "C", "D", "E"});
    Select(0, GetParam().Top, 0, GetParam().Bottom);
    Run(A::Duplicate);
    EXPECT_EQ(Names(), GetParam().Names);
}

// The cases cover the first row, the last row, a middle block and all rows.
INSTANTIATE_TEST_SUITE_P(Blocks, DuplicateRows,
                         ::testing::Values(DuplicateCase{1, 1, {"A", "A", "B", "C", "D", "E"}},
                                           DuplicateCase{5, 5, {"A", "B", "C", "D", "E", "E"}},
                                           DuplicateCase{2, 4, {"A", "B", "B", "C", "C", "D", "D", "E"}},
                                           DuplicateCase{
                                               1, 5, {"A", "A", "B", "B", "C", "C", "D", "D", "E", "E"}}));

TEST_F(CompoundCommands, MatchFullScoresTheClickedCompoundAgainstEveryLibrary) {
    TfrLibrary& other = Open(4, {}, "OTHER");
    // The library opened last is the active one.
    TfrLibrary& active = Open(3, {}, "ACTIVE");
    const std::vector<std::string> before = Names();
    Press(Col(dfName), 2, Qt::RightButton);
    Run(A::MatchFull);
    // The clicked compound scores 1000 against itself. Every compound in the other library gets
    // XCorr with false for Match Full and true for Match Condense.
    EXPECT_EQ(active.Lib()[1].Match, 1000);
    for (const auto& compound : other.Lib())
        EXPECT_EQ(compound->Match, active.Lib()[1].XCorr(*compound, false));
    EXPECT_EQ(Names(), before) << "matching does not sort";

    Run(A::MatchCondense);
    for (const auto& compound : other.Lib())
        EXPECT_EQ(compound->Match, active.Lib()[1].XCorr(*compound, true));

    // After a press on the header there is no compound to match.
    for (const auto& compound : other.Lib())
        compound->Match = 7;
    // A header press leaves no clicked compound, so the Match values of 7 stay.
    PressHeader(Col(dfName));
    Run(A::MatchFull);
    EXPECT_EQ(other.Lib()[0].Match, 7);
}

TEST_F(CompoundCommands, SortingByTheClickedColumnSortsOnlyTheActiveLibrary) {
    const auto weights = [](TLib& lib) {
        const float mw[] = {150, 92, 78, 120};
        for (int i = 0; i < 4; ++i)
            lib[i].SetMolWeight(mw[i]);
    };
    TfrLibrary& other = Open(4, weights, "OTHER");
    TfrLibrary& active = Open(4, weights, "ACTIVE");
    // A left press on the weight column picks it as the sort key; only the active library is
    // reordered.
    Press(Col(dfMolWeight), 1);
    Run(A::SortAsc);
    std::vector<float> sorted;
    for (const auto& compound : active.Lib())
        sorted.push_back(compound->MolWeight());
    EXPECT_EQ(sorted, (std::vector<float>{78, 92, 120, 150}));
    EXPECT_EQ(other.Lib()[0].MolWeight(), 150.0f);

    Run(A::SortDesc);
    EXPECT_EQ(active.Lib()[0].MolWeight(), 150.0f);
    EXPECT_EQ(active.Lib()[3].MolWeight(), 78.0f);
}

TEST_F(CompoundCommands, CleanUpCountsTheChangedCompoundsAndMarksTheLibraryModified) {
    TfrLibrary& frame = OpenNamed({"Ethyl  acetate", "Benzene", "Methyl   ester", "Toluene"});
    // The callback clicks OK and reports whether the dialog was accepted.
    Prompts.DialogAnswer([](QDialog& dialog) {
        dynamic_cast<TfmCleanupTextFields&>(dialog).OkButton().click();
        return dialog.result() == QDialog::Accepted;
    });
    Run(A::CleanUpTextFields);
    // Two names held runs of spaces, so the count is 2. The result appears as an Information
    // prompt and marks the library modified, but not as needing processing.
    EXPECT_EQ(Prompts.Texts(), (std::vector<QString>{"Changed compounds: 2"}));
    EXPECT_EQ(Prompts.Shown()[0].Kind, TPromptKind::Information);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ethyl acetate", "Benzene", "Methyl ester", "Toluene"}));
    EXPECT_EQ(Text(Col(dfName), 3), "Methyl ester");
    EXPECT_TRUE(frame.Modified());
    EXPECT_FALSE(frame.ProcessRequired());
}

TEST_F(CompoundCommands, CleanUpDoesNothingWhenCancelledAndKeepsModifiedWhenNothingChanged) {
    TfrLibrary& frame = OpenNamed({"Ethyl  acetate", "Benzene"});
    // The Name box is unticked and the dialog cancelled, so nothing is cleaned and no prompt
    // appears.
    Prompts.DialogAnswer([](QDialog& dialog) {
        auto& cleanup = dynamic_cast<TfmCleanupTextFields&>(dialog);
        cleanup.NameBox().setChecked(false);
        cleanup.CancelButton().click();
        return dialog.result() == QDialog::Accepted;
    });
    Run(A::CleanUpTextFields);
    EXPECT_TRUE(Prompts.Texts().empty());
    EXPECT_EQ(Names()[0], "Ethyl  acetate");

    // The unticked Name box was kept although the dialog was cancelled.
    Prompts.DialogAnswer([](QDialog& dialog) {
        auto& cleanup = dynamic_cast<TfmCleanupTextFields&>(dialog);
        EXPECT_FALSE(cleanup.NameBox().isChecked());
        cleanup.OkButton().click();
        return dialog.result() == QDialog::Accepted;
    });
    Run(A::CleanUpTextFields);
    // With the Name box still unticked, OK cleans nothing: the count is 0 and the library stays
    // unmodified.
    EXPECT_EQ(Prompts.Texts().back(), "Changed compounds: 0");
    EXPECT_EQ(Names()[0], "Ethyl  acetate");
    EXPECT_FALSE(frame.Modified());
}

} // namespace
} // namespace pw::app::test
