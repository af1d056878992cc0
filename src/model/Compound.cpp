/*
 * Implements the compound's similarity score and its text clean-up. CleanUpTextFields runs each
 * chosen field through ReplaceUntilGone, which rewrites a string pass by pass until the searched
 * text no longer occurs anywhere in it.
 */
#include "model/Compound.h"

#include "model/Similarity.h"

namespace pw {

namespace {

// Replaces every occurrence of `from` by `to` until none is left; true when anything was replaced.
bool ReplaceUntilGone(std::string& text, const std::string& from, const std::string& to) {
    bool changed = false;
    // One pass can leave new matches behind, hence the outer loop: for three spaces with "  "
    // replaced by " ", the first pass gives two spaces and the second gives one.
    while (text.find(from) != std::string::npos) {
        std::string out;
        out.reserve(text.size());
        size_t start = 0;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
            out.append(text, start, at - start);
            out += to;
            start = at + from.size();
        }
        out.append(text, start, std::string::npos);
        text = std::move(out);
        changed = true;
    }
    return changed;
}

} // namespace

uint16_t TCompound::XCorr(const TCompound& Other, bool UseCondense) const {
    return UseCondense ? XCorrSpectra(Condensed, Other.Condensed) : XCorrSpectra(Norm, Other.Norm);
}

bool TCompound::CleanUpTextFields(bool bName, bool bInfo, bool bCompany, bool bReduceSpace,
                                  bool bReplaceLineBreaks, bool bReplaceTabs) {
    bool result = false;
    auto clean = [&](std::string text) {
        if (bReplaceLineBreaks) result |= ReplaceUntilGone(text, "\n", " ");
        if (bReplaceTabs) result |= ReplaceUntilGone(text, "\t", " ");
        // Line breaks and tabs become spaces first, so this step also collapses the runs of spaces
        // they leave.
        if (bReduceSpace) result |= ReplaceUntilGone(text, "  ", " ");
        return text;
    };
    if (bName) SetName(clean(Name()));
    if (bInfo) SetMiscInfo(clean(MiscInfo()));
    if (bCompany) SetCompany(clean(Company()));
    return result;
}

} // namespace pw
