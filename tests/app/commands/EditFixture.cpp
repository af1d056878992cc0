/*
 * Writes synthetic libraries to the library folder, opens them through the window, and drives the
 * active frame with real actions, selections, mouse presses and the system clipboard. Every helper
 * after Open works on whichever frame is active, so opening or switching tabs changes what Col,
 * Select, Press, Names and Indexes see.
 */
#include "app/commands/EditFixture.h"

#include "app/actions/ActionRegistry.h"
#include "formats/PbmWriter.h"
#include "model/Synthetic.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace pw::app::test {

TfrLibrary& EditFixture::Open(int entries, const std::function<void(TLib&)>& tweak, const std::string& name) {
    // The window is started on the first Open only.
    if (!Window) Start();
    // The seed grows with each library given a default name, so those libraries hold different
    // compounds.
    auto lib = MakeSyntheticLib({entries, 20, static_cast<uint32_t>(7 + FLibraries)});
    for (int i = 0; i < lib->Count(); ++i) {
        (*lib)[i].SetMiscInfo("");
        (*lib)[i].SetCompany("");
    }
    if (tweak) tweak(*lib);
    // Unnamed libraries become LIB1.L, LIB2.L and so on.
    const std::string path =
        LibraryFolder() + "/" + (name.empty() ? "LIB" + std::to_string(++FLibraries) : name) + ".L";
    WritePbmLibrary(path, *lib);
    TfrLibrary* frame = Window->OpenLibraryTab(path);
    EXPECT_NE(frame, nullptr);
    return *frame;
}

TfrLibrary& EditFixture::OpenNamed(const std::vector<std::string>& names, const std::string& name) {
    // The library has exactly names.size() entries, so every index into `names` stays in range.
    return Open(
        static_cast<int>(names.size()),
        [&](TLib& lib) {
            for (int i = 0; i < lib.Count(); ++i)
                lib[i].SetName(names[static_cast<size_t>(i)]);
        },
        name);
}

TfrLibrary& EditFixture::Active() const {
    TfrLibrary* frame = Window->GetActiveFrame();
    EXPECT_NE(frame, nullptr);
    return *frame;
}

void EditFixture::Run(TActionId id) {
    QAction* action = Window->Actions().Action(id);
    // A disabled command fails the test, and the ASSERT returns before the trigger.
    ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    action->trigger();
}

int EditFixture::Col(TDataField field) const {
    const TfrLibrary& frame = Active();
    for (int i = 0; i < frame.ColCount(); ++i)
        if (frame.ColumnList()[i].DataField == field) return i;
    // Returns -1 after the failure, which is no valid column.
    ADD_FAILURE() << "no column shows field " << int(field);
    return -1;
}

void EditFixture::Select(int left, int top, int right, int bottom) {
    Active().SetSelection({left, top, right, bottom}, {left, top});
}

void EditFixture::Press(int col, int row, Qt::MouseButton button) {
    QTableView& grid = Active().Grid();
    // Grid row r shows model row r - 1, since grid row 0 is the header.
    const QPoint centre = grid.visualRect(grid.model()->index(row - 1, col)).center();
    QTest::mousePress(grid.viewport(), button, {}, centre);
    QTest::mouseRelease(grid.viewport(), button, {}, centre);
}

void EditFixture::PressHeader(int col, Qt::MouseButton button) {
    QHeaderView* header = Active().Grid().horizontalHeader();
    // The centre of the section in header viewport coordinates, so a scrolled header is allowed
    // for.
    const QPoint centre(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->height() / 2);
    QTest::mousePress(header->viewport(), button, {}, centre);
    QTest::mouseRelease(header->viewport(), button, {}, centre);
}

QWidget* EditFixture::OpenEditorOn(int col, int row) {
    SelectCell(col, row);
    Run(TActionId::Edit);
    // Null when the Edit command opened no editor.
    return Active().Editor();
}

QString EditFixture::Clipboard() {
    return QGuiApplication::clipboard()->text();
}

void EditFixture::SetClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

std::vector<std::string> EditFixture::Names() const {
    std::vector<std::string> names;
    // Reads the active library's compounds themselves, not the grid's text.
    for (const auto& compound : Active().Lib())
        names.push_back(compound->Name());
    return names;
}

std::vector<int> EditFixture::Indexes() const {
    std::vector<int> indexes;
    for (const auto& compound : Active().Lib())
        indexes.push_back(compound->Index);
    return indexes;
}

} // namespace pw::app::test
