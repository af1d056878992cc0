#include "app/spectra/SpectrumFrame.h"

#include "app/services/QtText.h"
#include "app/spectra/PaintBox.h"
#include "plot/PlotTransform.h"

#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>

namespace pw::app {

namespace {

// Pixel sizes of a 96-dpi screen; Qt scales them on high-dpi screens.
constexpr int kTitleHeight = 13;
constexpr int kInnerBorder = 4;
constexpr int kAxisHeight = 14;

} // namespace

TfrSpectrum::TfrSpectrum(QWidget* parent) : QWidget(parent), FPlot(&FOwnPlot) {
    Build();
}

TfrSpectrum::TfrSpectrum(TSpectrumPlot& plot, QWidget* parent) : QWidget(parent), FPlot(&plot) {
    Build();
}

void TfrSpectrum::Build() {
    setObjectName(QStringLiteral("frSpectrum"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnTitle = new TPaintBox(
        QColor(),
        [this](QPainter& painter, const QSize& box) {
            FPainter.PaintTitle(painter, CompoundTextToQt(FPlot->Title()), box, palette());
        },
        this);
    pnTitle->setObjectName(QStringLiteral("pnTitle"));
    pnTitle->setFixedHeight(kTitleHeight);
    layout->addWidget(pnTitle);

    pnAll = new QWidget(this);
    pnAll->setObjectName(QStringLiteral("pnAll"));
    QPalette white = pnAll->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnAll->setPalette(white);
    pnAll->setAutoFillBackground(true);
    auto* inner = new QVBoxLayout(pnAll);
    inner->setContentsMargins(kInnerBorder, kInnerBorder, kInnerBorder, kInnerBorder);
    inner->setSpacing(0);
    pbD = new TPaintBox(
        Qt::white,
        [this](QPainter& painter, const QSize& box) { FPainter.PaintSticks(painter, *FPlot, box); }, pnAll);
    pbD->setObjectName(QStringLiteral("pbD"));
    pbX = new TPaintBox(
        Qt::white, [this](QPainter& painter, const QSize& box) { FPainter.PaintAxis(painter, *FPlot, box); },
        pnAll);
    pbX->setObjectName(QStringLiteral("pbX"));
    pbX->setFixedHeight(kAxisHeight);
    inner->addWidget(pbD, 1);
    inner->addWidget(pbX);
    layout->addWidget(pnAll, 1);

    for (QWidget* box : {pbD, pbX}) {
        box->setMouseTracking(true);
        box->installEventFilter(this);
    }
}

void TfrSpectrum::PlotChanged() {
    pnTitle->update();
    pbD->update();
    pbX->update();
}

void TfrSpectrum::SetData(const TMassRespArray& AData) {
    FPlot->SetData(AData);
    PlotChanged();
}

void TfrSpectrum::SetZoom(const TSingleRect& AZoom) {
    FPlot->SetZoom(AZoom);
    PlotChanged();
}

void TfrSpectrum::SetTitle(const std::string& ATitle) {
    FPlot->SetTitle(ATitle);
    pnTitle->update();
}

void TfrSpectrum::SetHighLightMass(float AHighLightMass) {
    if (!FPlot->HasData()) return;
    FPlot->SetHighLightMass(AHighLightMass);
    // The whole stick area is drawn again rather than patched: a white line over the old highlight would
    // also cut through labels and sticks that share its pixel column.
    if (pbD->isVisible())
        pbD->repaint();
    else
        pbD->update();
}

void TfrSpectrum::Clear() {
    FPlot->Clear();
    PlotChanged();
}

TSinglePoint TfrSpectrum::DataPointAt(const QWidget* box, const QPoint& position) const {
    // Both boxes share left edge and width, so the mass is that of the stick drawn under the pointer;
    // the response is read off the stick area's height, also for a point on the axis strip below it.
    const QPoint inSticks = pbD->mapFrom(pnAll, box->mapTo(pnAll, position));
    return PixelToData(FPlot->ZoomRect(), PlotRect(pbD->size()), inSticks.x(), inSticks.y());
}

bool TfrSpectrum::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QWidget*>(watched);
    if (box != pbD && box != pbX) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (FPlot->HasData() && mouse->buttons() == Qt::NoButton && mouse->modifiers() == Qt::NoModifier)
            emit DataMouseMove(DataPointAt(box, mouse->position().toPoint()));
        break;
    }
    case QEvent::MouseButtonPress:
        FPressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool click = FPressed && mouse->button() == Qt::LeftButton &&
                           box->rect().contains(mouse->position().toPoint());
        FPressed = false;
        if (click && FPlot->HasData()) emit DataClick(DataPointAt(box, mouse->position().toPoint()));
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The release that ends a double click is no click of its own.
        FPressed = false;
        if (mouse->button() == Qt::LeftButton && FPlot->HasData())
            emit DataDoubleClick(DataPointAt(box, mouse->position().toPoint()));
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pw::app
