#pragma once

#include "app/commands/CommandGroups.h"

#include <string>

namespace pw::app {

class TEditorShell;

// The work the Data Analysis program does for the editor on the active library: showing or searching
// the current compound's spectrum, regenerating condensed spectra, and a library from the integrated
// peaks of the chromatogram loaded in Data Analysis.
class TDataAnalysisCommands : public TCommandGroup {
public:
    explicit TDataAnalysisCommands(TEditorShell& shell);

    // The compound of the grid's current row, drawn (and searched) in Data Analysis.
    void SendSpectrum(bool condensed, bool search);
    void RegenerateCondensed();
    void CreateFromIntegratedPeaks();

private:
    TEditorShell& FShell;
};

} // namespace pw::app
