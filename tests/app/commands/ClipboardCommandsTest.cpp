/*
 * Tests Copy, Cut, Paste, Delete and Select All on the library grid and on an open cell editor.
 * Copy writes tab-separated cells and line-separated rows, and quotes fields that hold awkward
 * characters. Paste reads that text back and drops the carriage returns of spreadsheet text. It
 * grows a single target cell to the size of the block, repeats a block over a larger selection,
 * and cuts the block at the last row and the last column. While an editor is open, the commands
 * act on the editor's text instead of the grid.
 */
#include "app/commands/EditFixture.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>

namespace pw::app::test {
namespace {

using A = TActionId;
using ClipboardCommands = EditFixture;

TEST_F(ClipboardCommands, CopyWritesTabsBetweenCellsAndLineFeedsBetweenRows) {
    Open(3, [](TLib& lib) {
        lib[0].SetName("Benzene");
        lib[0].SetCasNumber("71-43-2");
        lib[0].SetMolWeight(78.1f);
        lib[1].SetName("Toluene");
    });
    Select(Col(dfCasNumber), 1, Col(dfMolWeight), 1);
    Run(A::Copy);
    // Grid row 1 holds compound 0, and 78.1f shows as "78.1". The single tab shows that the CAS
    // and weight columns are adjacent.
    EXPECT_EQ(Clipboard(), "71-43-2\t78.1");

    Select(Col(dfName), 1, Col(dfName), 2);
    Run(A::Copy);
    // No line feed follows the last row.
    EXPECT_EQ(Clipboard(), "Benzene\nToluene");
}

TEST_F(ClipboardCommands, CopiedNamesThatNeedQuotesPasteBackUnchanged) {
    const std::vector<std::string> odd = {"2'-hydroxy", "ring\nopen", "say \"hi\""};
    OpenNamed({odd[0], odd[1], odd[2], "x", "y", "z"});
    const int name = Col(dfName);
    Select(name, 1, name, 3);
    Run(A::Copy);
    // A field holding an apostrophe, a line feed or a double quote is wrapped in double quotes,
    // with inner quotes doubled: say "hi" becomes "say ""hi""".
    EXPECT_EQ(Clipboard(), "\"2'-hydroxy\"\n\"ring\nopen\"\n\"say \"\"hi\"\"\"");

    // A single target cell at row 4 takes the three quoted fields into rows 4 to 6, unquoted.
    SelectCell(name, 4);
    Run(A::Paste);
    EXPECT_EQ(Names(), (std::vector<std::string>{odd[0], odd[1], odd[2], odd[0], odd[1], odd[2]}));
}

TEST_F(ClipboardCommands, ASingleCellGrowsToTheBlock) {
    TfrLibrary& frame = Open(3, [](TLib& lib) { lib[1].SetMiscInfo("keep"); });
    const int name = Col(dfName);
    SetClipboard("a\tb");
    SelectCell(name, 1);
    Run(A::Paste);
    EXPECT_EQ(Text(name, 1), "a");
    EXPECT_EQ(Text(name + 1, 1), "b");
    // After the paste the selection becomes the block that was written, one row by two columns.
    EXPECT_EQ(frame.Selection(), (TGridRect{name, 1, name + 1, 1}));

    SetClipboard("x");
    SelectCell(name, 2);
    Run(A::Paste);
    EXPECT_EQ(Text(name, 2), "x");
    // A one-value paste into one cell leaves the next cell's "keep" in place.
    EXPECT_EQ(Text(name + 1, 2), "keep");
    EXPECT_TRUE(frame.Modified());
}

TEST_F(ClipboardCommands, ABlockPastedIntoTheLastRowIsCutThereAndAddsNoRows) {
    TfrLibrary& frame = OpenNamed({"A", "B", "C"});
    const int name = Col(dfName);
    SetClipboard("p\tq\nr\ts");
    SelectCell(name, 3);
    Run(A::Paste);
    // RowCount 4 is three compounds plus the header. The block's second row would fall below the
    // last compound, so it is dropped.
    EXPECT_EQ(frame.RowCount(), 4);
    EXPECT_EQ(frame.Lib().Count(), 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "p"}));
    EXPECT_EQ(Text(name + 1, 3), "q");
    EXPECT_EQ(frame.Selection(), (TGridRect{name, 3, name + 1, 3}));

    // At the last column nothing wraps into the next row.
    const int last = frame.ColCount() - 1;
    const std::string lastText = Text(last, 2);
    SetClipboard("u\tv");
    // "u" goes to the second-to-last column and "v" to the last; nothing spills into row 2.
    SelectCell(last - 1, 1);
    Run(A::Paste);
    EXPECT_EQ(Text(last, 2), lastText);
}

TEST_F(ClipboardCommands, OneValueFillsASelectedBlockWhichStaysSelected) {
    TfrLibrary& frame = OpenNamed({"A", "B", "C", "D"});
    const int name = Col(dfName);
    const int info = Col(dfMiscInfo);
    SetClipboard("same");
    const TGridRect block{name, 2, info, 4};
    Select(block.Left, block.Top, block.Right, block.Bottom);
    QSignalSpy changes(frame.Grid().model(), &QAbstractItemModel::dataChanged);
    Run(A::Paste);
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(Text(name, row), "same");
        EXPECT_EQ(Text(info, row), "same");
    }
    EXPECT_EQ(Text(name, 1), "A");
    EXPECT_EQ(frame.Selection(), block);
    // The whole block raises one dataChanged signal.
    EXPECT_EQ(changes.count(), 1) << "one model signal for the whole block";
}

TEST_F(ClipboardCommands, ABlockRepeatsAcrossALargerSelection) {
    OpenNamed({"A", "B", "C", "D", "E"});
    const int name = Col(dfName);
    const int info = Col(dfMiscInfo);
    SetClipboard("1\n2");
    Select(name, 1, info, 5);
    Run(A::Paste);
    // The two-row block repeats down five rows as 1, 2, 1, 2, 1, and the last repetition is cut to
    // fit.
    EXPECT_EQ(Names(), (std::vector<std::string>{"1", "2", "1", "2", "1"}));
    // Width 1: the one field repeats across the columns too.
    EXPECT_EQ(Text(info, 2), "2");
}

TEST_F(ClipboardCommands, SpreadsheetTextPastesWithoutItsCarriageReturns) {
    Open(3);
    const int name = Col(dfName);
    const int bp = Col(dfBoilingPoint);
    SetClipboard("Toluene\tcheap\r\nXylene\tdear\r\n");
    SelectCell(name, 1);
    Run(A::Paste);
    EXPECT_EQ(Names()[0], "Toluene");
    EXPECT_EQ(Active().Lib()[0].MiscInfo(), "cheap");
    EXPECT_EQ(Names()[1], "Xylene");
    EXPECT_EQ(Active().Lib()[1].MiscInfo(), "dear");

    // Numeric text is parsed into floats. The boiling point column is followed by the melting
    // point column, so "-95" lands there.
    SetClipboard("110.6\t-95\r\n");
    SelectCell(bp, 3);
    Run(A::Paste);
    EXPECT_FLOAT_EQ(Active().Lib()[2].BoilingPoint(), 110.6f);
    EXPECT_FLOAT_EQ(Active().Lib()[2].MeltingPoint(), -95.0f);
}

TEST_F(ClipboardCommands, AnEmptyFirstSpreadsheetColumnKeepsTheColumnsAfterIt) {
    OpenNamed({"A", "B"});
    const int name = Col(dfName);
    // A leading tab gives an empty first field, so the names are emptied and the later fields stay
    // in their own columns instead of shifting left.
    SetClipboard("\tx\r\n\ty\r\n");
    SelectCell(name, 1);
    Run(A::Paste);
    EXPECT_EQ(Names(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Active().Lib()[0].MiscInfo(), "x");
    EXPECT_EQ(Active().Lib()[1].MiscInfo(), "y");
}

TEST_F(ClipboardCommands, PastingIntoCellsWithoutTextOrFromAnEmptyClipboardChangesNothing) {
    TfrLibrary& frame = OpenNamed({"A", "B"});
    const std::string formula = frame.Lib()[0].Formula();
    SetClipboard("C99");
    // The formula column takes no pasted text.
    SelectCell(Col(dfFormula), 1);
    Run(A::Paste);
    EXPECT_EQ(frame.Lib()[0].Formula(), formula);

    SetClipboard("");
    SelectCell(Col(dfName), 1);
    Run(A::Paste);
    EXPECT_EQ(Names()[0], "A");
    // Neither paste changed anything, so the flag is still clear.
    EXPECT_FALSE(frame.Modified());
}

TEST_F(ClipboardCommands, DeleteEmptiesOnlyEditableCells) {
    TfrLibrary& frame = Open(2, [](TLib& lib) {
        lib[0].SetBoilingPoint(80.1f);
        lib[0].SetUserIndex(3.5);
        lib[0].SetOff(true);
    });
    const std::string formula = frame.Lib()[0].Formula();
    SelectCell(Col(dfBoilingPoint), 1);
    Run(A::Delete);
    // Deleting a boiling point stores -300, the no-value marker, and the cell then shows empty
    // text.
    EXPECT_EQ(frame.Lib()[0].BoilingPoint(), -300.0f);
    EXPECT_EQ(Text(Col(dfBoilingPoint), 1), "");

    SelectCell(Col(dfFormula), 1);
    Run(A::Delete);
    EXPECT_EQ(frame.Lib()[0].Formula(), formula);

    // The selection covers both the user index and Include cells: the index becomes 0 and the
    // compound is included again.
    Select(Col(dfUserIndex), 1, Col(dfInclude), 1);
    Run(A::Delete);
    EXPECT_EQ(frame.Lib()[0].UserIndex(), 0.0);
    EXPECT_FALSE(frame.Lib()[0].Off()) << "an emptied Include cell includes";
}

TEST_F(ClipboardCommands, CutCopiesThenEmpties) {
    OpenNamed({"Benzene", "Toluene"});
    SelectCell(Col(dfName), 2);
    Run(A::Cut);
    EXPECT_EQ(Clipboard(), "Toluene");
    EXPECT_EQ(Names()[1], "");
}

TEST_F(ClipboardCommands, SelectAllSelectsEveryCompoundRowAndColumn) {
    TfrLibrary& frame = Open(5);
    SelectCell(3, 2);
    Run(A::SelectAll);
    // Select All covers every column and rows 1 to 5, leaving out header row 0.
    EXPECT_EQ(frame.Selection(), (TGridRect{0, 1, frame.ColCount() - 1, 5}));
}

TEST_F(ClipboardCommands, WithAnEditorOpenTheCommandsActOnItsText) {
    TfrLibrary& frame = OpenNamed({"Benzene", "Toluene"});
    // The name column's editor is a multi-line QPlainTextEdit.
    auto* memo = qobject_cast<QPlainTextEdit*>(OpenEditorOn(Col(dfName), 1));
    ASSERT_NE(memo, nullptr);
    SetClipboard("untouched");

    Run(A::SelectAll);
    EXPECT_EQ(memo->textCursor().selectedText(), "Benzene");
    // Copy replaces "untouched" with the editor's selected text; Delete then removes it, and each
    // Paste inserts it at the cursor.
    Run(A::Copy);
    EXPECT_EQ(Clipboard(), "Benzene");
    Run(A::Delete);
    EXPECT_EQ(memo->toPlainText(), "");
    Run(A::Paste);
    Run(A::Paste);
    EXPECT_EQ(memo->toPlainText(), "BenzeneBenzene");
    Run(A::SelectAll);
    Run(A::Cut);
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_TRUE(frame.EditorOpen());
    // The editor's text is only stored in the compound when the editor closes.
    EXPECT_EQ(Names()[0], "Benzene") << "nothing is stored before the editor closes";
    EXPECT_EQ(frame.Selection(), (TGridRect{Col(dfName), 1, Col(dfName), 1}));
}

TEST_F(ClipboardCommands, DeleteInALineEditorRemovesOnlySelectedText) {
    Open(2, [](TLib& lib) { lib[0].SetCasNumber("71-43-2"); });
    auto* line = qobject_cast<QLineEdit*>(OpenEditorOn(Col(dfCasNumber), 1));
    ASSERT_NE(line, nullptr);
    line->setCursorPosition(0);
    // With no text selected, Delete removes nothing, not even the character after the cursor.
    Run(A::Delete);
    EXPECT_EQ(line->text(), "71-43-2");
    line->setSelection(0, 3);
    Run(A::Delete);
    EXPECT_EQ(line->text(), "43-2");
}

} // namespace
} // namespace pw::app::test
