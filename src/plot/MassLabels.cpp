#include "plot/MassLabels.h"

#include "platform/DecimalText.h"
#include "plot/PlotTransform.h"

#include <cstdint>
#include <utility>

namespace pw {

std::vector<TLbl> LabelsByResponse(const TMassRespArray& Data) {
    // The exchange sort, on the bare responses and peak numbers rather than whole labels: the entry at
    // i is carried along in registers and every later one that is larger changes places with it. The
    // exchanges happen at random, so they are done without branches: a 2,000-peak spectrum takes two
    // million steps, a fifth of them exchanges.
    const size_t n = Data.size();
    std::vector<float> resp(n);
    std::vector<uint32_t> order(n);
    for (size_t i = 0; i < n; ++i) {
        resp[i] = Data[i].Resp;
        order[i] = static_cast<uint32_t>(i);
    }
    for (size_t i = 0; i < n; ++i) {
        float top = resp[i];
        uint32_t topPeak = order[i];
        for (size_t j = i + 1; j < n; ++j) {
            const float r = resp[j];
            const uint32_t peak = order[j];
            const bool larger = top < r;
            resp[j] = larger ? top : r;
            order[j] = larger ? topPeak : peak;
            top = larger ? r : top;
            topPeak = larger ? peak : topPeak;
        }
        resp[i] = top;
        order[i] = topPeak;
    }
    std::vector<TLbl> lbls(n);
    for (size_t i = 0; i < n; ++i) {
        const TMassResp& peak = Data[order[i]];
        lbls[i].Mass = peak.Mass;
        lbls[i].Resp = peak.Resp;
    }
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
