/*
 * Gets work done by the Data Analysis program by writing a macro file and handing it over the
 * shell's DataAnalysisLink. Each command writes its macro with WriteMacro into the one macro file
 * named in the shell's Data Analysis settings before the link sends or runs it. Regenerating the
 * condensed spectra frees the active library's tab first and offers to open it again afterwards.
 * Building from integrated peaks opens the fixed peaks library, or, when a tab already shows it,
 * has the shell check the libraries for changes on disk.
 */
#include "app/commands/DataAnalysisCommands.h"

#include "app/actions/ActionRegistry.h"
#include "app/commands/MacroFiles.h"
#include "app/library/LibraryFrame.h"
#include "app/services/DataAnalysisLink.h"
#include "app/services/Prompts.h"
#include "app/services/QtText.h"
#include "app/window/EditorShell.h"
#include "bridge/MacroPrograms.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

namespace pw::app {

namespace {

// The library the integrated-peaks command looks for among the tab captions and opens from the
// library folder.
const std::string kPeaksLibrary = "~PEAKS.L";

} // namespace

TDataAnalysisCommands::TDataAnalysisCommands(TEditorShell& shell) : FShell(shell) {
    TActionRegistry& actions = shell.Actions();
    // The first flag picks the condensed or the full spectrum, the second searching it instead of
    // copying it.
    actions.SetHandler(TActionId::CopyCondensedSpectrumToChemStation, [this] { SendSpectrum(true, false); });
    actions.SetHandler(TActionId::CopyFullSpectrumToChemStation, [this] { SendSpectrum(false, false); });
    actions.SetHandler(TActionId::SearchCondensedSpectrumInChemStation, [this] { SendSpectrum(true, true); });
    actions.SetHandler(TActionId::SearchFullSpectrumInChemStation, [this] { SendSpectrum(false, true); });
    actions.SetHandler(TActionId::RegenerateCondensed, [this] { RegenerateCondensed(); });
    actions.SetHandler(TActionId::CreateFromIntegratedPeaks, [this] { CreateFromIntegratedPeaks(); });
}

void TDataAnalysisCommands::SendSpectrum(bool condensed, bool search) {
    const TfrLibrary* frame = FShell.GetActiveFrame();
    if (!frame) return;
    // The current cell's row gives the compound; a row without one, such as the header, sends
    // nothing.
    const TCompound* compound = frame->GridRowToCompound(frame->CurrentCell().Y);
    if (!compound) return;
    const std::string& macroFile = FShell.DataAnalysis().MacroFile;
    WriteMacro(FShell, macroFile, MacroEdit(condensed ? compound->Condensed : compound->Full, search));
    FShell.DataAnalysisLink().SendMacro(macroFile);
}

void TDataAnalysisCommands::RegenerateCondensed() {
    const TfrLibrary* frame = FShell.GetActiveFrame();
    if (!frame) return;
    // Unsaved changes are refused with a warning, since the tab is freed below and they would be
    // dropped.
    if (frame->Modified()) {
        FShell.Prompts().Ask(TPromptKind::Warning,
                             QStringLiteral("Library was modified. First save the library."),
                             TPromptButton::Close);
        return;
    }
    // Without the MSDA program the command does nothing, without a question.
    if (!FShell.DataAnalysis().MsdaExeExists || !FShell.Prompts().ConfirmYesNo(QStringLiteral(
                                                    "Regenerate condensed from full spectra (slow, ~10/s)?\n"
                                                    "(excluded compounds will be removed)")))
        return;
    // The path is kept as a copy because the frame is not used again after FreeTab.
    const std::string path = frame->GetPath();
    const std::string& macroFile = FShell.DataAnalysis().MacroFile;
    // Written before the tab closes: a macro file that cannot be written leaves the library open.
    WriteMacro(FShell, macroFile, MacroFixLib(path));
    FShell.FreeTab(FShell.ActivePageIndex());
    FShell.DataAnalysisLink().RunMacro(macroFile);
    FShell.DataAnalysisLink().RunLibrarySorter(path);
    // The reload is offered only while file operations are registered with the shell.
    if (FShell.FileOps() && FShell.FileOps()->AskReload(path)) FShell.OpenLibraryTab(path);
}

void TDataAnalysisCommands::CreateFromIntegratedPeaks() {
    const std::string& macroFile = FShell.DataAnalysis().MacroFile;
    WriteMacro(FShell, macroFile, MacroGetInt());
    FShell.DataAnalysisLink().SendMacro(macroFile);
    for (int i = 0; i < FShell.PageCount(); ++i) {
        // A tab whose caption plus ".L" equals the peaks library, ignoring case, means it is
        // already open.
        if (SameTextIgnoringCase(PathFromQt(FShell.PageCaption(i)) + ".L", kPeaksLibrary)) {
            FShell.CheckModifiedOnDisk();
            return;
        }
    }
    const std::string path = JoinPath(FShell.LibraryPath(), kPeaksLibrary);
    // Otherwise it is opened from the library folder unless the shell finds it already open by
    // path.
    if (!FShell.IsLibraryOpen(path, false)) FShell.OpenLibraryTab(path);
}

} // namespace pw::app
