/*
 * Shows a real spectrum frame and checks the pixels painted by its stick box pbD and its axis box
 * pbX. It also checks the signals the frame emits for mouse input. ShownFrame's X and Y reuse
 * DataToPixel with the frame's zoom and the PlotRect of the stick box, so expected positions
 * follow the mapping used for painting. Colours are compared without alpha, and antialiased label
 * text is matched by tint. The cases cover highlighting, stick overlap, label hiding, overflow
 * arrows, ticks, Clear and pointer events.
 */
#include "app/spectra/SpectrumFrame.h"
#include "app/spectra/SpectrumPainter.h"
#include "plot/PlotTransform.h"
#include "support/Spectra.h"

#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace pw::app {
namespace {

// As the tests expect them: red above a highlighted stick, blue for the highlighted stick, black
// for plain sticks and ticks, white for empty background.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// A frame on screen, with its two paint boxes.
struct ShownFrame {
    explicit ShownFrame(QSize size = {400, 200}) {
        frame.resize(size);
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        sticks = frame.findChild<QWidget*>(QStringLiteral("pbD"));
        axis = frame.findChild<QWidget*>(QStringLiteral("pbX"));
        EXPECT_NE(sticks, nullptr);
        EXPECT_NE(axis, nullptr);
    }
    QImage Sticks() const { return sticks->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage Axis() const { return axis->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The pixel column of a mass; the response is ignored.
    int32_t X(float mass) const {
        int32_t x = 0, y = 0;
        DataToPixel(frame.Plot().ZoomRect(), PlotRect(sticks->size()), mass, 0, x, y);
        return x;
    }
    // The pixel row of a response in the stick box.
    int32_t Y(float resp) const {
        int32_t x = 0, y = 0;
        DataToPixel(frame.Plot().ZoomRect(), PlotRect(sticks->size()), 0, resp, x, y);
        return y;
    }

    TfrSpectrum frame;
    QWidget* sticks = nullptr;
    QWidget* axis = nullptr;
};

// The colours of one pixel column, top to bottom, in rows from..to-1.
std::vector<QRgb> Column(const QImage& image, int x, int from, int to) {
    std::vector<QRgb> colours;
    for (int y = from; y < to; ++y)
        colours.push_back(image.pixel(x, y) & 0xffffff);
    return colours;
}

bool All(const std::vector<QRgb>& colours, QRgb colour) {
    return std::all_of(colours.begin(), colours.end(), [&](QRgb c) { return c == (colour & 0xffffff); });
}

bool AllWhite(const QImage& image) {
    for (int x = 0; x < image.width(); ++x)
        if (!All(Column(image, x, 0, image.height()), kWhite)) return false;
    return true;
}

// Whether any pixel of the rectangle has the colour, or, for red text, a tint of it: label text is
// antialiased and may have no pixel of the pure colour.
bool AnyIn(const QImage& image, const TPixelRect& r, const std::function<bool(QColor)>& matches) {
    // Right and Bottom are exclusive, and the loops are clipped to the image, so a rectangle
    // partly off the image is tested where it overlaps it.
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.height()); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.width()); ++x)
            if (matches(QColor(image.pixel(x, y)))) return true;
    return false;
}

// Halfway between red and white is (255, 128, 128), which passes; grey and blue do not.
bool Reddish(QColor c) {
    return c.red() > c.green() + 60 && c.red() > c.blue() + 60;
}

bool Blue(QColor c) {
    return c.rgb() == kBlue;
}

TEST(TfrSpectrum, HighlightDrawsAndErasesAtOnce) {
    ShownFrame shown;
    shown.frame.SetData(test::Peaks({{100, 5000}, {200, 8000}}));
    shown.frame.SetZoom(SingleRect(0, 10000, 400, 0));
    const int height = shown.sticks->height();

    // 150 has no peak, so a full-height mark line is drawn.
    shown.frame.SetHighLightMass(150);
    QImage image = shown.Sticks();
    EXPECT_TRUE(All(Column(image, shown.X(150), 0, height), kRed))
        << "a mass without a peak: a full-height line";

    shown.frame.SetHighLightMass(100);
    image = shown.Sticks();
    EXPECT_TRUE(All(Column(image, shown.X(150), 0, height), kWhite)) << "the old line is gone";
    const int x100 = shown.X(100), y100 = shown.Y(5000);
    // Stops 12 rows above the stick top, where the stick's label lies.
    EXPECT_TRUE(All(Column(image, x100, 0, y100 - 12), kRed)) << "red above the highlighted stick";
    EXPECT_TRUE(All(Column(image, x100, y100, height), kBlue));

    // Mass 0 matches no peak, so the stick at 100 goes back to black on white.
    shown.frame.SetHighLightMass(0);
    image = shown.Sticks();
    EXPECT_TRUE(All(Column(image, x100, 0, y100 - 12), kWhite)) << "the stick is restored";
    EXPECT_TRUE(All(Column(image, x100, y100, height), kBlack));
}

TEST(TfrSpectrum, PeaksSharingAPixelColumnShowTheTallest) {
    ShownFrame shown;
    // 100.1 shares the column of 100, as asserted next; the 8000 stick must show over the
    // 100-response ones.
    shown.frame.SetData(test::Peaks({{99.9f, 100}, {100, 8000}, {100.1f, 100}}));
    shown.frame.SetZoom(SingleRect(0, 10000, 400, 0));
    const int x = shown.X(100);
    ASSERT_EQ(shown.X(100.1f), x);
    // Black over the tall stick's upper half, between responses 8000 and 4000.
    EXPECT_TRUE(All(Column(shown.Sticks(), x, shown.Y(8000), shown.Y(4000)), kBlack));
}

TEST(TfrSpectrum, HighlightWithoutDataDrawsNothing) {
    ShownFrame shown;
    shown.frame.SetZoom(SingleRect(0, 10000, 400, 0));
    shown.frame.SetHighLightMass(150);
    // Without data SetHighLightMass is ignored, so the mass stays 0.
    EXPECT_EQ(shown.frame.Plot().HighLightMass(), 0);
    EXPECT_TRUE(All(Column(shown.Sticks(), shown.X(150), 0, shown.sticks->height()), kWhite));
}

// In the second case, the 1000 peak lies below Zoom.Bottom 5000, so its label reaches below the
// stick area. In the third, the 45-pixel frame leaves a stick area lower than any label.
TEST(TfrSpectrum, LabelsReachingBelowTheStickAreaAreHidden) {
    const struct {
        const char* name;
        QSize size;
        TSingleRect zoom;
        bool hide1000; // label of the peak at mass 100, response 1000
        bool hide8000; // label of the peak at mass 300, response 8000
    } cases[] = {
        {"room for both", {400, 200}, SingleRect(0, 10000, 400, 0), false, false},
        {"small peak below the range", {400, 200}, SingleRect(0, 10000, 400, 5000), true, false},
        {"stick area lower than a label", {400, 45}, SingleRect(0, 10000, 400, 0), true, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        ShownFrame shown(tc.size);
        shown.frame.SetData(test::Peaks({{100, 1000}, {300, 8000}}));
        shown.frame.SetZoom(tc.zoom);
        const QImage image = shown.Sticks();
        const auto& labels = shown.frame.Plot().Lbls();
        ASSERT_EQ(labels.size(), 2u);
        // Labels are ordered by response, so the 8000 peak at mass 300 comes first.
        EXPECT_EQ(labels[0].Mass, 300);
        EXPECT_EQ(labels[0].Hide, tc.hide8000);
        EXPECT_EQ(labels[1].Hide, tc.hide1000);
        for (const TLbl& label : labels)
            EXPECT_EQ(AnyIn(image, label.R, Reddish), !label.Hide) << "label of mass " << label.Mass;
    }
}

TEST(TfrSpectrum, LabelsCutByASideEdgeAreLeftOut) {
    ShownFrame shown;
    shown.frame.SetData(test::Peaks({{27, 3000}, {200, 3000}, {400, 3000}}));
    // 27 and 400 lie on the zoom's edges, so centred labels would be cut in half by the sides.
    shown.frame.SetZoom(SingleRect(27, 10000, 400, 0));
    const QImage image = shown.Sticks();
    // The 14 rows above the stick top are taken as the labels' band.
    const int W = image.width(), top = shown.Y(3000) - 14;
    EXPECT_FALSE(AnyIn(image, {0, top, 12, shown.Y(3000)}, Reddish)) << "27 at the left edge";
    EXPECT_FALSE(AnyIn(image, {W - 12, top, W, shown.Y(3000)}, Reddish)) << "400 at the right edge";
    EXPECT_TRUE(AnyIn(image, {shown.X(200) - 12, top, shown.X(200) + 12, shown.Y(3000)}, Reddish));
}

TEST(TfrSpectrum, ArrowsShowExactlyWherePeaksLieOutsideTheRange) {
    const struct {
        const char* name;
        int width;
        TSingleRect zoom;
        bool left;
        bool right;
    } cases[] = {
        {"inside", 400, SingleRect(0, 10000, 600, 0), false, false},
        {"edges on the outer peaks", 400, SingleRect(30, 10000, 500, 0), false, false},
        {"both sides", 400, SingleRect(40, 10000, 400, 0), true, true},
        {"left only", 400, SingleRect(35, 10000, 600, 0), true, false},
        {"right only", 400, SingleRect(20, 10000, 499, 0), false, true},
        {"no room for a tick label", 36, SingleRect(40, 10000, 400, 0), false, false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        ShownFrame shown({tc.width, 120});
        // Peaks at 30, 250 and 500. An arrow is expected when 30 lies left of Zoom.Left or 500
        // right of Zoom.Right, as OverflowArrows compares the first and last mass.
        shown.frame.SetData(test::Peaks({{30, 100}, {250, 10000}, {500, 40}}));
        shown.frame.SetZoom(tc.zoom);
        const QImage image = shown.Axis();
        const int W = image.width();
        // Arrows are found as blue pixels in the top corners of the axis strip.
        EXPECT_EQ(AnyIn(image, {0, 2, 10, 14}, Blue), tc.left);
        EXPECT_EQ(AnyIn(image, {W - 10, 2, W, 14}, Blue), tc.right);
    }
}

TEST(TfrSpectrum, TicksAtTheNiceStepAlsoForAnEmptySpectrum) {
    // 300 pixels for 40..400: ten label slots, a step of 100.
    ShownFrame shown({308, 120});
    // A 308-wide frame gives an axis 300 wide. NiceStep finds 10 slots and step 100, and
    // TickMasses starts at -100, so ticks 100 to 400 fall inside the strip.
    ASSERT_EQ(shown.axis->width(), 300);
    shown.frame.SetData({});
    shown.frame.SetZoom(SingleRect(40, 10000, 400, 0));
    const QImage image = shown.Axis();
    std::vector<int> ticks;
    for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, 0) & 0xffffff) == (kBlack & 0xffffff)) ticks.push_back(x);
    EXPECT_EQ(ticks, (std::vector<int>{shown.X(100), shown.X(200), shown.X(300), shown.X(400)}));
    EXPECT_EQ(ticks.back(), 299) << "the range's right end lies on the last pixel column";
    EXPECT_TRUE(All(Column(shown.Sticks(), shown.X(200), 0, shown.sticks->height()), kWhite)) << "no sticks";
    auto dark = [](QColor c) { return c.lightness() < 160; };
    EXPECT_TRUE(AnyIn(image, {shown.X(200) - 3, 3, shown.X(200) + 3, 14}, dark)) << "the label of 200";
    // The tick at 299 gets no label, since a label centred there would be cut by the edge.
    EXPECT_FALSE(AnyIn(image, {299 - 20, 3, 300, 14}, dark)) << "no label cut off at the edge";
}

TEST(TfrSpectrum, ClearDrawsNothing) {
    ShownFrame shown;
    shown.frame.SetData(test::Peaks({{100, 5000}}));
    shown.frame.SetTitle("Benzene");
    shown.frame.SetZoom(SingleRect(0, 10000, 400, 0));
    shown.frame.Clear();
    EXPECT_EQ(shown.frame.Plot().Title(), "");
    // Clear sets the zoom to masses 0..450, responses 1000 down to 0.
    EXPECT_EQ(shown.frame.Plot().ZoomRect(), SingleRect(0, 1000, 450, 0));
    EXPECT_TRUE(AllWhite(shown.Sticks()));
    EXPECT_TRUE(AllWhite(shown.Axis()));
}

void SendMouse(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
    // A move carries no button of its own; the held buttons travel in buttons.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, box->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(box, &event);
}

TEST(TfrSpectrum, PointerMovesReportTheDataPointOnlyWithoutButtonsOrModifiers) {
    ShownFrame shown;
    shown.frame.SetData(test::Peaks({{100, 5000}}));
    shown.frame.SetZoom(SingleRect(0, 10000, 400, 0));
    QSignalSpy moves(&shown.frame, &TfrSpectrum::DataMouseMove);
    const struct {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        bool reported;
    } cases[] = {
        {Qt::NoButton, Qt::NoModifier, true},       {Qt::LeftButton, Qt::NoModifier, false},
        {Qt::RightButton, Qt::NoModifier, false},   {Qt::NoButton, Qt::ShiftModifier, false},
        {Qt::NoButton, Qt::ControlModifier, false},
    };
    // The pointer sits on the stick top, so the reported point is close to (100, 5000).
    const QPoint at(shown.X(100), shown.Y(5000));
    for (const auto& tc : cases) {
        moves.clear();
        SendMouse(shown.sticks, QEvent::MouseMove, at, tc.buttons, tc.modifiers);
        // Any held button, Shift or Ctrl must suppress the report.
        ASSERT_EQ(moves.count(), tc.reported ? 1 : 0);
    }
    SendMouse(shown.sticks, QEvent::MouseMove, at, Qt::NoButton, Qt::NoModifier);
    const auto point = moves.last().at(0).value<TSinglePoint>();
    EXPECT_NEAR(point.X, 100, 1);
    EXPECT_NEAR(point.Y, 5000, 100) << "the response at the pointer's height in the stick area";

    moves.clear();
    SendMouse(shown.axis, QEvent::MouseMove, QPoint(shown.X(300), 5), Qt::NoButton, Qt::NoModifier);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_NEAR(moves.last().at(0).value<TSinglePoint>().X, 300, 1)
        << "the axis strip reports the same masses";
    // The axis strip lies below the stick area, so its rows map past Zoom.Bottom 0 to negative
    // responses.
    EXPECT_LT(moves.last().at(0).value<TSinglePoint>().Y, 0) << "below the sticks' base line";
}

TEST(TfrSpectrum, ClicksReportTheDataPointOnceThereIsData) {
    ShownFrame shown;
    shown.frame.SetZoom(SingleRect(0, 10000, 400, 0));
    QSignalSpy clicks(&shown.frame, &TfrSpectrum::DataClick);
    QSignalSpy doubleClicks(&shown.frame, &TfrSpectrum::DataDoubleClick);
    QTest::mouseClick(shown.sticks, Qt::LeftButton, {}, QPoint(shown.X(200), 50));
    // Before SetData the frame emits no click signals.
    EXPECT_EQ(clicks.count(), 0) << "no data, no events";

    shown.frame.SetData(test::Peaks({{100, 5000}}));
    QTest::mouseClick(shown.sticks, Qt::LeftButton, {}, QPoint(shown.X(200), 50));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_NEAR(clicks.last().at(0).value<TSinglePoint>().X, 200, 1);
    // A double-click on the axis strip reports its mass as well.
    QTest::mouseDClick(shown.axis, Qt::LeftButton, {}, QPoint(shown.X(250), 5));
    ASSERT_EQ(doubleClicks.count(), 1);
    EXPECT_NEAR(doubleClicks.last().at(0).value<TSinglePoint>().X, 250, 1);
}

} // namespace
} // namespace pw::app
