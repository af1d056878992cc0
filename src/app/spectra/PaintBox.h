#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace pw::app {

// A plain drawing surface that hands its painter to its owner. With a background colour it fills
// itself first; without one it is transparent and shows its parent.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using TPaint = std::function<void(QPainter&, const QSize&)>;

    TPaintBox(QColor background, TPaint paint, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor FBackground;
    TPaint FPaint;
};

} // namespace pw::app
