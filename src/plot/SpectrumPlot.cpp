#include "plot/SpectrumPlot.h"

#include "plot/PlotTransform.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// The bottom of an empty spectrum's extent: larger than any response the files can hold.
constexpr float kEmptyBottom = 2147483648.0f;

} // namespace

void TSpectrumPlot::SetData(const TMassRespArray& AData) {
    FHasData = true;
    FData = AData;
    FDataRect = TSingleRect{};
    if (FData.size() >= 2) {
        FDataRect.Left = FData.front().Mass;
        FDataRect.Right = FData.back().Mass;
    }
    FDataRect.Bottom = kEmptyBottom;
    for (TMassResp& peak : FData) {
        // A copy: the peak record is packed, so its fields cannot be bound to references.
        const float resp = std::nearbyint(peak.Resp);
        peak.Resp = resp;
        FDataRect.Top = std::max(FDataRect.Top, resp);
        FDataRect.Bottom = std::min(FDataRect.Bottom, resp);
    }
    FLbls = LabelsByResponse(FData);
}

void TSpectrumPlot::SetHighLightMass(float AHighLightMass) {
    if (FHasData) FHighLightMass = AHighLightMass;
}

void TSpectrumPlot::Clear() {
    FHasData = false;
    FTitle.clear();
    FData.clear();
    FZoomRect = SingleRect(0, 1000, 450, 0);
}

TStickPass TSpectrumPlot::StickPass(float M, const TPixelRect& R) const {
    TStickPass pass;
    for (const TMassResp& peak : FData) {
        if (M < 0 || M == peak.Mass) {
            TStick stick;
            DataToPixel(FZoomRect, R, peak.Mass, peak.Resp, stick.X, stick.Y);
            pass.Sticks.push_back(stick);
        }
    }
    if (pass.Sticks.empty() && M > 0) {
        int32_t ignored = 0;
        pass.MarkLine = true;
        DataToPixel(FZoomRect, R, M, 0, pass.MarkX, ignored);
    }
    return pass;
}

} // namespace pw
