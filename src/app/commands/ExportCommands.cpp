/*
 * Registers one export command for each entry of kFormats plus the export options command, and
 * runs an export of the active library. An export proposes a file named after the library, asks
 * for it, removes the old file and selects every compound row. It then fills TExportOptions from
 * the options dialog, the user's decimal separator and the shell's progress, and has the format's
 * function write the library to a scratch path that WriteThroughScratchFile takes over as the
 * chosen file.
 */
#include "app/commands/ExportCommands.h"

#include "app/actions/ActionRegistry.h"
#include "app/dialogs/ExportOptionsDialog.h"
#include "app/library/LibraryFrame.h"
#include "app/services/DecimalSeparator.h"
#include "app/services/Prompts.h"
#include "app/services/QtText.h"
#include "app/services/SettingsStore.h"
#include "app/window/EditorShell.h"
#include "exchange/JCampExport.h"
#include "exchange/MspExport.h"
#include "exchange/XmlExport.h"
#include "platform/PathText.h"
#include "platform/ScratchFile.h"

namespace pw::app {

namespace {

// The array has static storage, so the element reference each handler captures stays valid.
constexpr TExportFormat kFormats[] = {
    {TActionId::ExportLibraryToJCAMP, ".txt", "JCAMP files (*.txt)", &ExportToJCamp},
    {TActionId::ExportLibraryToMsl, ".msl", "MSL files (*.msl)", &ExportToMsl},
    {TActionId::ExportLibraryToMsp, ".msp", "MSP files (*.msp)", &ExportToMsp},
    {TActionId::ExportLibraryToCid, ".cid", "CID files (*.cid)", &ExportToCid},
    {TActionId::ExportLibraryToMassHunterXml, ".mslibrary.xml", "MSLibrary XML files (*.mslibrary.xml)",
     &ExportToXml},
};

} // namespace

TExportCommands::TExportCommands(TEditorShell& shell)
    : FShell(shell), FExportOptions(new TfmExportOptions(shell.Settings(), &shell.Window())) {
    for (const TExportFormat& format : kFormats)
        shell.Actions().SetHandler(format.Action, [this, &format] { Export(format); });
    shell.Actions().SetHandler(TActionId::ExportOptions, [this] { ShowExportOptions(); });
}

TExportCommands::~TExportCommands() {
    delete FExportOptions;
}

// With no active library nothing is asked or written.
void TExportCommands::Export(const TExportFormat& format) {
    TfrLibrary* frame = FShell.GetActiveFrame();
    if (!frame) return;
    const std::string libraryPath = frame->GetPath();
    // A new library has no folder of its own yet: it is proposed in the library folder.
    const std::string folder =
        HasFolderPart(libraryPath) ? FolderPart(libraryPath) : WithTrailingDelimiter(FShell.LibraryPath());

    TFileRequest request;
    request.Mode = TFileRequest::TMode::Save;
    request.Title = QStringLiteral("Peakwright");
    request.Folder = PathToQt(folder);
    // The proposed name is the library's name with the format's extension, without its folder.
    request.FileName = PathToQt(LastComponent(ChangeExtension(libraryPath, format.Extension)));
    request.Filters = {QString::fromLatin1(format.Filter), QStringLiteral("All files (*.*)")};
    request.DefaultSuffix = QString::fromLatin1(format.Extension);
    request.ConfirmOverwrite = true;
    const std::optional<QString> chosen = FShell.Prompts().ChooseFile(request);
    // A cancelled dialog ends the export before anything is deleted.
    if (!chosen) return;
    const std::string fileName = PathFromQt(*chosen);

    // The dialog has asked before overwriting; a file that cannot be deleted is replaced at the end.
    DeleteFileQuietly(fileName);
    // The selection covers all compound rows only when the grid has one; the export itself reads
    // the whole library.
    if (frame->RowCount() > 1 && frame->ColCount() > 0)
        frame->SetSelection({0, 1, frame->ColCount() - 1, frame->RowCount() - 1}, {0, 1});

    TExportOptions options;
    // The options dialog's chosen item is the retention index field of the export.
    options.RetentionIndexField = FExportOptions->ItemIndex();
    options.DecimalSeparator = UserDecimalSeparator();
    options.Progress = FShell.LibHost().Progress;
    const TLib& lib = frame->Lib();
    WriteThroughScratchFile(fileName,
                            [&](const std::string& scratch) { format.Export(lib, scratch, options); });
}

void TExportCommands::ShowExportOptions() {
    // The stored settings are read into the dialog before it is shown, so it opens with them.
    FExportOptions->ReadStored();
    FShell.Prompts().RunDialog(*FExportOptions);
}

} // namespace pw::app
