#pragma once

#include <QString>

#include <array>

class QLabel;
class QStatusBar;

namespace pw::app {

// The five panels of the main window's status bar: saved state, processing state, spectra count (and
// progress), lock holder and path.
class TStatusPanels {
public:
    static constexpr int kCount = 5;
    explicit TStatusPanels(QStatusBar& bar);

    void SetText(int panel, const QString& text);
    QString Text(int panel) const;
    void Clear();
    // Lays the bar out and paints it now, while the program is busy.
    void RepaintNow();

private:
    QStatusBar& FBar;
    std::array<QLabel*, kCount> FPanels{};
};

} // namespace pw::app
