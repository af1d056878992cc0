/*
 * Tests of the Find and Replace commands on a library tab. ScriptSearch queues a dialog answer
 * that fills the texts and both check boxes and confirms, recording whether the Replace field was
 * shown so a test can tell which command opened the dialog. After Find, each compound's Match
 * holds a value, or 65535 when it was not matched; the matched rows are sorted to the top and a
 * prompt reports the count. Replace asks first, announcing the count, and reports the cells it
 * changed.
 */
#include "app/commands/EditFixture.h"

#include "app/dialogs/ReplaceDialog.h"

#include <QCheckBox>
#include <QLineEdit>

namespace pw::app::test {
namespace {

using A = TActionId;

class FindReplace : public EditFixture {
protected:
    // The dialog is confirmed with these texts and boxes; it records whether the Replace field showed.
    void ScriptSearch(const QString& find, bool ignoreCase, bool wholeWord, const QString& replace = {}) {
        // Everything is captured by value because the answer runs later, while the command
        // executes, after ScriptSearch has returned.
        Prompts.DialogAnswer([=, this](QDialog& dialog) {
            // A dialog of another type makes the reference cast throw std::bad_cast, so the test
            // fails instead of filling the wrong widgets.
            auto& replaceDialog = dynamic_cast<TfmReplace&>(dialog);
            ReplaceShown = replaceDialog.ReplaceFieldShown();
            replaceDialog.Find().setText(find);
            replaceDialog.Replace().setText(replace);
            replaceDialog.IgnoreCaseBox().setChecked(ignoreCase);
            replaceDialog.WholeWordBox().setChecked(wholeWord);
            return true;
        });
    }
    // Values are taken in the library's current order, which after Find is the sorted order that
    // Names also reports.
    std::vector<uint16_t> Matches() const {
        std::vector<uint16_t> matches;
        for (const auto& compound : Active().Lib())
            matches.push_back(compound->Match);
        return matches;
    }
    bool ReplaceShown = false;
};

TEST_F(FindReplace, ASingleCellSearchesEverythingAndSortsTheMatchesToTheTop) {
    TfrLibrary& frame = OpenNamed({"Toluene", "Ethyl benzoate", "Xylene", "Benzene", "Phenol"});
    SelectCell(Col(dfName), 3);
    // Only one cell is selected, yet the whole library is searched: Ethyl benzoate and Benzene
    // match case-insensitively, and Toluene, Xylene and Phenol keep their relative order below
    // them.
    ScriptSearch("benz", true, false);
    Run(A::Find);
    EXPECT_FALSE(ReplaceShown);
    EXPECT_EQ(Prompts.Texts().back(), "Found: 2");
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Benzene", "Ethyl benzoate", "Toluene", "Xylene", "Phenol"}));
    EXPECT_EQ(Matches(), (std::vector<uint16_t>{2, 8, 65535, 65535, 65535}));
    EXPECT_EQ(Text(Col(dfMatch), 1), "2");
    // An unmatched row shows an empty match cell, not 65535.
    EXPECT_EQ(Text(Col(dfMatch), 3), "");
    EXPECT_EQ(frame.Selection(), (TGridRect{0, 1, 0, 1}));
    EXPECT_EQ(frame.SortDataField, dfMatch);
}

TEST_F(FindReplace, AWholeWordMatchIsOne) {
    OpenNamed({"Toluene", "Benzene", "Benzene oxide"});
    SelectCell(0, 1);
    ScriptSearch("BENZENE", true, true);
    // Only the cell equal to the text is found; Benzene oxide, which starts with it, is not.
    Run(A::Find);
    EXPECT_EQ(Prompts.Texts().back(), "Found: 1");
    EXPECT_EQ(Names()[0], "Benzene");
    EXPECT_EQ(Matches(), (std::vector<uint16_t>{1, 65535, 65535}));
}

TEST_F(FindReplace, AMissingTextIsNotFoundAndLeavesEveryMatchUnset) {
    TfrLibrary& frame = OpenNamed({"Toluene", "Benzene"});
    // The stale value 700 must be reset even though nothing is found.
    frame.Lib()[0].Match = 700;
    SelectCell(0, 1);
    ScriptSearch("xyz", true, false);
    Run(A::Find);
    EXPECT_EQ(Prompts.Texts().back(), "Not found");
    EXPECT_EQ(Matches(), (std::vector<uint16_t>{65535, 65535}));
    EXPECT_EQ(Text(Col(dfMatch), 1), "");
}

TEST_F(FindReplace, ABlockOfSeveralRowsSearchesOnlyItsCells) {
    OpenNamed({"Benzene", "Toluene", "Benzaldehyde", "Benzoic acid"}, "");
    Active().Lib()[1].SetMiscInfo("benz-free");
    const int name = Col(dfName);
    // Rows 2 and 3 of the name column hold Toluene and Benzaldehyde, so there is one hit; Benzene
    // in row 1, Benzoic acid in row 4 and Toluene's misc info in another column lie outside the
    // block.
    Select(name, 2, name, 3);
    ScriptSearch("benz", true, false);
    Run(A::Find);
    EXPECT_EQ(Prompts.Texts().back(), "Found: 1");
    EXPECT_EQ(Names()[0], "Benzaldehyde");
}

TEST_F(FindReplace, CancellingTheDialogSearchesNothing) {
    OpenNamed({"Benzene"});
    Active().Lib()[0].Match = 500;
    // The dialog is cancelled: no search runs and no prompt is shown.
    Prompts.DialogAnswer([](QDialog&) { return false; });
    Run(A::Find);
    EXPECT_EQ(Active().Lib()[0].Match, 500);
    EXPECT_TRUE(Prompts.Texts().empty());
}

TEST_F(FindReplace, ReplaceChangesAsManyCellsAsItAnnounces) {
    TfrLibrary& frame = OpenNamed({"Toluene", "benzene", "Ethyl Benzoate", "Xylene", "Benzene"});
    frame.Lib()[3].SetMiscInfo("no benz here");
    // Found, but in a column that cannot be edited: neither announced nor replaced.
    frame.Lib()[0].SetFormula("benz");
    // The formula cell contains the text but cannot be edited, so it must be left out of the count
    // of four: three names and one misc info.
    ASSERT_FALSE(frame.GridCanEdit(Col(dfFormula), 1));
    SelectCell(Col(dfName), 4);
    ScriptSearch("benz", true, false, "BENZ");
    // Confirms the "Replace 4 times?" question.
    Prompts.Answer(TPromptAnswer::Ok);
    Run(A::Replace);
    EXPECT_TRUE(ReplaceShown);
    const std::vector<QString> texts = Prompts.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Replace 4 times?");
    EXPECT_EQ(texts[1], "Replaced 4 times");
    EXPECT_EQ(Prompts.Shown()[0].Buttons, TPromptButton::Ok | TPromptButton::Cancel);
    std::vector<std::string> names = Names();
    // Sorted before comparing, so the check does not depend on how the command reorders the rows.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BENZene", "BENZene", "Ethyl BENZoate", "Toluene", "Xylene"}));
    int replacedInfo = 0;
    // Counted over all compounds for the same reason: the row that held the misc info may have
    // moved.
    for (const auto& compound : frame.Lib())
        replacedInfo += compound->MiscInfo() == "no BENZ here";
    EXPECT_EQ(replacedInfo, 1);
    EXPECT_EQ(frame.Lib()[0].Formula(), "benz");
    EXPECT_TRUE(frame.Modified());
}

TEST_F(FindReplace, ReplaceStopsWhenNothingIsFoundOrTheQuestionIsCancelled) {
    TfrLibrary& frame = OpenNamed({"Toluene", "Benzene"});
    SelectCell(0, 1);
    ScriptSearch("xyz", true, false, "q");
    // Nothing is found, so no question is asked and only "Not found" appears.
    Run(A::Replace);
    EXPECT_EQ(Prompts.Texts(), (std::vector<QString>{"Not found"}));

    Prompts.ClearLog();
    // Case-sensitive and whole word, Benzene matches once; cancelling the question then leaves the
    // name and the modified flag untouched.
    ScriptSearch("Benzene", false, true, "q");
    Prompts.Answer(TPromptAnswer::Cancel);
    Run(A::Replace);
    EXPECT_EQ(Prompts.Texts(), (std::vector<QString>{"Replace 1 times?"}));
    EXPECT_EQ(Names()[0], "Benzene");
    EXPECT_FALSE(frame.Modified());
}

TEST_F(FindReplace, TheDialogKeepsItsTextsAndShowsTheReplaceFieldOnlyForReplace) {
    OpenNamed({"Benzene"});
    SelectCell(0, 1);
    ScriptSearch("benz", false, true, "tolu");
    Run(A::Find);

    QString find, replace;
    // The starting values are the opposite of what is expected, so an answer that never ran cannot
    // pass.
    bool ignoreCase = true, wholeWord = false;
    Prompts.DialogAnswer([&](QDialog& dialog) {
        auto& replaceDialog = dynamic_cast<TfmReplace&>(dialog);
        ReplaceShown = replaceDialog.ReplaceFieldShown();
        find = replaceDialog.FindText();
        replace = replaceDialog.ReplaceText();
        ignoreCase = replaceDialog.IgnoreCase();
        wholeWord = replaceDialog.WholeWord();
        return false;
    });
    // The Replace dialog shows the texts and boxes left by the earlier Find, including the replace
    // text typed while its field was hidden.
    Run(A::Replace);
    EXPECT_TRUE(ReplaceShown);
    EXPECT_EQ(find, "benz");
    EXPECT_EQ(replace, "tolu");
    EXPECT_FALSE(ignoreCase);
    EXPECT_TRUE(wholeWord);
}

} // namespace
} // namespace pw::app::test
