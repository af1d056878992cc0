#pragma once

#include <QStyledItemDelegate>

namespace pw::app {

// Paints and edits the cells of a library grid through the roles of the cells alone: the colour rule,
// the Include mark, the link look, the focus rectangle, and an editor of the cell's kind.
class TLibraryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `decimalSeparator` is the one the numeric editors accept.
    explicit TLibraryDelegate(QChar decimalSeparator, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The text an editor of this delegate holds.
    static QString EditorText(const QWidget* editor);

signals:
    // An editor was made for a cell; it lives until the view closes it.
    void EditorCreated(QWidget* editor) const;

private:
    void PaintIncludeMark(QPainter* painter, const QRect& rect, bool included) const;
    QChar FSeparator;
};

} // namespace pw::app
