#pragma once

#include "app/library/GridTypes.h"

#include <QPointer>

#include <QTableView>
#include <climits>

class QMenu;

namespace pw::app {

class TfrLibrary;
class TLibraryDelegate;
class TLibraryModel;

// The grid of a library frame: a table view with fixed row heights, one block of selected cells,
// columns that can be resized but not moved, editing only when the frame asks for it, and its mouse and
// key events handed to the frame. Speaks grid coordinates (row 0 = header) to the frame.
class TLibraryGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 22;

    TLibraryGrid(TfrLibrary& frame, TLibraryModel& model, TLibraryDelegate& delegate,
                 QWidget* parent = nullptr);

    // The cell under a point of the viewport; (-1, -1) outside the cells.
    TGridCoord CellAt(const QPoint& pos) const;
    // The same, with points beyond the last row or column taken to them (for drags).
    TGridCoord CellNear(const QPoint& pos) const;

    TGridRect SelectionRect() const;
    TGridCoord CurrentCell() const;
    void SelectBlock(const TGridRect& block, TGridCoord current);
    void SelectRows(int top, int bottom);
    void SelectColumns(int left, int right);

    QWidget* OpenEditorWidget() const { return FEditor; }
    // Stores the open editor's text through the model (unless the frame discards it) and closes it.
    void CommitAndCloseEditor();
    bool OpenEditorOn(int ACol, int ARow);

    void SetContextMenu(QMenu* menu);
    void SetLinkCursor(bool on);
    void RepaintCells();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void HeaderPressed(int column);
    void HeaderDoubleClicked(int column);

    TfrLibrary& FFrame;
    TLibraryModel& FModel;
    QPointer<QWidget> FEditor;
    QPointer<QMenu> FMenu;
};

} // namespace pw::app
