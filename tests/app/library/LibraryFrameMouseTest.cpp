/*
 * Drives a shown library frame with simulated mouse input and checks what reaches the host. Header
 * double-clicks sort, clicks toggle the include flag, and Control-clicks run their column's link
 * action and show a pointing hand. Double-clicks in spectrum columns start matching, and right
 * presses and current-row changes feed the spectra window. Drags select whole rows from the first
 * column and whole columns from the header. The last test shows that a column resize made by the
 * user is broadcast and applying a layout is not.
 */
#include "app/library/FrameFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

namespace pw::app::test {
namespace {

using LibraryFrameMouse = FrameFixture;

TEST_F(LibraryFrameMouse, HeaderDoubleClicksSortAllLibrariesAscendingThenDescending) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    const int name = ColumnOf(dfName);
    const int cas = ColumnOf(dfCasNumber);
    // The first double-click on a column's header records false, a second on the same column
    // records true, and a new column starts again with false.
    DoubleClickHeader(name);
    DoubleClickHeader(name);
    DoubleClickHeader(cas);
    EXPECT_EQ(Host.Sorts, (std::vector<std::pair<TDataField, bool>>{
                              {dfName, false}, {dfName, true}, {dfCasNumber, false}}));
    EXPECT_EQ(frame.SortDataField, dfCasNumber);
    // Sorting resets the clicked row to 0.
    EXPECT_EQ(frame.ClickedRow, 0);

    frame.SortByField(dfName, false);
    // Sorted by name with false, each name is no greater than the one below it, which shows that
    // false means ascending; starting at row 2 compares every row with the one above it.
    for (int row = 2; row < frame.RowCount(); ++row)
        EXPECT_LE(frame.GridGetText(name, row - 1, true), frame.GridGetText(name, row, true));
}

TEST_F(LibraryFrameMouse, IncludeSwitchesOnAClickIntoTheSelectionOnly) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    const int include = ColumnOf(dfInclude);
    // The first click makes the include cell current; only a click on the cell already selected
    // switches the flag.
    Click(include, 2);
    EXPECT_TRUE(frame.Lib()[1].Off()) << "the first click only selects the cell";
    EXPECT_FALSE(frame.Modified());
    // The second and third clicks land on the selected cell, so the flag goes from off to on and
    // back again.
    Click(include, 2);
    EXPECT_FALSE(frame.Lib()[1].Off());
    EXPECT_TRUE(frame.Modified());
    Click(include, 2);
    EXPECT_TRUE(frame.Lib()[1].Off());
    Click(include, 3);
    EXPECT_FALSE(frame.Lib()[2].Off()) << "another cell was not selected before the click";
}

TEST_F(LibraryFrameMouse, ControlClicksRunTheLinkOfTheirColumn) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    const struct {
        TDataField field;
        std::vector<TActionId> actions;
    } cases[] = {
        {dfName, {TActionId::LookupName}},
        {dfCasNumber, {TActionId::LookupCAS}},
        {dfFull, {TActionId::SearchFullSpectrumInChemStation}},
        {dfCondense, {TActionId::SearchCondensedSpectrumInChemStation}},
        {dfFormula, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.field));
        Host.Actions.clear();
        // Control is read from the host, because Click sends no keyboard modifiers.
        Host.Control = true;
        Click(ColumnOf(c.field), 4);
        EXPECT_EQ(Host.Actions, c.actions);
        EXPECT_EQ(frame.CurrentCell(), (TGridCoord{ColumnOf(c.field), 4}))
            << "the links act on the current row";
        Host.Control = false;
        Click(ColumnOf(c.field), 4);
        EXPECT_EQ(Host.Actions, c.actions) << "a plain click runs nothing";
    }
}

TEST_F(LibraryFrameMouse, ThePointerIsAHandOverLinksWhileControlIsDown) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    QWidget* cells = frame.Grid().viewport();
    // A move without a button, sent as the window system does (QTest would move the system pointer).
    const auto shapeOver = [&](TDataField field) {
        const QPoint pos = CellCentre(ColumnOf(field), 3);
        // NoButton in both button arguments makes this a hover move; the global position is mapped
        // from the viewport.
        QMouseEvent move(QEvent::MouseMove, pos, cells->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(cells, &move);
        return cells->cursor().shape();
    };
    EXPECT_EQ(shapeOver(dfName), Qt::ArrowCursor);
    Host.Control = true;
    // With Control down, the name and condensed spectrum columns show the hand, while formula,
    // which has no link, keeps the arrow.
    EXPECT_EQ(shapeOver(dfName), Qt::PointingHandCursor);
    EXPECT_EQ(shapeOver(dfFormula), Qt::ArrowCursor);
    EXPECT_EQ(shapeOver(dfCondense), Qt::PointingHandCursor);
}

TEST_F(LibraryFrameMouse, SpectrumDoubleClicksMatchAndShowTheSpectra) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    const TCompound* third = &frame.Lib()[2];
    // A full-spectrum double-click matches with false and a condensed one with true, and each also
    // runs ShowSpectra.
    DoubleClick(ColumnOf(dfFull), 3);
    DoubleClick(ColumnOf(dfCondense), 3);
    EXPECT_EQ(Host.Matches, (std::vector<std::pair<const TCompound*, bool>>{{third, false}, {third, true}}));
    EXPECT_EQ(Host.Actions, (std::vector<TActionId>{TActionId::ShowSpectra, TActionId::ShowSpectra}));
    // The compound matched against itself scores 1000, which is why it sorts first below.
    EXPECT_EQ(third->Match, 1000);

    const int match = ColumnOf(dfMatch);
    Click(match, 7);
    DoubleClick(match, 7);
    // A double-click on Match sorts by match with true, puts the best match first and moves the
    // current cell to row 1 of the same column.
    EXPECT_EQ(Host.Sorts.back(), (std::pair<TDataField, bool>{dfMatch, true}));
    EXPECT_EQ(&frame.Lib()[0], third) << "best match first";
    EXPECT_EQ(frame.CurrentCell(), (TGridCoord{match, 1}));
}

TEST_F(LibraryFrameMouse, DragsFromTheFirstColumnOrTheHeaderSelectWholeRowsOrColumns) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    QWidget* cells = frame.Grid().viewport();
    const int last = frame.ColCount() - 1;

    // Pressing column 0 at row 3 and moving to row 6 selects every column, from the first to the
    // last, in rows 3 to 6.
    QTest::mousePress(cells, Qt::LeftButton, {}, CellCentre(0, 3));
    QTest::mouseMove(cells, CellCentre(2, 6));
    EXPECT_EQ(frame.Selection(), (TGridRect{0, 3, last, 6}));
    QTest::mouseRelease(cells, Qt::LeftButton, {}, CellCentre(2, 6));
    // After the release, moving the mouse no longer extends the selection, and MouseDownCell is
    // back to its empty value.
    QTest::mouseMove(cells, CellCentre(2, 8));
    EXPECT_EQ(frame.Selection(), (TGridRect{0, 3, last, 6})) << "the drag ended with the release";
    EXPECT_EQ(frame.MouseDownCell, (TGridCoord{}));

    QWidget* header = frame.Grid().horizontalHeader()->viewport();
    QTest::mousePress(header, Qt::LeftButton, {}, HeaderCentre(3));
    // A header press selects column 3 from row 1 to row 10, the ten compound rows.
    EXPECT_EQ(frame.Selection(), (TGridRect{3, 1, 3, 10}));
    QTest::mouseMove(header, HeaderCentre(5));
    EXPECT_EQ(frame.Selection(), (TGridRect{3, 1, 5, 10}));
    QTest::mouseRelease(header, Qt::LeftButton, {}, HeaderCentre(5));
}

TEST_F(LibraryFrameMouse, ARightPressFeedsTheSpectraWindowAndKeepsTheSelection) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    frame.SetSelection({1, 2, 3, 5}, {1, 2});
    Host.Compound2.clear();
    // A right press on the condensed column at row 4 sends library index 3 with true to the
    // spectra window and records it as the clicked compound and field.
    Click(ColumnOf(dfCondense), 4, Qt::RightButton);
    ASSERT_FALSE(Host.Compound2.empty());
    EXPECT_EQ(Host.Compound2.front(), (std::pair<const TCompound*, bool>{&frame.Lib()[3], true}));
    EXPECT_EQ(frame.ClickedCompound, &frame.Lib()[3]);
    EXPECT_EQ(frame.ClickedDataField, dfCondense);

    frame.SetSelection({1, 2, 3, 5}, {1, 2});
    // Column 2 at row 4 lies inside columns 1 to 3 and rows 2 to 5, so the selection stays.
    Click(2, 4, Qt::RightButton);
    EXPECT_EQ(frame.Selection(), (TGridRect{1, 2, 3, 5})) << "pressed inside the selection";
}

TEST_F(LibraryFrameMouse, TheCurrentRowFeedsTheSpectraWindow) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    Host.Compound2.clear();
    // Moving the current cell sends that row's compound; the flag follows the column, true for the
    // condensed column and false for name.
    frame.SetCurrentCell(ColumnOf(dfCondense), 5);
    ASSERT_FALSE(Host.Compound2.empty());
    EXPECT_EQ(Host.Compound2.back(), (std::pair<const TCompound*, bool>{&frame.Lib()[4], true}));
    frame.SetCurrentCell(ColumnOf(dfName), 6);
    EXPECT_EQ(Host.Compound2.back(), (std::pair<const TCompound*, bool>{&frame.Lib()[5], false}));
}

TEST_F(LibraryFrameMouse, ResizingAColumnIsBroadcastButApplyingALayoutIsNot) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    // A resize of column 1 to 260 made through the header is broadcast once, with this frame as
    // sender.
    frame.Grid().horizontalHeader()->resizeSection(1, 260);
    ASSERT_EQ(Host.Broadcasts.size(), 1u);
    EXPECT_EQ(Host.Broadcasts[0], &frame);

    TColumnList columns = frame.ColumnList();
    // Moving column 1 to 3 and swapping the widths to match keeps each width with its column, so
    // Name now shows at position 3 with width 260.
    columns.Move(1, 3);
    std::vector<int> widths = frame.ColumnWidths();
    std::swap(widths[1], widths[3]);
    frame.SetColumns(columns, widths);
    // SetColumns adds no broadcast; the count is still the one left by the resize.
    EXPECT_EQ(Host.Broadcasts.size(), 1u);
    EXPECT_EQ(frame.ColumnList()[3].DataField, dfName);
    EXPECT_EQ(frame.ColumnWidths()[3], 260);
    EXPECT_EQ(frame.Grid().model()->headerData(3, Qt::Horizontal).toString(), "Name");
}

} // namespace
} // namespace pw::app::test
