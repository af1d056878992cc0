#pragma once

#include "app/spectra/SpectrumPainter.h"
#include "plot/SpectrumPlot.h"

#include <QWidget>

#include <string>

namespace pw::app {

class TPaintBox;

// One mass spectrum: a title strip, the white stick area with a mass label over every stick that has
// room for one, and the mass axis strip with ticks and arrows where the spectrum continues beyond the
// range. The geometry comes from the plot; this frame only draws it and reports pointer positions as
// data points (mass under the pointer, response at its height in the stick area).
class TfrSpectrum : public QWidget {
    Q_OBJECT
public:
    // A frame that keeps its own plot.
    explicit TfrSpectrum(QWidget* parent = nullptr);
    // A frame that shows a plot its host keeps; the plot must outlive the frame.
    explicit TfrSpectrum(TSpectrumPlot& plot, QWidget* parent = nullptr);

    void SetData(const TMassRespArray& AData);
    void SetZoom(const TSingleRect& AZoom);
    // The title is compound text (Windows-1252).
    void SetTitle(const std::string& ATitle);
    // Redraws at once: the previously highlighted stick turns black again, or the full-height line of a
    // previously highlighted mass without a peak disappears, and the new mass is drawn highlighted.
    void SetHighLightMass(float AHighLightMass);
    void Clear();
    // The host changed the plot it keeps: draw it again.
    void PlotChanged();

    const TSpectrumPlot& Plot() const { return *FPlot; }

signals:
    // Only while no mouse button and no modifier key is held.
    void DataMouseMove(pw::TSinglePoint point);
    void DataClick(pw::TSinglePoint point);
    void DataDoubleClick(pw::TSinglePoint point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    TSinglePoint DataPointAt(const QWidget* box, const QPoint& position) const;

    TSpectrumPlot FOwnPlot;
    TSpectrumPlot* FPlot;
    TSpectrumPainter FPainter;
    TPaintBox* pnTitle = nullptr;
    QWidget* pnAll = nullptr;
    TPaintBox* pbD = nullptr;
    TPaintBox* pbX = nullptr;
    // A left press inside a box, so that its release is a click.
    bool FPressed = false;
};

} // namespace pw::app
