#pragma once

#include "app/services/Prompts.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace pw::app {

// The prompts as the user sees them: Qt message boxes and file dialogs owned by the main window.
class TQtPrompts : public TPrompts {
public:
    using TLibraryFolderDialog = std::function<std::optional<QString>(const TLibraryFolderRequest&)>;

    void SetParentWindow(QWidget* parent) { FParent = parent; }
    // The library folder dialog is a window of its own, created once by the program.
    void SetLibraryFolderDialog(TLibraryFolderDialog dialog) { FLibraryFolderDialog = std::move(dialog); }

    TPromptAnswer Ask(TPromptKind kind, const QString& text, TPromptButtons buttons) override;
    std::optional<QString> ChooseFile(const TFileRequest& request) override;
    std::optional<QString> ChooseLibraryFolder(const TLibraryFolderRequest& request) override;
    bool RunDialog(QDialog& dialog) override;

private:
    QPointer<QWidget> FParent;
    TLibraryFolderDialog FLibraryFolderDialog;
};

} // namespace pw::app
