/*
 * Implements the prompt interface with real Qt dialogs, all parented to the window set through
 * SetParentWindow. Message boxes are built from the requested kind and button flags, then mapped
 * back to an answer. File dialogs are configured from the request. The library folder choice is
 * delegated to a function installed from outside.
 */
#include "app/services/QtPrompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace pw::app {

namespace {

const QString kTitle = QStringLiteral("Peakwright");

// The plain Message kind gets no icon; the others map one to one.
QMessageBox::Icon IconOf(TPromptKind kind) {
    switch (kind) {
    case TPromptKind::Information:
        return QMessageBox::Information;
    case TPromptKind::Confirmation:
        return QMessageBox::Question;
    case TPromptKind::Warning:
        return QMessageBox::Warning;
    case TPromptKind::Error:
        return QMessageBox::Critical;
    case TPromptKind::Message:
        break;
    }
    return QMessageBox::NoIcon;
}

struct TButtonMap {
    TPromptButton Button;
    QMessageBox::StandardButton Standard;
    TPromptAnswer Answer;
};

// Serves both directions: flags to the buttons added, in this order, and the clicked standard
// button back to an answer.
constexpr TButtonMap kButtons[] = {
    {TPromptButton::Yes, QMessageBox::Yes, TPromptAnswer::Yes},
    {TPromptButton::No, QMessageBox::No, TPromptAnswer::No},
    {TPromptButton::Ok, QMessageBox::Ok, TPromptAnswer::Ok},
    {TPromptButton::Cancel, QMessageBox::Cancel, TPromptAnswer::Cancel},
    {TPromptButton::Close, QMessageBox::Close, TPromptAnswer::Close},
};

} // namespace

TPromptAnswer TQtPrompts::Ask(TPromptKind kind, const QString& text, TPromptButtons buttons) {
    QMessageBox box(IconOf(kind), kTitle, text, QMessageBox::NoButton, FParent);
    for (const TButtonMap& map : kButtons)
        if (buttons.testFlag(map.Button)) box.addButton(map.Standard);
    const int clicked = box.exec();
    // exec returns the clicked standard button's value; a result matching none of them gives None.
    for (const TButtonMap& map : kButtons)
        if (clicked == map.Standard) return map.Answer;
    return TPromptAnswer::None;
}

std::optional<QString> TQtPrompts::ChooseFile(const TFileRequest& request) {
    // An empty title falls back to the program's name.
    QFileDialog dialog(FParent, request.Title.isEmpty() ? kTitle : request.Title, request.Folder);
    const bool save = request.Mode == TFileRequest::TMode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Save accepts any typed name, while Open only accepts a file that already exists.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.Filters);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    // The overwrite question is asked only when the request sets ConfirmOverwrite.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> TQtPrompts::ChooseLibraryFolder(const TLibraryFolderRequest& request) {
    // With no library folder dialog installed, the choice behaves as a cancelled dialog.
    if (!FLibraryFolderDialog) return std::nullopt;
    return FLibraryFolderDialog(request);
}

bool TQtPrompts::RunDialog(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

} // namespace pw::app
