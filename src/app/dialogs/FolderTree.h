#pragma once

#include <QString>
#include <QStringList>
#include <QTreeView>

class QFileSystemModel;

namespace pw::app {

// The folders of the whole file system as a tree rooted at "/". The model reads folders in the
// background, so folders asked to be open are opened as they arrive, and the current folder is kept
// in view while rows come in, until the user moves the tree himself.
class TFolderTree : public QTreeView {
    Q_OBJECT
public:
    explicit TFolderTree(QWidget* parent = nullptr);

    // Opens the folder and every folder above it.
    void OpenFolder(const QString& folder);
    // Opens the folder and makes it the current item; no CurrentFolderChanged follows.
    void SetCurrentFolder(const QString& folder);
    QString CurrentFolder() const;

signals:
    // The user made another folder current.
    void CurrentFolderChanged(const QString& folder);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FolderLoaded(const QString& loaded);
    void Expand(const QString& folder);
    void KeepCurrentInView();

    QFileSystemModel* FModel = nullptr;
    QStringList FToOpen;
    bool FFollowCurrent = false;
    bool FScrollQueued = false;
    bool FMoving = false;
};

} // namespace pw::app
