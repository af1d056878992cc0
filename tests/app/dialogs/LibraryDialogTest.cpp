/*
 * Tests the library folder dialog. It lists only the subfolders of the current folder whose names
 * end in .L, in either case, and refuses folders that are missing or are files. It forces the .L
 * extension onto the typed name, and Directory() joins that name to the folder. The fixture builds
 * a temporary tree that mixes library folders with a plain folder, a longer extension and a file.
 * The tests drive the dialog through its list, its folder tree and the keyboard, including Choose,
 * which shows it modally and returns the chosen path or nothing.
 */
#include "app/dialogs/LibraryDialog.h"
#include "app/dialogs/FolderTree.h"
#include "app/support/QtPrint.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>

namespace pw::app::test {
namespace {

QString Q(const std::string& path) {
    return QString::fromStdString(path);
}

// Sorted, so the tests do not depend on the order the list shows.
QStringList ListedNames(const TfmLibraryDialog& dialog) {
    QStringList names;
    for (int row = 0; row < dialog.LibListbox->count(); ++row)
        names << dialog.LibListbox->item(row)->text();
    names.sort();
    return names;
}

class LibraryDialogTest : public ::testing::Test {
protected:
    LibraryDialogTest() {
        // TEST.L2 and other.L must be left out, one for its extension and the other for being a
        // file. Inner.L shows only once Data is current.
        for (const char* folder : {"NIST.L", "Test.l", "Data", "TEST.L2", "Data/Inner.L"})
            std::filesystem::create_directories(dir / folder);
        ::pw::test::WriteText(dir / "other.L", "a file");
    }
    ::pw::test::TempDir dir;
    TfmLibraryDialog dialog;
};

TEST_F(LibraryDialogTest, ListsOnlyTheLibraryFoldersOfTheCurrentFolder) {
    dialog.SetDirectory(Q(dir.Path()));
    EXPECT_EQ(dialog.CurrentFolder(), Q(dir.Path()));
    EXPECT_EQ(ListedNames(dialog), (QStringList{"NIST.L", "Test.l"}));
    EXPECT_EQ(dialog.LibDirPath->toolTip(), Q(dir.Path()));

    dialog.SetDirectory(Q(dir / "Data"));
    EXPECT_EQ(ListedNames(dialog), QStringList{"Inner.L"});
}

TEST_F(LibraryDialogTest, AFolderThatDoesNotExistLeavesTheDialogWhereItWas) {
    dialog.SetDirectory(Q(dir.Path()));
    // A missing folder, a file and an empty string each leave the current folder as it was.
    for (const std::string& value : {dir / "missing", dir / "other.L", std::string()}) {
        dialog.SetDirectory(Q(value));
        EXPECT_EQ(dialog.CurrentFolder(), Q(dir.Path())) << value;
    }
    EXPECT_EQ(ListedNames(dialog), (QStringList{"NIST.L", "Test.l"}));
}

TEST_F(LibraryDialogTest, TheNameGetsTheLibraryExtensionAndDirectoryJoinsItToTheFolder) {
    dialog.SetDirectory(Q(dir.Path()));
    // Any extension after the last dot of the name is replaced with .L, and an empty name gives
    // just .L. A dot in a folder part before a slash is kept, so a.b/Lib becomes a.b/Lib.L.
    const struct {
        const char* Given;
        const char* Shown;
    } cases[] = {{"Lib", "Lib.L"},   {"Lib.L", "Lib.L"}, {"Lib.l", "Lib.L"},      {"Lib.old", "Lib.L"},
                 {"My.Lib", "My.L"}, {"", ".L"},         {"a.b/Lib", "a.b/Lib.L"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Given);
        dialog.SetLibraryFolderName(QString::fromUtf8(c.Given));
        EXPECT_EQ(dialog.LibraryFolderNameTextBox->text(), QString::fromUtf8(c.Shown));
        EXPECT_EQ(dialog.Directory(), Q(dir.Path()) + "/" + QString::fromUtf8(c.Shown));
    }
    dialog.SetDirectory(QStringLiteral("/"));
    dialog.SetLibraryFolderName(QStringLiteral("Root"));
    // Joining to the root folder adds no second slash.
    EXPECT_EQ(dialog.Directory(), QStringLiteral("/Root.L")) << "no second delimiter";
}

// The getter returns the name last set by the caller, while Directory() is built from the text as
// typed.
TEST_F(LibraryDialogTest, LibraryFolderNameReadsWhatTheCallerGaveNotWhatWasTyped) {
    dialog.SetLibraryFolderName(QStringLiteral("MyLib"));
    dialog.LibraryFolderNameTextBox->setText(QStringLiteral("Other"));
    EXPECT_EQ(dialog.LibraryFolderName(), QStringLiteral("MyLib"));
    EXPECT_TRUE(dialog.Directory().endsWith(QStringLiteral("/Other.L")));
}

// Only TEST.L exists, and the proposed test.l matches it regardless of case. Selecting the row
// leaves the proposed name in the box with .L forced, selected and focused.
TEST_F(LibraryDialogTest, ShowingSelectsTheProposedNameIgnoringCase) {
    std::filesystem::remove_all(dir / "Test.l");
    std::filesystem::create_directories(dir / "TEST.L");
    dialog.SetDirectory(Q(dir.Path()));
    dialog.SetLibraryFolderName(QStringLiteral("test.l"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(dialog.LibListbox->selectedItems().size(), 1);
    EXPECT_EQ(dialog.LibListbox->selectedItems().front()->text(), QStringLiteral("TEST.L"));
    EXPECT_EQ(dialog.LibraryFolderNameTextBox->text(), QStringLiteral("test.L")) << "selecting is no click";
    EXPECT_EQ(dialog.LibraryFolderNameTextBox->selectedText(), QStringLiteral("test.L"));
    EXPECT_EQ(dialog.focusWidget(), dialog.LibraryFolderNameTextBox);

    // FormShow repeats the selection made on show, and an unknown name leaves nothing selected.
    dialog.SetLibraryFolderName(QStringLiteral("Unknown"));
    dialog.FormShow();
    EXPECT_TRUE(dialog.LibListbox->selectedItems().isEmpty());
}

TEST_F(LibraryDialogTest, ClickTakesTheNameDoubleClickAlsoConfirms) {
    dialog.SetDirectory(Q(dir.Path()));
    dialog.SetLibraryFolderName(QStringLiteral("New"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidget& list = *dialog.LibListbox;
    ASSERT_EQ(list.count(), 2);
    // With only two items, a point near the bottom of the viewport falls on no item.
    const QPoint empty(list.viewport()->width() / 2, list.viewport()->height() - 5);
    ASSERT_EQ(list.itemAt(empty), nullptr);

    // A double-click with no item under it neither takes a name nor closes the dialog.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, empty);
    EXPECT_TRUE(dialog.isVisible()) << "nothing selected: nothing happens";
    EXPECT_EQ(dialog.LibraryFolderNameTextBox->text(), QStringLiteral("New.L"));

    QListWidgetItem* second = list.item(1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(second).center());
    EXPECT_EQ(dialog.LibraryFolderNameTextBox->text(), second->text());
    EXPECT_TRUE(dialog.isVisible());

    // A double-click arrives as a press, a release and the double-click itself.
    QListWidgetItem* first = list.item(0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(first).center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(first).center());
    // The double-click accepts the dialog, and Directory() joins the folder with the clicked
    // item's name.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Directory(), Q(dir.Path()) + "/" + first->text());
}

TEST_F(LibraryDialogTest, ChoosingInTheTreeMovesTheCurrentFolder) {
    dialog.SetDirectory(Q(dir.Path()));
    auto* model = qobject_cast<QFileSystemModel*>(dialog.DirListBox->model());
    ASSERT_NE(model, nullptr);
    // Picking a folder in the tree makes it current and lists its libraries.
    dialog.DirListBox->setCurrentIndex(model->index(Q(dir / "Data")));
    EXPECT_EQ(dialog.CurrentFolder(), Q(dir / "Data"));
    EXPECT_EQ(ListedNames(dialog), QStringList{"Inner.L"});
    EXPECT_TRUE(dialog.Directory().startsWith(Q(dir / "Data/")));
}

// The dialog as a caller uses it: modal, answered by the keyboard.
TEST_F(LibraryDialogTest, ChooseGivesTheTypedFolderOnEnterAndNothingOnEscape) {
    // The request holds the message, the starting folder and the proposed name.
    const TLibraryFolderRequest request{QStringLiteral("Save Library"), Q(dir.Path()), QStringLiteral("Lib")};
    // Choose runs the dialog modally, so the input is queued on a zero timer that fires once its
    // event loop is running.
    QTimer::singleShot(0, &dialog, [this] {
        EXPECT_EQ(dialog.MessageLabel->text(), QStringLiteral("Save Library"));
        EXPECT_EQ(dialog.LibraryFolderNameTextBox->text(), QStringLiteral("Lib.L"));
        // The proposed name is selected when shown, so typing replaces it. Return confirms, and
        // the forced extension turns My.Lib into My.L.
        QTest::keyClicks(dialog.LibraryFolderNameTextBox, QStringLiteral("My.Lib"));
        QTest::keyClick(dialog.LibraryFolderNameTextBox, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Choose(request), std::optional<QString>(Q(dir / "My.L")));

    QTimer::singleShot(0, &dialog, [this] {
        EXPECT_EQ(dialog.LibraryFolderNameTextBox->text(), QStringLiteral("My.Lib")) << "kept between uses";
        EXPECT_EQ(dialog.CurrentFolder(), Q(dir.Path()));
        QTest::keyClick(dialog.LibraryFolderNameTextBox, Qt::Key_Escape);
    });
    // A request with no folder and no name keeps the previous folder and text, and Escape makes
    // Choose return nothing.
    EXPECT_EQ(dialog.Choose({QStringLiteral("Open Library"), QString(), std::nullopt}), std::nullopt);
}

} // namespace
} // namespace pw::app::test
