/*
 * Builds a fixed-size dialog in which a folder tree picks the parent folder, a list shows the
 * folders inside it whose names match *.L, and a line field holds the library folder's name.
 * Moving in the tree updates FDirectory, refreshes the path label and relists the libraries. A
 * click in the list copies a name into the field, and a double-click also accepts. Choose sets the
 * message, folder and name, runs the dialog modally, and on OK returns Directory(), the folder
 * joined with the field's name forced to a .L extension.
 */
#include "app/dialogs/LibraryDialog.h"

#include "app/dialogs/FolderTree.h"
#include "app/services/QtText.h"
#include "platform/PathText.h"

#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace pw::app {

QString WithLibraryExtension(const QString& name) {
    // The name is converted to the platform path form for ChangeExtension and the result is
    // converted back.
    return PathToQt(ChangeExtension(PathFromQt(name), ".L"));
}

TfmLibraryDialog::TfmLibraryDialog(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fmLibraryDialog"));
    setWindowTitle(QStringLiteral("Peakwright"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(499, 358);

    MessageLabel = new QLabel(QStringLiteral("Choose PBM Library Folder"), this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setGeometry(16, 8, 475, 24);

    DirListBox = new TFolderTree(this);
    DirListBox->setObjectName(QStringLiteral("DirListBox"));
    DirListBox->setGeometry(9, 40, 193, 197);
    // The field is set before DirListBoxChange, so the label and the list show the folder the tree
    // just moved to.
    connect(DirListBox, &TFolderTree::CurrentFolderChanged, this, [this](const QString& folder) {
        FDirectory = folder;
        DirListBoxChange();
    });

    LibListbox = new QListWidget(this);
    LibListbox->setObjectName(QStringLiteral("LibListbox"));
    LibListbox->setGeometry(208, 40, 283, 197);
    LibListbox->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double-clicks are caught on the viewport, where the list's mouse events arrive, and handled
    // in eventFilter below.
    LibListbox->viewport()->installEventFilter(this);
    connect(LibListbox, &QListWidget::itemSelectionChanged, this, &TfmLibraryDialog::LibListboxClick);

    LibDirPath = new QLabel(this);
    LibDirPath->setObjectName(QStringLiteral("LibDirPath"));
    LibDirPath->setGeometry(9, 243, 482, 18);

    Label2 = new QLabel(QStringLiteral("Library Folder Name (.L)"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 272, 475, 16);

    LibraryFolderNameTextBox = new QLineEdit(this);
    LibraryFolderNameTextBox->setObjectName(QStringLiteral("LibraryFolderNameTextBox"));
    LibraryFolderNameTextBox->setGeometry(9, 291, 482, 22);

    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(336, 324, 75, 25);
    Button2->setDefault(true);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);

    Button1 = new QPushButton(QStringLiteral("Cancel"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(417, 324, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(LibraryFolderNameTextBox, Button2);
    setTabOrder(Button2, Button1);
    setTabOrder(Button1, DirListBox);
    setTabOrder(DirListBox, LibListbox);

    // Gives Directory() a folder before any Choose. SetDirectory ignores the home path if it is
    // not an existing folder.
    SetDirectory(QDir::homePath());
}

QString TfmLibraryDialog::Directory() const {
    // The name comes from the field, not from FLibraryFolderName. For example, folder /home/u/lib
    // with "Mass" typed gives /home/u/lib/Mass.L.
    return PathToQt(WithTrailingDelimiter(PathFromQt(FDirectory))) +
           WithLibraryExtension(LibraryFolderNameTextBox->text());
}

void TfmLibraryDialog::SetDirectory(const QString& Value) {
    const QFileInfo folder(Value);
    // An empty or non-folder value leaves folder, tree and list unchanged. This is how Choose
    // keeps the folder of the previous use.
    if (Value.isEmpty() || !folder.isDir()) return;
    // Stored absolute and cleaned, so a relative or ".." path is kept as the folder it names.
    FDirectory = QDir::cleanPath(folder.absoluteFilePath());
    DirListBox->SetCurrentFolder(FDirectory);
    DirListBoxChange();
}

void TfmLibraryDialog::SetLibraryFolderName(const QString& Value) {
    // The raw value is kept for LibraryFolderName(); only the field's copy gets the .L extension.
    FLibraryFolderName = Value;
    LibraryFolderNameTextBox->setText(WithLibraryExtension(Value));
}

std::optional<QString> TfmLibraryDialog::Choose(const TLibraryFolderRequest& request) {
    MessageLabel->setText(request.Message);
    SetDirectory(request.Directory);
    if (request.LibraryFolderName) SetLibraryFolderName(*request.LibraryFolderName);
    // exec blocks until OK, Cancel or close. showEvent runs FormShow while it runs.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return Directory();
}

void TfmLibraryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfmLibraryDialog::FormShow() {
    ListLibraryFolders();
    const QString wanted = WithLibraryExtension(LibraryFolderNameTextBox->text());
    for (int row = 0; row < LibListbox->count(); ++row) {
        // Compared case-insensitively, so a proposed "mass" (shown as mass.L) selects a listed
        // MASS.L.
        if (LibListbox->item(row)->text().compare(wanted, Qt::CaseInsensitive) != 0) continue;
        // Selecting the proposed name is not the user's click: the name field keeps its text.
        const QSignalBlocker quiet(LibListbox);
        LibListbox->setCurrentRow(row);
        break;
    }
    // Setting the current folder again after opening the home folder keeps the tree's selection on
    // FDirectory.
    DirListBox->OpenFolder(QDir::homePath());
    DirListBox->SetCurrentFolder(FDirectory);
    // Selected and focused, so typing replaces the proposed name at once.
    LibraryFolderNameTextBox->selectAll();
    LibraryFolderNameTextBox->setFocus();
}

void TfmLibraryDialog::LibListboxClick() {
    const QList<QListWidgetItem*> selected = LibListbox->selectedItems();
    // With single selection at most one item is selected. An empty selection, as after clear,
    // leaves the field as it was.
    if (!selected.isEmpty()) LibraryFolderNameTextBox->setText(selected.front()->text());
}

void TfmLibraryDialog::LibListboxDblClick() {
    // A double-click that leaves nothing selected neither fills the field nor accepts.
    if (LibListbox->selectedItems().isEmpty()) return;
    LibListboxClick();
    accept();
}

void TfmLibraryDialog::DirListBoxChange() {
    ShowDirectoryLabel();
    ListLibraryFolders();
}

bool TfmLibraryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LibListbox->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        LibListboxDblClick();
        // Returning true keeps the double-click from reaching the list view itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmLibraryDialog::ListLibraryFolders() {
    // Blocking signals keeps clearing and refilling from firing LibListboxClick, which would
    // overwrite the name field.
    const QSignalBlocker quiet(LibListbox);
    LibListbox->clear();
    // The order the file system gives; files named "*.L" are not libraries.
    QDirIterator entries(FDirectory, {QStringLiteral("*.L")}, QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        LibListbox->addItem(entries.fileName());
    }
}

void TfmLibraryDialog::ShowDirectoryLabel() {
    LibDirPath->setToolTip(FDirectory);
    // Elided in the middle to the label's width, so the start and end of a long path both show;
    // the tooltip holds the full path.
    LibDirPath->setText(
        LibDirPath->fontMetrics().elidedText(FDirectory, Qt::ElideMiddle, LibDirPath->width()));
}

} // namespace pw::app
