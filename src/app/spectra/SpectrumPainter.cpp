#include "app/spectra/SpectrumPainter.h"

#include "app/spectra/PlotFonts.h"
#include "plot/AxisTicks.h"
#include "plot/MassLabels.h"
#include "plot/PlotTransform.h"

#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include <algorithm>

namespace pw::app {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Strip height and distances of the axis strip's drawing, in pixels.
constexpr int kTickLength = 2;
constexpr int kTickTextTop = 3;
constexpr int kTickTextBottom = 25;
constexpr int kArrowBoxWidth = 10;

// A one-pixel vertical line over the rows from..to-1, as a line that includes its start and excludes
// its end; clipped to the box so that far-off positions cost nothing.
void VerticalLine(QPainter& painter, int32_t x, int64_t from, int64_t to, const QColor& colour,
                  const QSize& box) {
    if (x < 0 || x >= box.width()) return;
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, box.height());
    if (to <= from) return;
    painter.fillRect(x, static_cast<int>(from), 1, static_cast<int>(to - from), colour);
}

QString MassText(float mass) {
    return QString::fromLatin1(MassLabelText(mass));
}

} // namespace

TPixelRect PlotRect(const QSize& box) {
    return {0, 2, std::max(box.width() - 1, 0), box.height() - 2};
}

TSpectrumPainter::TSpectrumPainter()
    : FLabelFont(PlotFont(kLabelFontPixels)), FLabelMetrics(FLabelFont),
      FAxisFont(PlotFont(kWindowFontPixels)), FAxisMetrics(FAxisFont),
      FTitleFont(PlotFont(kWindowFontPixels, true)) {}

int TSpectrumPainter::LabelWidth(const std::string& text) {
    auto found = FLabelWidths.find(text);
    if (found != FLabelWidths.end()) return found->second;
    const int width = FLabelMetrics.horizontalAdvance(QString::fromLatin1(text));
    FLabelWidths.emplace(text, width);
    return width;
}

void TSpectrumPainter::DrawPass(QPainter& painter, const TSpectrumPlot& plot, float M, const QColor& stick,
                                const QColor& upper, const QSize& box) const {
    const TStickPass pass = plot.StickPass(M, PlotRect(box));
    for (const TStick& s : pass.Sticks) {
        if (upper.isValid()) VerticalLine(painter, s.X, 0, s.Y, upper, box);
        VerticalLine(painter, s.X, s.Y, box.height(), stick, box);
    }
    if (pass.MarkLine) VerticalLine(painter, pass.MarkX, 0, box.height(), upper, box);
}

void TSpectrumPainter::DrawLabels(QPainter& painter, TSpectrumPlot& plot, const QSize& box) {
    const int h = FLabelMetrics.height();
    PlaceLabels(plot.Lbls(), plot.ZoomRect(), PlotRect(box), h,
                [this](const std::string& text) { return LabelWidth(text); });
    painter.setFont(FLabelFont);
    painter.setPen(kRed);
    const int ascent = FLabelMetrics.ascent();
    for (const TLbl& label : plot.Lbls()) {
        // A label cut by a side edge would show another number ("7" for 27): it is left out.
        if (label.Hide || label.R.Left < 0 || label.R.Right > box.width()) continue;
        painter.drawText(label.R.Left, label.R.Top + ascent, MassText(label.Mass));
    }
}

void TSpectrumPainter::PaintSticks(QPainter& painter, TSpectrumPlot& plot, const QSize& box) {
    if (!plot.HasData()) return;
    // The box is freshly cleared, so the normal pass needs no white above its sticks: that white would
    // only cut down a taller stick drawn before in the same pixel column, hiding the larger peak when
    // peaks lie closer than a pixel.
    DrawPass(painter, plot, -1, kBlack, QColor(), box);
    DrawPass(painter, plot, plot.HighLightMass(), kBlue, kRed, box);
    // Both passes would place the labels at the same spots; drawing them once keeps antialiased text
    // from thickening where it is drawn over itself.
    DrawLabels(painter, plot, box);
}

void TSpectrumPainter::PaintAxis(QPainter& painter, const TSpectrumPlot& plot, const QSize& box) const {
    if (!plot.HasData()) return;
    const TSingleRect& zoom = plot.ZoomRect();
    const double step = NiceStep(box.width(), kTickSpacing, zoom.Width());
    if (step == 0) return;

    const int W = box.width();
    const TOverflowArrows arrows = OverflowArrows(plot.Data(), zoom);
    // A tick label cut by the strip's edge or an arrow would show another number ("40" for 400): such a
    // label is left out, its tick stays.
    const int textLeft = arrows.Left ? kArrowBoxWidth : 0;
    const int textRight = arrows.Right ? W - kArrowBoxWidth : W;
    const TPixelRect R2 = PlotRect(box);
    painter.setFont(FAxisFont);
    painter.setPen(kBlack);
    for (const float mass : TickMasses(zoom, step)) {
        int32_t x = 0;
        int32_t ignored = 0;
        DataToPixel(zoom, R2, mass, 0, x, ignored);
        VerticalLine(painter, x, 0, kTickLength, kBlack, box);
        if (x < 0 || x >= W) continue;
        const QString text = MassText(mass);
        const int width = FAxisMetrics.horizontalAdvance(text);
        const int left = x - width / 2;
        if (left < textLeft || left + width > textRight) continue;
        painter.drawText(QRect(left, kTickTextTop, width, kTickTextBottom - kTickTextTop),
                         Qt::AlignLeft | Qt::AlignTop, text);
    }

    if (!arrows.Left && !arrows.Right) return;
    painter.setPen(kBlue);
    painter.setBrush(kBlue);
    if (arrows.Left) {
        painter.fillRect(QRect(QPoint(0, 2), QPoint(kArrowBoxWidth - 1, 15)), kWhite);
        painter.drawPolygon(QPolygon({QPoint(1, 9), QPoint(6, 5), QPoint(6, 13)}));
    }
    if (arrows.Right) {
        painter.fillRect(QRect(QPoint(W - kArrowBoxWidth, 2), QPoint(W - 1, 15)), kWhite);
        painter.drawPolygon(QPolygon({QPoint(W - 1, 9), QPoint(W - 6, 5), QPoint(W - 6, 13)}));
    }
}

void TSpectrumPainter::PaintTitle(QPainter& painter, const QString& title, const QSize& box,
                                  const QPalette& palette) const {
    painter.fillRect(0, 0, box.width(), 1, palette.color(QPalette::Mid));
    painter.fillRect(0, 1, box.width(), 1, palette.color(QPalette::Light));
    if (title.isEmpty()) return;
    painter.setFont(FTitleFont);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(5, 2 + QFontMetrics(FTitleFont).ascent(), title);
}

} // namespace pw::app
