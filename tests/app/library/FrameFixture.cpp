/*
 * Implements the helpers of the library-frame test fixture: writing synthetic PBM libraries into
 * the temporary folder, opening one in a shown TfrLibrary registered with the recording host, and
 * turning grid columns and one-based rows into widget positions for simulated clicks. Open must
 * run before any position or click helper, since they all read Frame. TearDown empties the host's
 * frame list before destroying the frame, so the host keeps no pointer to it.
 */
#include "app/library/FrameFixture.h"

#include "formats/PbmWriter.h"
#include "model/Synthetic.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace pw::app::test {

void FrameFixture::TearDown() {
    Host.Frames.clear();
    Frame.reset();
}

std::string FrameFixture::WriteLibrary(const std::string& name, int entries,
                                       const std::function<void(TLib&)>& tweak) {
    // Only the compound count comes from the caller; the other two values are the same for every
    // library written here.
    auto lib = MakeSyntheticLib({entries, 40, 3});
    // The tweak runs before writing, so its changes are on disk when a frame later opens the
    // library.
    if (tweak) tweak(*lib);
    const std::string path = Dir / name;
    WritePbmLibrary(path, *lib);
    return path;
}

std::string FrameFixture::WriteStandardLibrary() {
    return WriteLibrary("STANDARD.L", 10, [](TLib& lib) {
        // Library index 0 is grid row 1, so tests find these three compounds at rows 1, 2 and 3.
        lib[0].SetCasNumber("64-17-6");
        lib[1].SetOff(true);
        lib[2].SetName("Benzene");
    });
}

TfrLibrary& FrameFixture::Open(const std::string& path) {
    Frame = std::make_unique<TfrLibrary>(Host, path);
    // The host keeps a raw pointer to the frame, which TearDown clears before the frame is
    // destroyed.
    Host.Frames.push_back(Frame.get());
    // A fixed 1200 by 400 size gives each test the same cell positions to click.
    Frame->resize(1200, 400);
    Frame->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Frame.get()));
    return *Frame;
}

int FrameFixture::ColumnOf(TDataField field) const {
    for (int i = 0; i < Frame->ColCount(); ++i)
        if (Frame->ColumnList()[i].DataField == field) return i;
    // Records a non-fatal failure and returns -1, so the test goes on with an invalid column.
    ADD_FAILURE() << "no column shows field " << int(field);
    return -1;
}

QPoint FrameFixture::CellCentre(int col, int row) const {
    const QTableView& grid = Frame->Grid();
    // Rows are one-based here: row - 1 gives the model row, so grid row 3 is model row 2, the
    // third compound.
    return grid.visualRect(grid.model()->index(row - 1, col)).center();
}

QPoint FrameFixture::HeaderCentre(int col) const {
    const QHeaderView* header = Frame->Grid().horizontalHeader();
    // The x position is the section's start in the viewport plus half its width, so the centre is
    // correct even after horizontal scrolling.
    return {header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2};
}

void FrameFixture::Click(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(Frame->Grid().viewport(), button, keys, CellCentre(col, row));
}

// As a window system delivers a double-click: press, release, double-click, release.
static void DoubleClickAt(QWidget* widget, QPoint pos) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

void FrameFixture::DoubleClick(int col, int row) {
    DoubleClickAt(Frame->Grid().viewport(), CellCentre(col, row));
}

void FrameFixture::DoubleClickHeader(int col) {
    DoubleClickAt(Frame->Grid().horizontalHeader()->viewport(), HeaderCentre(col));
}

} // namespace pw::app::test
