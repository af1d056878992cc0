/*
 * Shows a library in a table view and turns Qt's mouse, key, paint, selection and editor events
 * into TfrLibrary's grid-coordinate calls, where row 0 is the header and the model's GridRow and
 * ModelRow convert rows. Cell presses arrive through the view's overridden handlers; header
 * presses arrive through the header's signals and a filter on its viewport, each reported as row
 * 0. Editors open only through OpenEditorOn; the delegate reports each new editor, which is kept
 * in FEditor and filtered for command keys. A commit is dropped once when the frame's EscapeEditor
 * is set. Selection is read and written as one block through SelectionRect and SelectBlock.
 */
#include "app/library/LibraryGrid.h"

#include "app/library/FrameHost.h"
#include "app/library/LibraryDelegate.h"
#include "app/library/LibraryFrame.h"
#include "app/library/LibraryModel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace pw::app {

namespace {

// Rows a little taller than the text, as the header is.
int RowHeight(const QFont& font) {
    // Six pixels of padding above the font's line height.
    return QFontMetrics(font).height() + 6;
}

} // namespace

TLibraryGrid::TLibraryGrid(TfrLibrary& frame, TLibraryModel& model, TLibraryDelegate& delegate,
                           QWidget* parent)
    : QTableView(parent), FFrame(frame), FModel(model) {
    // The system's UI font stands in for the 8-point Tahoma the grid was designed with.
    setFont(QApplication::font());
    setModel(&model);
    setItemDelegate(&delegate);
    // FEditor is the editor the delegate created last; it is cleared in closeEditor.
    connect(&delegate, &TLibraryDelegate::EditorCreated, this, [this](QWidget* editor) {
        FEditor = editor;
        editor->installEventFilter(this);
    });

    // A single contiguous block, which is all that the frame's TGridRect selection can describe.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts only from code (OpenEditorOn), never from the view's own triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setWordWrap(false);
    setShowGrid(true);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Moves without a button pressed are reported too, so the link cursor follows the pointer.
    setMouseTracking(true);

    // Fixed row heights: any other mode measures every row of the library.
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(RowHeight(font()));
    rows->hide();

    QHeaderView* header = horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setFixedHeight(kHeaderHeight);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(8);
    // QHeaderView's sectionPressed reports only left presses, so right presses and context-menu
    // events are caught on the header viewport.
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionPressed, this, &TLibraryGrid::HeaderPressed);
    connect(header, &QHeaderView::sectionDoubleClicked, this, &TLibraryGrid::HeaderDoubleClicked);
    // This also fires for widths the frame sets itself; GridColumnSize filters those out through
    // FSettingColumns.
    connect(header, &QHeaderView::sectionResized, this, [this] { FFrame.GridColumnSize(); });
}

TGridCoord TLibraryGrid::CellAt(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    // A point on no cell gives (-1, -1); viewport positions never map to grid row 0.
    if (!index.isValid()) return {};
    return {index.column(), TLibraryModel::GridRow(index)};
}

TGridCoord TLibraryGrid::CellNear(const QPoint& pos) const {
    const int rows = FModel.rowCount();
    const int cols = FModel.columnCount();
    if (rows == 0 || cols == 0) return {};
    int col = columnAt(pos.x());
    // Points left of or above the cells take the first visible column or row, and points right of
    // or below them take the last, so a drag past the edge keeps extending the selection.
    if (col < 0) col = pos.x() < 0 ? horizontalHeader()->logicalIndexAt(0) : cols - 1;
    int row = rowAt(pos.y());
    if (row < 0) row = pos.y() < 0 ? std::max(verticalHeader()->logicalIndexAt(0), 0) : rows - 1;
    // logicalIndexAt can return -1, hence the floor of 0 on the column.
    return {std::max(col, 0), TLibraryModel::GridRow(row)};
}

TGridRect TLibraryGrid::SelectionRect() const {
    const QItemSelection selection = selectionModel()->selection();
    const TGridCoord current = CurrentCell();
    // With nothing selected the current cell counts as a one-cell block, or as (-1, -1) when there
    // is no current cell.
    if (selection.isEmpty()) return {current.X, current.Y, current.X, current.Y};
    // The bounding box of every selected range, with its rows converted to grid rows.
    TGridRect rect{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const QItemSelectionRange& range : selection) {
        rect.Left = std::min(rect.Left, range.left());
        rect.Right = std::max(rect.Right, range.right());
        rect.Top = std::min(rect.Top, TLibraryModel::GridRow(range.top()));
        rect.Bottom = std::max(rect.Bottom, TLibraryModel::GridRow(range.bottom()));
    }
    return rect;
}

TGridCoord TLibraryGrid::CurrentCell() const {
    const QModelIndex index = currentIndex();
    if (!index.isValid()) return {};
    return {index.column(), TLibraryModel::GridRow(index)};
}

void TLibraryGrid::SelectBlock(const TGridRect& block, TGridCoord current) {
    const int rows = FModel.rowCount();
    const int cols = FModel.columnCount();
    if (rows == 0 || cols == 0) return;
    // Corners are ordered, and rows are converted to model rows and clamped. The header's row 0,
    // or a row past the end, lands on the first or last model row.
    const TGridRect r = block.Ordered();
    const auto clampRow = [&](int gridRow) {
        return std::clamp(TLibraryModel::ModelRow(gridRow), 0, rows - 1);
    };
    const auto clampCol = [&](int col) { return std::clamp(col, 0, cols - 1); };
    const QModelIndex topLeft = FModel.index(clampRow(r.Top), clampCol(r.Left));
    const QModelIndex bottomRight = FModel.index(clampRow(r.Bottom), clampCol(r.Right));
    const QModelIndex now = FModel.index(clampRow(current.Y), clampCol(current.X));
    // NoUpdate moves the current cell without touching the selection; ClearAndSelect then replaces
    // the whole selection with the block.
    selectionModel()->setCurrentIndex(now, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

void TLibraryGrid::SelectRows(int top, int bottom) {
    const TGridCoord current = CurrentCell();
    // The current cell moves to the block's bottom row in its own column, or in column 0 when
    // there is none.
    SelectBlock({0, top, FModel.columnCount() - 1, bottom}, {std::max(current.X, 0), bottom});
}

void TLibraryGrid::SelectColumns(int left, int right) {
    const TGridCoord current = CurrentCell();
    // The current cell moves to the block's right column, at its own row, or at row 1 when it is
    // on the header or absent.
    SelectBlock({left, 1, right, FModel.rowCount()}, {right, std::max(current.Y, 1)});
}

void TLibraryGrid::CommitAndCloseEditor() {
    QWidget* editor = FEditor;
    if (!editor) return;
    // This goes through the commitData override, so EscapeEditor still discards the text.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TLibraryGrid::OpenEditorOn(int ACol, int ARow) {
    const QModelIndex index = FModel.CellIndex(ACol, ARow);
    if (!index.isValid()) return false;
    // AllEditTriggers lets edit() open the editor even though the view's own triggers are off.
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void TLibraryGrid::SetContextMenu(QMenu* menu) {
    FMenu = menu;
}

void TLibraryGrid::SetLinkCursor(bool on) {
    if (on)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void TLibraryGrid::RepaintCells() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TLibraryGrid::mousePressEvent(QMouseEvent* event) {
    const TGridCoord cell = CellAt(event->position().toPoint());
    // Pressing another cell, or outside the cells, stores an open editor before the view moves the
    // current cell; pressing the cell being edited keeps the editor open.
    if (cell != CurrentCell()) FFrame.SaveEditor();
    if (cell.X < 0 || cell.Y < 0) {
        event->accept();
        return;
    }
    // Taken before the view handles the press, so GridMouseDown can tell whether the Include cell
    // was already selected.
    const TGridRect before = SelectionRect();
    // The left button selects as the view does (a cell, a Shift-extended block, a drag); the right one
    // keeps a selection it presses into, for the context menu.
    if (event->button() == Qt::LeftButton) QTableView::mousePressEvent(event);
    FFrame.GridMouseDown(event->button(), cell, before);
    event->accept();
}

void TLibraryGrid::mouseMoveEvent(QMouseEvent* event) {
    // The base view updates its drag selection first; the frame then widens it to whole rows or
    // columns.
    QTableView::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    FFrame.GridMouseMove(event->buttons(), CellAt(pos), CellNear(pos));
}

void TLibraryGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Header double clicks come through HeaderDoubleClicked, because CellAt never gives row 0.
    if (event->button() != Qt::LeftButton) return;
    FFrame.GridDblClick(CellAt(event->position().toPoint()));
    event->accept();
}

void TLibraryGrid::keyPressEvent(QKeyEvent* event) {
    FFrame.GridKeyDown();
    QTableView::keyPressEvent(event);
}

void TLibraryGrid::keyReleaseEvent(QKeyEvent* event) {
    FFrame.GridKeyUp();
    QTableView::keyReleaseEvent(event);
}

void TLibraryGrid::paintEvent(QPaintEvent* event) {
    // Sets the link look before the cells are drawn, so the paint matches the current Control
    // state.
    FFrame.BeforeGridPaint();
    QTableView::paintEvent(event);
}

void TLibraryGrid::contextMenuEvent(QContextMenuEvent* event) {
    // Without a menu the event is still accepted.
    if (FMenu) FMenu->popup(event->globalPos());
    event->accept();
}

bool TLibraryGrid::eventFilter(QObject* watched, QEvent* event) {
    // An editor would take the editing keys for itself (Delete, Control with an arrow key ...); the
    // window's commands get them, each with its own behaviour for an open editor.
    if (watched == FEditor && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (FFrame.Host().IsEditingCommandKey(QKeySequence(key->keyCombination()))) {
            // An ignored ShortcutOverride leaves the key to the window's shortcut, so the command
            // runs instead of the editor.
            event->ignore();
            return true;
        }
    }
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int column = horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
            if (mouse->button() == Qt::RightButton && column >= 0) {
                FFrame.SaveEditor();
                // The press is reported and then passed on, so the header still handles it.
                FFrame.GridMouseDown(Qt::RightButton, {column, 0}, SelectionRect());
            }
        } else if (event->type() == QEvent::ContextMenu) {
            // A context menu over the header shows the grid's menu and is consumed here.
            contextMenuEvent(static_cast<QContextMenuEvent*>(event));
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void TLibraryGrid::HeaderPressed(int column) {
    FFrame.SaveEditor();
    FFrame.GridMouseDown(Qt::LeftButton, {column, 0}, SelectionRect());
}

void TLibraryGrid::HeaderDoubleClicked(int column) {
    FFrame.GridDblClick({column, 0});
}

void TLibraryGrid::commitData(QWidget* editor) {
    if (FFrame.EscapeEditor) {
        // The escape is one-shot: the flag is cleared here, so the next commit stores its text
        // again.
        FFrame.EscapeEditor = false;
        return;
    }
    QTableView::commitData(editor);
}

void TLibraryGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // FEditor is cleared first, so no later commit or filter uses an editor that is closing.
    if (editor == FEditor) FEditor = nullptr;
    QTableView::closeEditor(editor, hint);
    FFrame.Repaint();
}

void TLibraryGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    // A selection change and a current-cell change each notify the frame, so one click may call it
    // twice.
    FFrame.GridSelectionChanged();
}

void TLibraryGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    FFrame.GridSelectionChanged();
}

} // namespace pw::app
