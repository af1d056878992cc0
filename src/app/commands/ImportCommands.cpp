/*
 * Handles the Import menu's MSP and JCAMP-DX items: each asks for a file in an open dialog and
 * hands it to TLibraryTranslation. Whether Data Analysis or the editor's own reader does the work
 * depends only on whether the Data Analysis executable was found. For Data Analysis an MSP file is
 * first converted into an intermediate JCAMP-DX file in the temporary folder, which is then
 * translated while the new library's name is still proposed from the MSP file.
 */
#include "app/commands/ImportCommands.h"

#include "app/actions/ActionRegistry.h"
#include "app/services/DecimalSeparator.h"
#include "app/services/Prompts.h"
#include "app/services/QtText.h"
#include "app/window/EditorShell.h"
#include "exchange/MspReader.h"
#include "platform/FileSystem.h"

#include <QDir>

namespace pw::app {

namespace {

// An open-file request offering the given filter and an all-files filter.
TFileRequest OpenRequest(const QString& folder, const QString& filter, const QString& suffix) {
    TFileRequest request;
    request.Mode = TFileRequest::TMode::Open;
    request.Title = QStringLiteral("Peakwright");
    request.Folder = folder;
    request.Filters = {filter, QStringLiteral("All files (*.*)")};
    request.DefaultSuffix = suffix;
    return request;
}

} // namespace

TImportCommands::TImportCommands(TEditorShell& shell) : FShell(shell), FTranslation(shell) {
    shell.Actions().SetHandler(TActionId::ImportLibraryFromMsp, [this] { ImportLibraryFromMsp(); });
    shell.Actions().SetHandler(TActionId::ImportLibraryFromJCAMP, [this] { ImportLibraryFromJCAMP(); });
}

std::string TImportCommands::IntermediateFile() {
    return JoinPath(PathFromQt(QDir::tempPath()), kMspImportFileName);
}

void TImportCommands::ImportLibraryFromMsp() {
    const std::optional<QString> file = FShell.Prompts().ChooseFile(OpenRequest(
        FShell.MspImportFolder(), QStringLiteral("MSP files (*.msp *.txt)"), QStringLiteral(".msp")));
    // A cancelled dialog gives no file and nothing is imported.
    if (file) ImportMsp(PathFromQt(*file));
}

void TImportCommands::ImportLibraryFromJCAMP() {
    const std::optional<QString> file = FShell.Prompts().ChooseFile(
        OpenRequest(FShell.JcampImportFolder(), QStringLiteral("JCAMP files (*.txt *.jdx *.hpj)"),
                    QStringLiteral(".txt")));
    if (file) ImportJCamp(PathFromQt(*file));
}

bool TImportCommands::UseNativeImport() const {
    // Without the Data Analysis executable the editor's own reader is used.
    return !FShell.DataAnalysis().MsdaExeExists;
}

void TImportCommands::ImportMsp(const std::string& mspFile) {
    if (UseNativeImport()) {
        FTranslation.ImportNatively(mspFile);
        return;
    }
    const std::string intermediate = IntermediateFile();
    // Converted with the user's decimal separator and the shell's progress callback; every import
    // uses the same intermediate path, so the file is written over each time.
    ConvertMspFile(mspFile, intermediate, UserDecimalSeparator(), FShell.LibHost().Progress);
    FTranslation.ImportJCampLibrary(intermediate, mspFile);
}

void TImportCommands::ImportJCamp(const std::string& jcampFile) {
    // A JCAMP file needs no conversion: it is translated as it is and also names the new library.
    if (UseNativeImport())
        FTranslation.ImportNatively(jcampFile);
    else
        FTranslation.ImportJCampLibrary(jcampFile, jcampFile);
}

} // namespace pw::app
