#pragma once

#include "app/services/Prompts.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pw::app {

class TFolderTree;

// The dialog in which the user picks a library folder (a folder named "*.L"): to open a library, to
// name the folder a library is saved to, or the folder an import writes. It only builds a path; the
// caller judges it. One instance serves the whole program.
//
// There are no drive letters here, so there is no drive selector: the folder tree starts at "/" and
// shows the home folder and the current folder opened, which keeps every folder within reach.
class TfmLibraryDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfmLibraryDialog(QWidget* parent = nullptr);

    // Read: the current folder, a delimiter, and the name field's text with its extension made ".L".
    // Write: moves to the folder when it exists; anything else changes nothing.
    QString Directory() const;
    void SetDirectory(const QString& Value);
    // Read: the name the caller gave last, not what the user typed. Write: also shows the name, its
    // extension made ".L", in the name field.
    QString LibraryFolderName() const { return FLibraryFolderName; }
    void SetLibraryFolderName(const QString& Value);

    // One use: message line, start folder (empty: stay where the last use ended) and proposed name
    // (none: keep the field); the chosen folder when confirmed with OK.
    std::optional<QString> Choose(const TLibraryFolderRequest& request);

    // The dialog's current folder.
    QString CurrentFolder() const { return FDirectory; }

    // Event handlers, public so that tests can drive them as the events would.
    void FormShow();
    void LibListboxClick();
    void LibListboxDblClick();
    void DirListBoxChange();

    TFolderTree* DirListBox = nullptr;
    QListWidget* LibListbox = nullptr;
    QLineEdit* LibraryFolderNameTextBox = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* MessageLabel = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LibDirPath = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListLibraryFolders();
    void ShowDirectoryLabel();

    QString FDirectory;
    QString FLibraryFolderName;
};

// The name with its extension (from the last "." after the last delimiter) replaced by ".L", or ".L"
// appended when it has none.
QString WithLibraryExtension(const QString& name);

} // namespace pw::app
