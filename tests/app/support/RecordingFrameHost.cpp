/*
 * Implements the recording frame host's calls that act on frames. Each call first records its
 * arguments, then forwards to every registered frame in the order of Frames, as the window does
 * with its tabs.
 */
#include "app/support/RecordingFrameHost.h"

#include "app/library/CompoundSet.h"
#include "app/library/LibraryFrame.h"

namespace pw::app::test {

void TRecordingFrameHost::SortByField(TDataField field, bool desc) {
    Sorts.emplace_back(field, desc);
    for (TfrLibrary* frame : Frames)
        frame->SortByField(field, desc);
}

void TRecordingFrameHost::MatchCompound(const TCompound* compound, bool useCondense) {
    Matches.emplace_back(compound, useCondense);
    for (TfrLibrary* frame : Frames)
        frame->Match(compound, useCondense);
}

void TRecordingFrameHost::ForgetCompounds(const TCompoundSet& doomed) {
    // Records whether the watched compound is among the doomed before any frame forgets them.
    ForgotWatched.push_back(doomed.Contains(Watched));
    for (TfrLibrary* frame : Frames)
        frame->ForgetCompounds(doomed);
}

} // namespace pw::app::test
