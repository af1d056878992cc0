/*
 * Tests that the action registry builds the main menu bar and the grid and tab context menus from
 * one shared set of actions. It also checks that each action gets its object name and shortcut,
 * that an action stays disabled until it has a handler, and that an exception thrown by a handler
 * reaches the error callback. The fixture builds the registry over a window and collects error
 * texts in a vector. Some commands also need UpdateEnabled to be called with a true value before
 * they are enabled.
 */
#include "app/actions/ActionRegistry.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace pw::app {
namespace {

// Gives each separator the caption "-", so a whole menu, separators included, compares against one
// QStringList.
QStringList Captions(const QMenu& menu) {
    QStringList captions;
    for (const QAction* action : menu.actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

class ActionRegistryTest : public ::testing::Test {
protected:
    QWidget window;
    std::vector<std::string> errors;
    // Members are built in declaration order, so window exists before the registry that takes it.
    // The callback keeps each exception's what() text for the tests to check.
    TActionRegistry registry{window, [this](const std::exception& e) { errors.push_back(e.what()); }};
};

TEST_F(ActionRegistryTest, MainMenuHoldsTheCommandsInOrder) {
    QMenuBar bar;
    registry.BuildMainMenu(bar);
    QStringList titles;
    for (const QAction* menu : bar.actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&Library", "Import", "Export", "Edit", "Windows", "Compounds", "Match",
                                   "Sort", "Options", "Help"}));
    // The four trailing captions are entries whose text is empty in a freshly built registry.
    EXPECT_EQ(
        Captions(*registry.LibraryMenu()),
        (QStringList{"&Open ...", "Save As ...", "&Close", "Reload ...", "Regenerate Condensed Spectra ...",
                     "-", "Clear Library Lock", "Lock Library", "-", "", "", "", ""}));
    // Edit is the fourth entry of the bar, at index 3 of its actions.
    const QMenu* edit = bar.actions()[3]->menu();
    EXPECT_EQ(Captions(*edit),
              (QStringList{"Cu&t", "&Copy", "&Paste", "Select &All", "&Delete", "-", "Edit", "Fill Down", "-",
                           "On", "Off", "-", "Find ...", "Replace ...", "-", "Clean up text fields ..."}));
}

TEST_F(ActionRegistryTest, GridAndTabMenusShareTheCommands) {
    QMenu* grid = registry.BuildGridContextMenu(&window);
    QMenu* tabs = registry.BuildTabContextMenu(&window);
    EXPECT_EQ(Captions(*tabs), (QStringList{"Save As ...", "&Close", "Export Library to JCAMP ...",
                                            "Reload ...", "Regenerate Condensed Spectra ..."}));
    const QStringList gridCaptions = Captions(*grid);
    EXPECT_EQ(gridCaptions.first(), QStringLiteral("Cu&t"));
    EXPECT_EQ(gridCaptions.last(), QStringLiteral("Copy to library"));
    // The first grid entry is the very QAction the registry holds, so enabling it or changing its
    // shortcut shows in every menu at once.
    EXPECT_EQ(grid->actions().first(), registry.Action(TActionId::Cut)) << "one command, one action";
    ASSERT_NE(registry.CopyToLibraryMenu(), nullptr);
    EXPECT_FALSE(registry.CopyToLibraryMenu()->isEnabled());
}

TEST_F(ActionRegistryTest, ShortcutsAndNames) {
    struct Case {
        TActionId Id;
        const char* Name;
        const char* Key;
    };
    // An empty Key means no shortcut, because the portable text of an empty QKeySequence is empty.
    // ExportOptions keeps the name miExportOptions, which lacks the Action prefix, and the test
    // pins it as it stands.
    const Case cases[] = {{TActionId::LibraryOpen, "ActionLibraryOpen", "Ctrl+O"},
                          {TActionId::DeleteCompounds, "ActionDeleteCompounds", "Ctrl+Del"},
                          {TActionId::MatchFull, "ActionMatchFull", "Ctrl+M"},
                          {TActionId::ExportLibraryToMsl, "ActionExportLibraryToMsl", ""},
                          {TActionId::ExportLibraryToMsp, "ActionExportLibraryToMsp", "Ctrl+Shift+M"},
                          {TActionId::ShiftCtrlHome, "ActionShiftCtrlHome", "Ctrl+Shift+Home"},
                          {TActionId::ExportOptions, "miExportOptions", ""}};
    for (const Case& c : cases) {
        // Tags any failure inside the loop with the case's action name.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(registry.Action(c.Id)->objectName(), QString::fromLatin1(c.Name));
        EXPECT_EQ(registry.Action(c.Id)->shortcut().toString(QKeySequence::PortableText),
                  QString::fromLatin1(c.Key));
    }
}

TEST_F(ActionRegistryTest, CommandsWithoutHandlerOrDataAnalysisStayDisabled) {
    EXPECT_FALSE(registry.Action(TActionId::LibraryOpen)->isEnabled());
    int runs = 0;
    registry.SetHandler(TActionId::LibraryOpen, [&] { ++runs; });
    registry.SetHandler(TActionId::RegenerateCondensed, [&] { ++runs; });
    registry.SetHandler(TActionId::CreateFromIntegratedPeaks, [&] { ++runs; });
    EXPECT_TRUE(registry.Action(TActionId::LibraryOpen)->isEnabled());
    // RegenerateCondensed stays disabled even with a handler, unlike the other two. Execute on it
    // below leaves runs at 0, so a disabled action's handler does not run.
    EXPECT_FALSE(registry.Action(TActionId::RegenerateCondensed)->isEnabled());
    EXPECT_TRUE(registry.Action(TActionId::CreateFromIntegratedPeaks)->isEnabled());
    registry.Execute(TActionId::RegenerateCondensed);
    EXPECT_EQ(runs, 0);
    // Once UpdateEnabled has run, both trigger() and Execute reach their handlers, taking runs
    // from 0 to 2.
    registry.UpdateEnabled({true});
    EXPECT_TRUE(registry.Action(TActionId::RegenerateCondensed)->isEnabled());
    registry.Action(TActionId::LibraryOpen)->trigger();
    registry.Execute(TActionId::RegenerateCondensed);
    EXPECT_EQ(runs, 2);
}

TEST_F(ActionRegistryTest, AFailingCommandEndsInTheErrorHandler) {
    // The throw does not escape trigger(); the registry passes the exception to the callback given
    // at construction.
    registry.SetHandler(TActionId::Copy, [] { throw std::runtime_error("Missing file"); });
    registry.Action(TActionId::Copy)->trigger();
    EXPECT_EQ(errors, std::vector<std::string>{"Missing file"});
}

} // namespace
} // namespace pw::app
