/*
 * Shows the file system's folders in a one-column tree and opens requested folders as the model
 * loads them. OpenFolder records a folder in FToOpen and expands whatever part of its chain is
 * already loaded. FolderLoaded, fired as the model finishes reading a folder, expands again and
 * drops a request once that folder itself has loaded. KeepCurrentInView defers centring the
 * current item to the event loop, and mouse, wheel, key and scroll-bar actions clear
 * FFollowCurrent so that the user's own scrolling is not undone.
 */
#include "app/dialogs/FolderTree.h"

#include <QDir>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTimer>

namespace pw::app {

namespace {

const QString kRoot = QStringLiteral("/");

// The folder's path and those of the folders above it, "/" first.
QStringList FolderAndAncestors(const QString& folder) {
    QStringList chain;
    QString path = QDir::cleanPath(folder);
    while (!path.isEmpty()) {
        chain.prepend(path);
        if (path == kRoot) break;
        const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
        // Example: "/usr/lib" cuts to "/usr", then to "/" where the loop stops, giving "/",
        // "/usr", "/usr/lib"; a cut at index 0 means the parent is the root.
        path = cut <= 0 ? kRoot : path.left(cut);
    }
    return chain;
}

} // namespace

TFolderTree::TFolderTree(QWidget* parent) : QTreeView(parent) {
    FModel = new QFileSystemModel(this);
    FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    FModel->setRootPath(kRoot);
    setModel(FModel);
    // Only column 0, the folder name, stays visible.
    for (int column = 1; column < FModel->columnCount(); ++column)
        hideColumn(column);
    setHeaderHidden(true);
    connect(FModel, &QFileSystemModel::directoryLoaded, this, &TFolderTree::FolderLoaded);
    connect(FModel, &QAbstractItemModel::rowsInserted, this, &TFolderTree::KeepCurrentInView);
    connect(FModel, &QAbstractItemModel::layoutChanged, this, &TFolderTree::KeepCurrentInView);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { FFollowCurrent = false; });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // FMoving marks a change made by SetCurrentFolder, which must not emit the signal.
        if (!FMoving && current.isValid()) emit CurrentFolderChanged(FModel->filePath(current));
    });
}

void TFolderTree::OpenFolder(const QString& folder) {
    if (folder.isEmpty()) return;
    // A folder already waiting is not queued a second time.
    if (!FToOpen.contains(folder)) FToOpen << folder;
    Expand(folder);
}

void TFolderTree::SetCurrentFolder(const QString& folder) {
    OpenFolder(folder);
    FMoving = true;
    setCurrentIndex(FModel->index(folder));
    FMoving = false;
    FFollowCurrent = true;
    KeepCurrentInView();
}

QString TFolderTree::CurrentFolder() const {
    return FModel->filePath(currentIndex());
}

void TFolderTree::FolderLoaded(const QString& loaded) {
    // A copy is walked because removeAll changes FToOpen inside the loop.
    const QStringList pending = FToOpen;
    for (const QString& folder : pending) {
        if (!FolderAndAncestors(folder).contains(loaded)) continue;
        Expand(folder);
        // While only an ancestor has loaded, the folder stays queued; its own load is what
        // finishes the request.
        if (folder == loaded) FToOpen.removeAll(folder);
    }
}

void TFolderTree::Expand(const QString& folder) {
    for (const QString& path : FolderAndAncestors(folder))
        expand(FModel->index(path));
}

void TFolderTree::KeepCurrentInView() {
    if (!FFollowCurrent || FScrollQueued) return;
    // Rows that arrive are sorted a moment later, which moves them again: scroll after that.
    FScrollQueued = true;
    // FScrollQueued folds many row arrivals into a single deferred scroll.
    QTimer::singleShot(0, this, [this] {
        FScrollQueued = false;
        if (FFollowCurrent) scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
    });
}

void TFolderTree::mousePressEvent(QMouseEvent* event) {
    FFollowCurrent = false;
    QTreeView::mousePressEvent(event);
}

void TFolderTree::wheelEvent(QWheelEvent* event) {
    FFollowCurrent = false;
    QTreeView::wheelEvent(event);
}

void TFolderTree::keyPressEvent(QKeyEvent* event) {
    FFollowCurrent = false;
    QTreeView::keyPressEvent(event);
}

} // namespace pw::app
