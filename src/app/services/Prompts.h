#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;

namespace pw::app {

// How a message box presents itself; the texts and buttons come from the caller.
enum class TPromptKind { Message, Information, Confirmation, Warning, Error };

enum class TPromptButton { Ok = 1, Cancel = 2, Yes = 4, No = 8, Close = 16 };
Q_DECLARE_FLAGS(TPromptButtons, TPromptButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPromptButtons)

// The button that closed a box; None when it was closed without a choice.
enum class TPromptAnswer { None, Ok, Cancel, Yes, No, Close };

// One file dialog: its mode, title, start folder, proposed name and filters ("JCAMP files (*.txt)",
// "All files (*.*)"); the default suffix is added to a typed name without extension.
struct TFileRequest {
    enum class TMode { Open, Save };
    TMode Mode = TMode::Open;
    QString Title;
    QString Folder;
    QString FileName;
    QStringList Filters;
    QString DefaultSuffix;
    bool ConfirmOverwrite = false;
};

// One use of the library folder dialog: the message line, the start folder (empty: the dialog stays
// where its previous use ended) and the proposed folder name (none: the dialog keeps the name of its
// previous use).
struct TLibraryFolderRequest {
    QString Message;
    QString Directory;
    std::optional<QString> LibraryFolderName;
};

// Every message box, question, file dialog, library folder dialog and modal dialog of the editor goes
// through here, so that tests script the answers instead of clicking modal windows.
class TPrompts {
public:
    virtual ~TPrompts() = default;

    virtual TPromptAnswer Ask(TPromptKind kind, const QString& text, TPromptButtons buttons) = 0;
    // The chosen file; nothing when the dialog was cancelled.
    virtual std::optional<QString> ChooseFile(const TFileRequest& request) = 0;
    // The chosen library folder (the dialog's Directory); nothing when it was cancelled.
    virtual std::optional<QString> ChooseLibraryFolder(const TLibraryFolderRequest& request) = 0;
    // Shows a dialog of the editor modally; true when it was accepted.
    virtual bool RunDialog(QDialog& dialog) = 0;

    void Message(const QString& text) { Ask(TPromptKind::Message, text, TPromptButton::Ok); }
    void Information(const QString& text) { Ask(TPromptKind::Information, text, TPromptButton::Ok); }
    // The program's error box: the failure's text and an OK button.
    void ErrorBox(const QString& text) { Ask(TPromptKind::Error, text, TPromptButton::Ok); }
    bool ConfirmYesNo(const QString& text) {
        return Ask(TPromptKind::Confirmation, text, TPromptButton::Yes | TPromptButton::No) ==
               TPromptAnswer::Yes;
    }
};

} // namespace pw::app
