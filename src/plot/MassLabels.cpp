#include "plot/MassLabels.h"

#include "platform/DecimalText.h"
#include "plot/PlotTransform.h"

#include <utility>

namespace pw {

std::vector<TLbl> LabelsByResponse(const TMassRespArray& Data) {
    std::vector<TLbl> lbls;
    lbls.reserve(Data.size());
    for (const TMassResp& peak : Data) {
        TLbl lbl;
        lbl.Mass = peak.Mass;
        lbl.Resp = peak.Resp;
        lbls.push_back(lbl);
    }
    for (size_t i = 0; i < lbls.size(); ++i)
        for (size_t j = i + 1; j < lbls.size(); ++j)
            if (lbls[i].Resp < lbls[j].Resp) std::swap(lbls[i], lbls[j]);
    return lbls;
}

std::string MassLabelText(float mass) {
    return FormatFixed(mass, 0, '.');
}

void PlaceLabels(std::vector<TLbl>& Lbls, const TSingleRect& Zoom, const TPixelRect& R, int textHeight,
                 const std::function<int(const std::string&)>& textWidth) {
    const int h = textHeight;
    std::vector<size_t> shown; // labels drawn so far, to test overlaps against
    shown.reserve(Lbls.size());
    for (size_t i = 0; i < Lbls.size(); ++i) {
        TLbl& L = Lbls[i];
        L.Hide = false;
        int32_t x = 0;
        int32_t y = 0;
        DataToPixel(Zoom, R, L.Mass, L.Resp, x, y);
        const int w = textWidth(MassLabelText(L.Mass));
        int64_t top = int64_t{y} - h;
        int64_t left = int64_t{x} - w / 2;
        if (top < 0) {
            top = 0;
            left += w / 2 + 1;
        }
        auto clamp = [](int64_t v) {
            return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
        };
        L.R = {clamp(left), clamp(top), clamp(left + w), clamp(top + h)};
        if (L.R.Bottom > R.Bottom) L.Hide = true;
        for (size_t e : shown) {
            if (Intersect(L.R, Lbls[e].R)) {
                L.Hide = true;
                break;
            }
        }
        if (!L.Hide) shown.push_back(i);
    }
}

} // namespace pw
