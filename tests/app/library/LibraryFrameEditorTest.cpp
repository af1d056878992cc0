/*
 * Tests the frame's in-place cell editors. Double-clicking a cell opens an editor chosen by its
 * column. Return or SaveEditor writes the text back into the library, while Escape, by key or
 * through the EscapeEditor flag, throws it away. Other tests check that some columns open no
 * editor and that numbers use the default locale's decimal separator. Each test opens the standard
 * library, so grid row 3 is Benzene at library index 2.
 */
#include "app/library/FrameFixture.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace pw::app::test {
namespace {

using LibraryFrameEditor = FrameFixture;

TEST_F(LibraryFrameEditor, TheNameEditorIsAPopupWithTheCaretAtTheEnd) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    const int name = ColumnOf(dfName);
    DoubleClick(name, 3);
    ASSERT_TRUE(frame.EditorOpen());
    EXPECT_EQ(frame.EditCell, (TGridCoord{name, 3}));
    auto* memo = qobject_cast<QPlainTextEdit*>(frame.Editor());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), "Benzene");
    // Benzene has seven characters, so position 7 is just after the last one.
    EXPECT_EQ(memo->textCursor().position(), 7);
    EXPECT_FALSE(memo->textCursor().hasSelection());
    EXPECT_EQ(memo->width(), 200) << "widened to the column";
    EXPECT_EQ(memo->height(), 100);
    EXPECT_EQ(frame.GetEditorType(), TEditorKind::PopupMemo);

    QTest::keyClick(memo, Qt::Key_Up);
    QTest::keyClick(memo, Qt::Key_Down);
    EXPECT_TRUE(frame.EditorOpen()) << "the arrow keys stay in the editor";
    // Typing at the caret appends, turning Benzene into Benzene ring.
    QTest::keyClicks(memo, " ring");
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_FALSE(frame.EditorOpen());
    EXPECT_EQ(frame.Lib()[2].Name(), "Benzene ring");
    EXPECT_TRUE(frame.Modified());
}

TEST_F(LibraryFrameEditor, EscapeDiscardsAndSaveEditorCommits) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    const int cas = ColumnOf(dfCasNumber);
    const std::string before = frame.Lib()[3].CasNumber();

    DoubleClick(cas, 4);
    auto* line = qobject_cast<QLineEdit*>(frame.Editor());
    ASSERT_NE(line, nullptr);
    line->setText("71-43-2");
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_FALSE(frame.EditorOpen());
    EXPECT_EQ(frame.Lib()[3].CasNumber(), before);

    DoubleClick(cas, 4);
    qobject_cast<QLineEdit*>(frame.Editor())->setText("71-43-2");
    frame.EscapeEditor = true; // the window's Escape command
    frame.SaveEditor();
    EXPECT_FALSE(frame.EditorOpen());
    // SaveEditor clears the flag after discarding, so the next save commits normally, as the third
    // round shows.
    EXPECT_FALSE(frame.EscapeEditor);
    EXPECT_EQ(frame.Lib()[3].CasNumber(), before);

    DoubleClick(cas, 4);
    qobject_cast<QLineEdit*>(frame.Editor())->setText("71-43-2");
    frame.SaveEditor();
    EXPECT_FALSE(frame.EditorOpen());
    EXPECT_EQ(frame.Lib()[3].CasNumber(), "71-43-2");
}

TEST_F(LibraryFrameEditor, CellsWithoutAnEditorOpenNone) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    for (const TDataField field : {dfFormula, dfInclude, dfMolWeight}) {
        DoubleClick(ColumnOf(field), 3);
        EXPECT_FALSE(frame.EditorOpen()) << int(field);
    }
}

TEST_F(LibraryFrameEditor, NumbersAreTypedAndShownWithTheUsersDecimalSeparator) {
    // The default locale is saved here and set back at the end of the test.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TfrLibrary& frame = Open(WriteStandardLibrary());
    const int bp = ColumnOf(dfBoilingPoint);
    DoubleClick(bp, 3);
    auto* line = qobject_cast<QLineEdit*>(frame.Editor());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->alignment() & Qt::AlignRight) << "typed where the cell shows the number";
    line->clear();
    // In the German locale the comma is the decimal separator; the trailing x shows that the field
    // refuses letters.
    QTest::keyClicks(line, "80,1x");
    EXPECT_EQ(line->text(), "80,1") << "letters are not taken";
    QTest::keyClick(line, Qt::Key_Return);
    // The test waits for the editor to close instead of checking at once after Return.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame.EditorOpen(); }));
    EXPECT_FLOAT_EQ(frame.Lib()[2].BoilingPoint(), 80.1f);
    // Model row 2 is grid row 3, the compound edited above; the stored 80.1 is shown again as
    // 80,1.
    EXPECT_EQ(frame.Grid().model()->index(2, bp).data().toString(), "80,1");
    QLocale::setDefault(previous);
}

} // namespace
} // namespace pw::app::test
