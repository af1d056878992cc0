#pragma once

#include <QFont>

namespace pw::app {

// The spectra views are laid out in pixels of a 96-dpi screen; fonts are sized in those pixels too, so
// text keeps its place in the layout whatever the screen's dpi. High-dpi screens scale the whole
// drawing through Qt's device-pixel ratio.
constexpr int kWindowFontPixels = 11; // 8 pt
constexpr int kLabelFontPixels = 9;   // 7 pt

inline QFont PlotFont(int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace pw::app
