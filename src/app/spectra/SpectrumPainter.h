#pragma once

#include "plot/SpectrumPlot.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>

#include <string>
#include <unordered_map>

class QPainter;
class QPalette;
class QSize;

namespace pw::app {

// The pixel rectangle the transforms map a plot's zoom onto, for the stick area and the mass axis strip
// alike (they share left edge and width): 2 pixels off at top and bottom. Its right edge is the last
// pixel column, so a peak at the right end of the range is drawn inside the box rather than just past it.
TPixelRect PlotRect(const QSize& box);

// Draws what the plot geometry computes: sticks, mass labels, ticks, overflow arrows and the title.
// Holds the fonts and the label widths measured so far, so one painter serves one plot.
class TSpectrumPainter {
public:
    TSpectrumPainter();

    // The stick area: the normal pass over every peak, the highlight pass over the highlighted mass,
    // then the mass labels placed (and hidden) by the label rules; a label the box's side edge would cut
    // is not drawn either. Nothing without data.
    void PaintSticks(QPainter& painter, TSpectrumPlot& plot, const QSize& box);
    // The mass axis strip: ticks with their masses, and arrows where the spectrum goes on beyond the
    // range. Nothing without data, or when the strip has no room for a tick label. Tick labels are
    // centred under their ticks; one that would not fit wholly inside the strip is left out.
    void PaintAxis(QPainter& painter, const TSpectrumPlot& plot, const QSize& box) const;
    // The title strip: an etched line along its top, the title in bold.
    void PaintTitle(QPainter& painter, const QString& title, const QSize& box, const QPalette& palette) const;

private:
    // The sticks of one pass; an upper colour, when given, clears what lies above each stick.
    void DrawPass(QPainter& painter, const TSpectrumPlot& plot, float M, const QColor& stick,
                  const QColor& upper, const QSize& box) const;
    void DrawLabels(QPainter& painter, TSpectrumPlot& plot, const QSize& box);
    int LabelWidth(const std::string& text);

    QFont FLabelFont;
    QFontMetrics FLabelMetrics;
    QFont FAxisFont;
    QFontMetrics FAxisMetrics;
    QFont FTitleFont;
    std::unordered_map<std::string, int> FLabelWidths;
};

} // namespace pw::app
