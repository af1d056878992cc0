#pragma once

#include "model/Compound.h"
#include "plot/SpectrumPlot.h"

#include <string>

namespace pw {

// The comparison of two spectra without its window: the reference of the last match in the upper plot,
// the compound of the grid's current row in the lower plot and in the peak table, both plots on one
// common mass range. The compounds are referenced, not owned: whoever destroys one calls
// ForgetCompound first.
class TSpectraCompare {
public:
    // Each returns false, and changes nothing, when that compound is already shown that way.
    bool SetCompound1(const TCompound& ACompound, bool AUseCondense);
    bool SetCompound2(const TCompound& ACompound, bool AUseCondense);
    // Stops referring to a compound that is about to be destroyed; the plots keep their copies.
    void ForgetCompound(const TCompound* ACompound);

    const TSpectrumPlot& Plot1() const { return FPlot1; }
    const TSpectrumPlot& Plot2() const { return FPlot2; }
    TSpectrumPlot& Plot1() { return FPlot1; }
    TSpectrumPlot& Plot2() { return FPlot2; }
    const TCompound* Compound1() const { return FCompound1; }
    const TCompound* Compound2() const { return FCompound2; }

    // The range both plots show: never less than 40..400, widened to every peak of both data
    // rectangles, responses 0..10000.
    static TSingleRect CommonRange(const TSingleRect& D1, const TSingleRect& D2);

    // The peak table lists the peaks of the spectrum the lower plot shows: a header row, then one row
    // per peak with the mass to one decimal and the response as a whole number.
    int PeakTableRowCount() const { return 1 + FTablePeaks; }
    std::string PeakTableText(int ACol, int ARow, char decimalSeparator) const;

private:
    void ApplyCommonRange();
    const TMassRespArray& Shown2() const;

    TSpectrumPlot FPlot1;
    TSpectrumPlot FPlot2;
    const TCompound* FCompound1 = nullptr;
    const TCompound* FCompound2 = nullptr;
    bool FUseCondense1 = false;
    bool FUseCondense2 = false;
    int FTablePeaks = 0;
};

} // namespace pw
