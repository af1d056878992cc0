/*
 * Checks the grid's context menu: which item it makes its default after a press on a cell or a
 * header, and which open libraries its Copy to library submenu offers. Tests either write the
 * frame's record of the last press and sort directly or produce it with real mouse presses through
 * the fixture. They then pop the menu up, because both the default and the submenu are read only
 * after the menu has been shown.
 */
#include "app/commands/EditFixture.h"

#include "app/actions/ActionRegistry.h"

#include <QAction>
#include <QMenu>

namespace pw::app::test {
namespace {

using A = TActionId;

class ContextMenu : public EditFixture {
protected:
    // Opens the grid context menu as a right-click does and closes it again.
    void Popup() {
        QMenu* menu = Window->GridContextMenu();
        // Showing the menu is what refreshes its default item and submenu in these tests; the
        // point on the window is arbitrary, and closing at once keeps the test from waiting on the
        // menu.
        menu->popup(Window->mapToGlobal(QPoint(100, 100)));
        menu->close();
    }
    // Null when the menu has no default item.
    QAction* Default() const { return Window->GridContextMenu()->defaultAction(); }
    QAction* Action(A id) const { return Window->Actions().Action(id); }
};

// The last press (row and field), the current cell's field and the last sort; the default item.
struct DefaultCase {
    int ClickedRow;
    TDataField Clicked;
    TDataField Current;
    TDataField Sorted;
    bool Descending;
    std::optional<A> Default;
};

class ContextMenuDefault : public ContextMenu, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(ContextMenuDefault, ProposesWhatADoubleClickWouldDo) {
    TfrLibrary& frame = Open(3);
    const DefaultCase& c = GetParam();
    // Makes column `Current` of row 2 the current cell; the press and the sort are then written
    // straight into the frame instead of coming from the mouse.
    SelectCell(Col(c.Current), 2);
    frame.ClickedRow = c.ClickedRow;
    frame.ClickedDataField = c.Clicked;
    frame.SortDataField = c.Sorted;
    frame.SortDescending = c.Descending;
    Popup();
    EXPECT_EQ(Default(), c.Default ? Action(*c.Default) : nullptr);
}

// Row 2 is a compound row and row 0 the header. On a cell the field decides: Name edits, Full and
// Condense propose their match, Match proposes a descending sort, Formula proposes nothing. On the
// header a sort by another field or a descending sort by Name proposes ascending, and only an
// ascending sort by Name proposes descending.
INSTANTIATE_TEST_SUITE_P(Presses, ContextMenuDefault,
                         ::testing::Values(DefaultCase{2, dfName, dfName, dfNone, true, A::Edit},
                                           DefaultCase{2, dfFull, dfFull, dfNone, true, A::MatchFull},
                                           DefaultCase{2, dfCondense, dfCondense, dfNone, true,
                                                       A::MatchCondense},
                                           DefaultCase{2, dfMatch, dfMatch, dfNone, true, A::SortDesc},
                                           DefaultCase{2, dfFormula, dfFormula, dfNone, true, std::nullopt},
                                           DefaultCase{0, dfName, dfName, dfCasNumber, false, A::SortAsc},
                                           DefaultCase{0, dfName, dfName, dfName, true, A::SortAsc},
                                           DefaultCase{0, dfName, dfName, dfName, false, A::SortDesc}));

TEST_F(ContextMenu, ARightClickOnAFullCellProposesMatchFull) {
    TfrLibrary& frame = Open(3);
    // A real right-click, so ClickedRow must be set by the press itself.
    Press(Col(dfFull), 2, Qt::RightButton);
    Popup();
    EXPECT_EQ(Default(), Action(A::MatchFull));
    EXPECT_EQ(frame.ClickedRow, 2);
}

TEST_F(ContextMenu, TheNameHeaderAfterAnAscendingSortProposesDescending) {
    Open(3);
    Window->SortByField(dfName, false);
    // The frame's sort direction is set as well, since the header's default item is chosen from
    // it.
    Active().SortDescending = false;
    PressHeader(Col(dfName), Qt::RightButton);
    Popup();
    EXPECT_EQ(Default(), Action(A::SortDesc));
}

TEST_F(ContextMenu, CopyToLibraryOffersTheOtherOpenLibraries) {
    OpenNamed({"A1", "A2"}, "FIRST");
    Popup();
    QMenu* submenu = Window->Actions().CopyToLibraryMenu();
    // With a single library open there is no other target.
    EXPECT_FALSE(submenu->isEnabled());
    EXPECT_TRUE(submenu->actions().isEmpty());

    OpenNamed({"B1", "B2", "B3"}, "SECOND");
    TfrLibrary& third = OpenNamed({"C1"}, "THIRD");
    Window->SetActivePage(1);
    Popup();
    // The active tab, SECOND, is left out, and the others follow in tab order.
    ASSERT_TRUE(submenu->isEnabled());
    const QList<QAction*> items = submenu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "FIRST");
    EXPECT_EQ(items[1]->text(), "THIRD");

    // Column 0, rows 2 to 3 of SECOND, that is B2 and B3.
    Select(0, 2, 0, 3);
    TLibraryFileOps* fileOps = Window->FileOps();
    ASSERT_NE(fileOps, nullptr);
    Window->SetFileOps(nullptr);
    items[1]->trigger(); // without the file commands nothing happens
    EXPECT_EQ(third.Lib().Count(), 1);
    Window->SetFileOps(fileOps);
    items[1]->trigger();
    // The copies are appended after THIRD's single entry.
    ASSERT_EQ(third.Lib().Count(), 3);
    EXPECT_EQ(third.Lib()[1].Name(), "B2");
    EXPECT_EQ(third.Lib()[2].Name(), "B3");
    EXPECT_TRUE(third.ProcessRequired());

    // A library closed after the menu was filled is no target any more.
    Window->FreeTab(2);
    // The item for THIRD was filled before tab 2 was freed; triggering it must neither copy nor
    // open anything, so two pages remain.
    items[1]->trigger();
    EXPECT_EQ(Window->PageCount(), 2);
}

} // namespace
} // namespace pw::app::test
