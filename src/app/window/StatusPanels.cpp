/*
 * Builds the five status-bar labels from a fixed table and sets their texts. Panels 0 to 3 get a
 * fixed width: the larger of the table width and the width of their widest usual text in the
 * label's own font. The last panel has width 0, an ignored horizontal size policy and stretch 1,
 * so it takes the rest of the bar.
 */
#include "app/window/StatusPanels.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace pw::app {

namespace {

struct TPanelSpec {
    int Width; // 0: the rest of the bar
    Qt::Alignment Alignment;
    const char* Text;
    // The longest text the panel usually shows: the designed widths assume a small font.
    const char* Widest;
};

constexpr TPanelSpec kPanels[TStatusPanels::kCount] = {
    {50, Qt::AlignCenter, "Modified", "Modified"},
    {120, Qt::AlignCenter, "Process not required", "Process not required"},
    {150, Qt::AlignCenter, "Spectra ", "9999999 of 9999999"},
    {200, Qt::AlignCenter, "Lock", "Locked by: [Not locked]"},
    {0, Qt::AlignLeft | Qt::AlignVCenter, "Path", ""},
};

// Worked example: a label with frame width 1 has margins 2*1+12 = 14; if "Modified" measures 60
// pixels, the panel is max(50, 74) = 74 wide.
int PanelWidth(const QLabel& label, const TPanelSpec& spec) {
    const int margins = 2 * label.frameWidth() + 12;
    return std::max(spec.Width,
                    label.fontMetrics().horizontalAdvance(QString::fromLatin1(spec.Widest)) + margins);
}

} // namespace

TStatusPanels::TStatusPanels(QStatusBar& bar) : FBar(bar) {
    bar.setSizeGripEnabled(true);
    for (int i = 0; i < kCount; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kPanels[i].Text), &bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setAlignment(kPanels[i].Alignment);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        // Long texts (paths, lock holders) must not widen the panels and make the bar jump.
        label->setMinimumWidth(0);
        label->setSizePolicy(kPanels[i].Width ? QSizePolicy::Fixed : QSizePolicy::Ignored,
                             QSizePolicy::Preferred);
        if (kPanels[i].Width) label->setFixedWidth(PanelWidth(*label, kPanels[i]));
        bar.addWidget(label, kPanels[i].Width ? 0 : 1);
        FPanels[static_cast<size_t>(i)] = label;
    }
}

// The panel index must be 0 to kCount-1; the tooltip repeats the text so a clipped path or lock
// holder can still be read in full.
void TStatusPanels::SetText(int panel, const QString& text) {
    QLabel* label = FPanels[static_cast<size_t>(panel)];
    label->setText(text);
    label->setToolTip(text);
}

QString TStatusPanels::Text(int panel) const {
    return FPanels[static_cast<size_t>(panel)]->text();
}

void TStatusPanels::Clear() {
    for (int i = 0; i < kCount; ++i)
        SetText(i, QString());
}

void TStatusPanels::RepaintNow() {
    FBar.repaint();
}

} // namespace pw::app
