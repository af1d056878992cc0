/*
 * Checks the library grid as it is actually painted. Each test opens the standard library through
 * the frame fixture, grabs the grid's viewport into an image, and reads single pixels inside cell
 * rectangles. Those pixels are compared with palette colours, fixed colours, or mixes of them. The
 * helpers turn a column and a grid row into a viewport rectangle, and a pixel or palette entry
 * into a TRgb, so that expectations compare like with like. Any change that affects painting, such
 * as a selection or the host's Control flag followed by Repaint, has to happen before the grab
 * that checks it.
 */
#include "app/library/FrameFixture.h"
#include "grid/CellColor.h"

#include <QDir>
#include <QImage>
#include <QTableView>

namespace pw::app::test {
namespace {

// Pixels of the painted grid. With PW_SCREENSHOT_DIR set, every grab is also saved there to be looked at.
class LibraryFramePaint : public FrameFixture {
protected:
    QImage Grab(const char* name) {
        // The returned image covers the viewport alone, so rectangles from visualRect line up with
        // its pixels. The saved screenshot is of the whole frame and is only there to be looked
        // at.
        QImage image = Frame->Grid().viewport()->grab().toImage();
        const QString folder = qEnvironmentVariable("PW_SCREENSHOT_DIR");
        if (!folder.isEmpty()) Frame->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
        return image;
    }
    QRect CellRect(int col, int row) const {
        const QTableView& grid = Frame->Grid();
        // Grid rows count the header as row 0, so grid row 3 is model row 2. The rectangle is in
        // viewport coordinates.
        return grid.visualRect(grid.model()->index(row - 1, col));
    }
    // A pixel near the top left of a cell, where no text is drawn.
    static TRgb Background(const QImage& image, const QRect& cell) {
        return Pixel(image, cell.topLeft() + QPoint(1, 2));
    }
    static TRgb Pixel(const QImage& image, QPoint p) {
        const QColor c = image.pixelColor(p);
        // Alpha is dropped, so comparisons are on red, green and blue only.
        return TRgb{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
    }
    TRgb Palette(QPalette::ColorRole role) const {
        const QColor c = Frame->Grid().palette().color(QPalette::Active, role);
        return TRgb{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
    }
    static bool HasPixel(const QImage& image, const QRect& rect, TRgb rgb) {
        // QRect's right and bottom are the last pixels inside the rectangle, so both loops run
        // with <=.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (Pixel(image, {x, y}) == rgb) return true;
        return false;
    }
};

TEST_F(LibraryFramePaint, CellsArePaintedByTheColourRule) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    const int name = ColumnOf(dfName);
    const int cas = ColumnOf(dfCasNumber);
    // Grid rows 4 and 5 are selected from the Name column to the CAS column, with the current cell
    // at Name in row 4. The cells of row 5 are then expected to be mixed with sky blue.
    frame.SetSelection({name, 4, cas, 5}, {name, 4});
    const QImage image = Grab("selection");
    const TRgb window = Palette(QPalette::Base);
    const TRgb face = Palette(QPalette::Button);
    EXPECT_EQ(Background(image, CellRect(cas, 1)), kPink) << "invalid CAS";
    EXPECT_EQ(Background(image, CellRect(cas, 3)), window);
    // A read-only cell is the Base colour mixed with the Button colour. On a selected row the
    // selection mix is taken first and the face colour is mixed into that, as the last expectation
    // traces.
    EXPECT_EQ(Background(image, CellRect(ColumnOf(dfFormula), 3)), MixColors(window, face)) << "read-only";
    EXPECT_EQ(Background(image, CellRect(cas, 5)), MixColors(window, kSkyBlue)) << "selected";
    EXPECT_EQ(Background(image, CellRect(ColumnOf(dfFormula), 5)),
              MixColors(MixColors(window, kSkyBlue), face));
}

TEST_F(LibraryFramePaint, IncludeShowsTheMarkAndNeverItsText) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    const int include = ColumnOf(dfInclude);
    const QImage image = Grab("include");
    const TRgb dark{85, 85, 85};
    for (const int row : {1, 2}) {
        SCOPED_TRACE(row);
        const QRect cell = CellRect(include, row);
        // Twice the left edge plus the width, halved with integer division. For example, left 100
        // and width 21 give 110.
        const QPoint centre((cell.left() + cell.left() + cell.width()) / 2,
                            (cell.top() + cell.top() + cell.height()) / 2);
        // Six pixels left of the centre lies on the square, which is expected dark on every row
        // whether included or not.
        EXPECT_EQ(Pixel(image, centre + QPoint(-6, 0)), dark) << "the square";
        // Grid row r shows compound r - 1, so the filled circle is expected exactly when that
        // compound is not Off.
        const bool included = !frame.Lib()[row - 1].Off();
        EXPECT_EQ(Pixel(image, centre) == dark, included) << "the filled circle";
        EXPECT_EQ(Pixel(image, centre + QPoint(-10, 0)), Palette(QPalette::Base))
            << "no text beside the mark";
    }
}

TEST_F(LibraryFramePaint, ControlShowsTheLinksInBlue) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    const QRect name = CellRect(ColumnOf(dfName), 3);
    const QRect formula = CellRect(ColumnOf(dfFormula), 3);
    EXPECT_FALSE(HasPixel(Grab("plain"), name, kLinkBlue));
    // With Control held on the host, Name cells take the link look. Repaint is called so the next
    // grab shows it.
    Host.Control = true;
    frame.Repaint();
    const QImage links = Grab("links");
    EXPECT_TRUE(HasPixel(links, name, kLinkBlue));
    EXPECT_FALSE(HasPixel(links, formula, kLinkBlue));
}

TEST_F(LibraryFramePaint, TheOpenEditorCoversItsCell) {
    TfrLibrary& frame = Open(WriteStandardLibrary());
    DoubleClick(ColumnOf(dfMiscInfo), 3);
    ASSERT_TRUE(frame.EditorOpen());
    Grab("editor");
    // Only the cell's centre is required to lie inside the open editor's geometry.
    EXPECT_TRUE(frame.Editor()->geometry().contains(CellRect(ColumnOf(dfMiscInfo), 3).center()));
}

} // namespace
} // namespace pw::app::test
