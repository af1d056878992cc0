#include "app/spectra/PaintBox.h"

#include <QPainter>

namespace pw::app {

TPaintBox::TPaintBox(QColor background, TPaint paint, QWidget* parent)
    : QWidget(parent), FBackground(background), FPaint(std::move(paint)) {
    // A box that fills every pixel itself need not be cleared by Qt first.
    if (FBackground.isValid()) setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (FBackground.isValid()) painter.fillRect(rect(), FBackground);
    if (FPaint) FPaint(painter, size());
}

} // namespace pw::app
