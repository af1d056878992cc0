#pragma once

#include "app/actions/ActionId.h"
#include "app/commands/CommandGroups.h"
#include "exchange/ExportOptions.h"
#include "model/Lib.h"

#include <string>

namespace pw::app {

class TEditorShell;
class TfmExportOptions;

// One export of the Export menu: its command, file extension, file type and the core export.
struct TExportFormat {
    using TExportFn = void (*)(const TLib&, const std::string&, const TExportOptions&);
    TActionId Action;
    const char* Extension;
    const char* Filter;
    TExportFn Export;
};

// The exports of the active library and the export options. Each export proposes a file named after
// the library in the library's folder, asks for the file, selects every row, and writes the file
// through a scratch file beside it, with progress in the status bar.
class TExportCommands : public TCommandGroup {
public:
    explicit TExportCommands(TEditorShell& shell);
    ~TExportCommands() override;

    void Export(const TExportFormat& format);
    TfmExportOptions& ExportOptionsDialog() { return *FExportOptions; }

private:
    void ShowExportOptions();

    TEditorShell& FShell;
    TfmExportOptions* FExportOptions = nullptr;
};

} // namespace pw::app
