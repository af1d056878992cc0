#pragma once

#include "model/MassResp.h"
#include "plot/MassLabels.h"
#include "plot/SingleRect.h"

#include <string>
#include <vector>

namespace pw {

// One stick of the stick area: drawn from the top edge to y in the upper colour (clearing what lies
// above) and from y down in the stick colour.
struct TStick {
    int32_t X = 0;
    int32_t Y = 0;
};

// What one drawing pass puts on the stick area.
struct TStickPass {
    std::vector<TStick> Sticks;
    // A highlighted mass without a peak of its own: a full-height line at MarkX in the upper colour.
    bool MarkLine = false;
    int32_t MarkX = 0;
};

// The state of a spectrum plot without its drawing: the plot's own copy of the spectrum, its extent,
// the visible range, the mass labels and the highlighted mass.
class TSpectrumPlot {
public:
    // Takes a copy with responses rounded to whole numbers (halves to even), computes DataRect and
    // orders the labels by decreasing response. The caller's spectrum is left as it is.
    void SetData(const TMassRespArray& AData);
    void SetZoom(const TSingleRect& AZoom) { FZoomRect = AZoom; }
    void SetTitle(std::string ATitle) { FTitle = std::move(ATitle); }
    // Moves the highlight; ignored while the plot has no data.
    void SetHighLightMass(float AHighLightMass);
    // No data, no title, the default range; DataRect and the labels keep their contents.
    void Clear();

    bool HasData() const { return FHasData; }
    const TMassRespArray& Data() const { return FData; }
    const TSingleRect& DataRect() const { return FDataRect; }
    const TSingleRect& ZoomRect() const { return FZoomRect; }
    const std::string& Title() const { return FTitle; }
    float HighLightMass() const { return FHighLightMass; }
    std::vector<TLbl>& Lbls() { return FLbls; }
    const std::vector<TLbl>& Lbls() const { return FLbls; }

    // The sticks of one pass over the stick rectangle R: every peak when M < 0, otherwise the peaks at
    // exactly mass M, or the mark line at M when there is none and M > 0.
    TStickPass StickPass(float M, const TPixelRect& R) const;

private:
    bool FHasData = false;
    TMassRespArray FData;
    std::vector<TLbl> FLbls;
    float FHighLightMass = 0;
    TSingleRect FZoomRect;
    TSingleRect FDataRect;
    std::string FTitle;
};

} // namespace pw
