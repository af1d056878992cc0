/*
 * Keeps the two comparison plots and the peak table in step. Setting either compound copies its
 * full or condensed spectrum into its plot. Both plots are then put on CommonRange of their data
 * rectangles. Only compound 2 sets the table's peak count. The compound pointers are borrowed, so
 * ForgetCompound clears them, and the table count, before a compound is destroyed.
 */
#include "plot/SpectraCompare.h"

#include "platform/DecimalText.h"

#include <algorithm>

namespace pw {

namespace {

constexpr float kLeastLeft = 40;
constexpr float kLeastRight = 400;
constexpr float kFullScale = 10000;

// The condensed or the full spectrum of a compound, as the flag says.
const TMassRespArray& Spectrum(const TCompound& compound, bool useCondense) {
    return useCondense ? compound.Condensed : compound.Norm;
}

} // namespace

// Example: data 50..300 and 27..520 give 27..520. An empty upper plot, whose DataRect is 0..0,
// pulls Left down to 0.
TSingleRect TSpectraCompare::CommonRange(const TSingleRect& D1, const TSingleRect& D2) {
    return SingleRect(std::min({kLeastLeft, D1.Left, D2.Left}), kFullScale,
                      std::max({kLeastRight, D1.Right, D2.Right}), 0);
}

void TSpectraCompare::ApplyCommonRange() {
    const TSingleRect range = CommonRange(FPlot1.DataRect(), FPlot2.DataRect());
    FPlot1.SetZoom(range);
    FPlot2.SetZoom(range);
}

// Compounds are compared by address. The range is applied only after SetData, since CommonRange
// reads the new DataRect.
bool TSpectraCompare::SetCompound1(const TCompound& ACompound, bool AUseCondense) {
    if (&ACompound == FCompound1 && AUseCondense == FUseCondense1) return false;
    FUseCondense1 = AUseCondense;
    FPlot1.SetTitle(ACompound.Name());
    FCompound1 = &ACompound;
    FPlot1.SetData(Spectrum(ACompound, AUseCondense));
    ApplyCommonRange();
    return true;
}

bool TSpectraCompare::SetCompound2(const TCompound& ACompound, bool AUseCondense) {
    if (&ACompound == FCompound2 && AUseCondense == FUseCondense2) return false;
    FUseCondense2 = AUseCondense;
    FPlot2.SetTitle(ACompound.Name());
    FCompound2 = &ACompound;
    FPlot2.SetData(Spectrum(ACompound, AUseCondense));
    // The table's row count follows the lower plot's copy; it is set here and cleared in
    // ForgetCompound.
    FTablePeaks = static_cast<int>(FPlot2.Data().size());
    ApplyCommonRange();
    return true;
}

void TSpectraCompare::ForgetCompound(const TCompound* ACompound) {
    if (ACompound == nullptr) return;
    if (FCompound1 == ACompound) FCompound1 = nullptr;
    if (FCompound2 == ACompound) {
        FCompound2 = nullptr;
        FTablePeaks = 0;
    }
}

// Dereferences FCompound2, so callers must first check it for null, as PeakTableText does.
const TMassRespArray& TSpectraCompare::Shown2() const {
    return Spectrum(*FCompound2, FUseCondense2);
}

// Row 0 is the header; row r shows peak r - 1 of the lower spectrum.
std::string TSpectraCompare::PeakTableText(int ACol, int ARow, char decimalSeparator) const {
    if (ARow == 0) return ACol == 0 ? "Mass" : ACol == 1 ? "Resp" : "";
    if (FCompound2 == nullptr || ARow < 1 || ARow > FTablePeaks) return "";
    const TMassRespArray& peaks = Shown2();
    // Also stops a row count larger than the spectrum from indexing past its end.
    if (static_cast<size_t>(ARow) > peaks.size()) return "";
    const TMassResp& peak = peaks[static_cast<size_t>(ARow) - 1];
    if (ACol == 0) return FormatFixed(peak.Mass, 1, decimalSeparator);
    if (ACol == 1) return FormatFixed(peak.Resp, 0, decimalSeparator);
    return "";
}

} // namespace pw
