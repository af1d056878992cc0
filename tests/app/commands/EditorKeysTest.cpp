/*
 * Checks the keyboard commands of the library grid and its cell editors: opening the editor,
 * committing with Enter or Tab, discarding with Escape, and the Control-key jumps and selections.
 * Most tests run the commands through their actions. Those that need real key events first make
 * the window active and give the editor the focus, so the keys go through the window's commands
 * while an editor is open. The CAS number column opens a line editor and the Name column a
 * multi-line one.
 */
#include "app/commands/EditFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace pw::app::test {
namespace {

using A = TActionId;

class EditorKeys : public EditFixture {
protected:
    // The active window with two compounds, the first with CAS number `cas`, and a line editor open on
    // that cell with the keyboard focus; null when no editor opened.
    QLineEdit* FocusedCasEditor(const std::string& cas) {
        Open(2, [&cas](TLib& lib) { lib[0].SetCasNumber(cas); });
        // QTest key events reach the editor only when the window is active, so a failed activation
        // returns null instead of typing into nothing.
        Window->activateWindow();
        if (!QTest::qWaitForWindowActive(Window.get())) return nullptr;
        auto* line = qobject_cast<QLineEdit*>(OpenEditorOn(Col(dfCasNumber), 1));
        if (line) line->setFocus();
        return line;
    }
};

TEST_F(EditorKeys, EditOpensTheEditorOnlyOnEditableCells) {
    TfrLibrary& frame = OpenNamed({"A", "B"});
    EXPECT_NE(OpenEditorOn(Col(dfName), 1), nullptr);
    Run(A::Escape);
    // The Formula column gives no editor, and none is left open.
    EXPECT_EQ(OpenEditorOn(Col(dfFormula), 1), nullptr);
    EXPECT_FALSE(frame.EditorOpen());
}

TEST_F(EditorKeys, EnterCommitsAndMovesDownButNotPastTheLastRow) {
    TfrLibrary& frame = OpenNamed({"A", "B", "C"});
    const int name = Col(dfName);
    auto* memo = qobject_cast<QPlainTextEdit*>(OpenEditorOn(name, 2));
    ASSERT_NE(memo, nullptr);
    memo->setPlainText("Bee");
    // Commits the text to the second compound and moves from row 2 to row 3 with a one-cell
    // selection.
    Run(A::Enter);
    EXPECT_FALSE(frame.EditorOpen());
    EXPECT_EQ(Names()[1], "Bee");
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{name, 3}));
    EXPECT_EQ(frame.Selection(), (TGridRect{name, 3, name, 3}));

    memo = qobject_cast<QPlainTextEdit*>(OpenEditorOn(name, 3));
    ASSERT_NE(memo, nullptr);
    memo->setPlainText("Sea");
    // Row 3 is the last row, so Enter commits but the current cell stays.
    Run(A::Enter);
    EXPECT_EQ(Names()[2], "Sea");
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{name, 3}));
}

TEST_F(EditorKeys, TabAndShiftTabStopAtTheGridsEdges) {
    TfrLibrary& frame = Open(2, [](TLib& lib) { lib[0].SetCasNumber("1-1-1"); });
    const int last = frame.ColCount() - 1;
    // At the last column Tab has nowhere to go; the same holds for Shift+Tab at column 0.
    SelectCell(last, 1);
    Run(A::Tab);
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{last, 1}));
    SelectCell(0, 2);
    Run(A::ShiftTab);
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{0, 2}));

    const int cas = Col(dfCasNumber);
    auto* line = qobject_cast<QLineEdit*>(OpenEditorOn(cas, 1));
    ASSERT_NE(line, nullptr);
    line->setText("7732-18-5");
    // Tab commits the edit and moves one column right without opening an editor there.
    Run(A::Tab);
    EXPECT_EQ(frame.Lib()[0].CasNumber(), "7732-18-5");
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{cas + 1, 1}));
    Run(A::ShiftTab);
    // The first Shift+Tab returns to the CAS column, the second goes to the column before it.
    Run(A::ShiftTab);
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{cas - 1, 1}));
}

TEST_F(EditorKeys, EscapeDiscardsTheTypedText) {
    TfrLibrary& frame = OpenNamed({"Benzene"});
    auto* memo = qobject_cast<QPlainTextEdit*>(OpenEditorOn(Col(dfName), 1));
    ASSERT_NE(memo, nullptr);
    memo->setPlainText("typed");
    Run(A::Escape);
    EXPECT_FALSE(frame.EditorOpen());
    // EscapeEditor is false again once the escape is done.
    EXPECT_FALSE(frame.EscapeEditor);
    EXPECT_EQ(Names()[0], "Benzene");
    EXPECT_FALSE(frame.Modified());
    Run(A::Escape); // nothing open: nothing happens
    EXPECT_EQ(Names()[0], "Benzene");
}

TEST_F(EditorKeys, TheKeysReachTheirCommandsWhileTheEditorHasTheFocus) {
    auto* line = FocusedCasEditor("1-1-1");
    ASSERT_NE(line, nullptr);
    TfrLibrary& frame = Active();
    const int cas = Col(dfCasNumber);
    line->selectAll();
    QTest::keyClicks(line, "64-17-5");
    // A real Tab key commits the typed number and moves right, as Run(A::Tab) does.
    QTest::keyClick(line, Qt::Key_Tab);
    EXPECT_FALSE(frame.EditorOpen());
    EXPECT_EQ(frame.Lib()[0].CasNumber(), "64-17-5");
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{cas + 1, 1}));

    // The popup editor hands Enter to the window's command too: commit, then one row down.
    const int name = Col(dfName);
    auto* memo = qobject_cast<QPlainTextEdit*>(OpenEditorOn(name, 1));
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    QTest::keyClicks(memo, " ring");
    // Return appends to the existing name and moves from row 1 to row 2.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_FALSE(frame.EditorOpen());
    EXPECT_EQ(Names()[0].substr(Names()[0].size() - 5), " ring");
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{name, 2}));
    memo = qobject_cast<QPlainTextEdit*>(OpenEditorOn(name, 2));
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_FALSE(frame.EditorOpen()) << "Tab moves on without opening the next cell";
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{name + 1, 2}));

    line = qobject_cast<QLineEdit*>(OpenEditorOn(cas, 1));
    ASSERT_NE(line, nullptr);
    line->setFocus();
    QTest::keyClicks(line, "99");
    // Escape drops the typed 99 and keeps the number committed earlier.
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_FALSE(frame.EditorOpen());
    EXPECT_EQ(frame.Lib()[0].CasNumber(), "64-17-5");
}

// Inside an open editor the editing keys run their commands, not the editor's own handling: Delete
// takes only selected text, Control with an arrow key does nothing, Control+End moves the caret to the
// end. Keys without a command (an arrow alone) stay the editor's.
TEST_F(EditorKeys, TheEditingKeysReachTheirCommandsInsideAnOpenEditor) {
    auto* line = FocusedCasEditor("71-43-2");
    ASSERT_NE(line, nullptr);
    TfrLibrary& frame = Active();
    const int cas = Col(dfCasNumber);
    line->setCursorPosition(0);

    // With the caret at 0 and nothing selected, Delete leaves the text as it is.
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(line->text(), "71-43-2");
    // Control+Right and Control+Shift+Right neither move nor select, while Right alone moves the
    // caret by one.
    QTest::keyClick(line, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(line->cursorPosition(), 0);
    QTest::keyClick(line, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(line->hasSelectedText());
    QTest::keyClick(line, Qt::Key_Right);
    EXPECT_EQ(line->cursorPosition(), 1);
    line->setSelection(0, 3);
    // The selection 0 to 3 is "71-", so Delete leaves "43-2".
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(line->text(), "43-2");
    QTest::keyClick(line, Qt::Key_End, Qt::ControlModifier);
    // 4 is the length of "43-2".
    EXPECT_EQ(line->cursorPosition(), 4);
    EXPECT_TRUE(frame.EditorOpen());
    // The editor stays open and the grid's current cell does not move.
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{cas, 1}));

    QTest::keyClick(line, Qt::Key_Escape);
    const int name = Col(dfName);
    auto* memo = qobject_cast<QPlainTextEdit*>(OpenEditorOn(name, 2));
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    const int end = memo->textCursor().position();
    // The caret starts at the end of the name; Control+Left leaves it there and Control+Home takes
    // it to 0.
    QTest::keyClick(memo, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(memo->textCursor().position(), end);
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(memo->textCursor().position(), 0);
    EXPECT_TRUE(frame.EditorOpen());
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{name, 2}));
}

// The Control-key commands from the current cell (3, 4) inside the selected block (2, 3)-(4, 5) of a
// grid of 10 compound rows.
struct NavigationCase {
    TActionId Command;
    TGridRect Selection;
    TGridCoord Current;
};

class Navigation : public EditFixture, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(Navigation, MovesOrSelectsToTheEdge) {
    TfrLibrary& frame = Open(10);
    // The expected cells assume 16 columns, 0 to 15, and 10 compound rows, 1 to 10.
    ASSERT_EQ(frame.ColCount(), 16);
    frame.SetSelection({2, 3, 4, 5}, {3, 4});
    ASSERT_EQ(frame.CurrentCell(), (TGridCoord{3, 4}));
    Run(GetParam().Command);
    EXPECT_EQ(frame.Selection(), GetParam().Selection);
    EXPECT_EQ(frame.CurrentCell(), GetParam().Current);
}

// Plain jumps collapse the selection onto the target cell. With Shift, a horizontal jump keeps
// rows 3 to 5 and spans from the current column 3 to the edge, a vertical jump keeps columns 2 to
// 4 and spans from the current row 4 to the edge, and the current cell lands on the far corner:
// Shift+Control+Left gives columns 0 to 3 with current (0, 5). Shift+Control+Home collapses to (0,
// 1), and Shift+Control+End spans (3, 4) to (15, 10).
INSTANTIATE_TEST_SUITE_P(Keys, Navigation,
                         ::testing::Values(NavigationCase{A::CtrlHome, {0, 1, 0, 1}, {0, 1}},
                                           NavigationCase{A::CtrlEnd, {15, 10, 15, 10}, {15, 10}},
                                           NavigationCase{A::CtrlLeft, {0, 4, 0, 4}, {0, 4}},
                                           NavigationCase{A::CtrlRight, {15, 4, 15, 4}, {15, 4}},
                                           NavigationCase{A::CtrlUp, {3, 1, 3, 1}, {3, 1}},
                                           NavigationCase{A::CtrlDown, {3, 10, 3, 10}, {3, 10}},
                                           NavigationCase{A::ShiftCtrlHome, {0, 1, 0, 1}, {0, 1}},
                                           NavigationCase{A::ShiftCtrlEnd, {3, 4, 15, 10}, {15, 10}},
                                           NavigationCase{A::ShiftCtrlLeft, {0, 3, 3, 5}, {0, 5}},
                                           NavigationCase{A::ShiftCtrlRight, {3, 3, 15, 5}, {15, 5}},
                                           NavigationCase{A::ShiftCtrlUp, {2, 1, 4, 4}, {4, 1}},
                                           NavigationCase{A::ShiftCtrlDown, {2, 4, 4, 10}, {4, 10}}));

TEST_F(EditorKeys, AJumpScrollsTheCurrentCellIntoView) {
    TfrLibrary& frame = Open(300);
    SelectCell(Col(dfName), 1);
    Run(A::CtrlDown);
    QTableView& grid = frame.Grid();
    // Grid row 300, the last, is model row 299.
    const QRect cell = grid.visualRect(grid.model()->index(299, Col(dfName)));
    EXPECT_TRUE(grid.viewport()->rect().contains(cell));
}

TEST_F(EditorKeys, ControlHomeAndEndMoveTheCaretOfAnOpenTextEditor) {
    TfrLibrary& frame = OpenNamed({"Benzene", "Toluene"});
    auto* memo = qobject_cast<QPlainTextEdit*>(OpenEditorOn(Col(dfName), 2));
    ASSERT_NE(memo, nullptr);
    // With the editor open, Control+Home moves the caret to 0 without selecting, instead of
    // jumping in the grid.
    Run(A::CtrlHome);
    EXPECT_EQ(memo->textCursor().position(), 0);
    EXPECT_FALSE(memo->textCursor().hasSelection());
    Run(A::CtrlEnd);
    // 7 is the length of "Toluene".
    EXPECT_EQ(memo->textCursor().position(), 7);
    Run(A::CtrlUp);
    // While the text editor is open, neither jump closes it or moves the current cell.
    Run(A::ShiftCtrlEnd);
    EXPECT_TRUE(frame.EditorOpen());
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{Col(dfName), 2}));
}

} // namespace
} // namespace pw::app::test
