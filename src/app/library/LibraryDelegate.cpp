/*
 * Paints each library grid cell and makes its editor using only the model's custom roles. The
 * field role chooses between the Include mark and text. The editable, CAS-valid and link-look
 * roles feed GridCellLook, which decides the brush and the link font. createEditor picks a memo, a
 * numeric line editor or a plain line editor from the editor-kind role and announces it through
 * EditorCreated. setEditorData loads the editor once, setModelData writes its text back through
 * the edit role, and updateEditorGeometry places it over the cell.
 */
#include "app/library/LibraryDelegate.h"

#include "app/library/LibraryRoles.h"
#include "app/library/MemoEditor.h"
#include "grid/CellColor.h"
#include "grid/FieldInfo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace pw::app {

namespace {

constexpr QColor kMarkOutline(85, 85, 85);
constexpr QColor kMarkFill(136, 136, 136);
constexpr int kTextMargin = 3;
// An editor's text is loaded from its cell once: later repaints of the row must not undo the typing.
constexpr const char* kLoadedProperty = "pwEditorLoaded";

// Converts between the colour rule's plain byte triples and Qt colours in both directions.
QColor ToQt(TRgb rgb) {
    return QColor(rgb.R, rgb.G, rgb.B);
}

TRgb ToRgb(const QColor& color) {
    return TRgb{static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                static_cast<uint8_t>(color.blue())};
}

// HasCompound is always true for cells painted here. The active palette's Button and Base colours
// are passed to the rule as the system colours.
TCellLook LookOf(const QStyleOptionViewItem& option, const QModelIndex& index, TDataField field) {
    TCellState cell;
    cell.Field = field;
    cell.HasCompound = true;
    cell.Selected = option.state.testFlag(QStyle::State_Selected);
    cell.Editable = index.data(EditableRole).toBool();
    cell.CasValid = index.data(CasValidRole).toBool();
    // The link look role already holds Control and the editor state.
    cell.ControlDown = index.data(LinkLookRole).toBool();
    TSystemColors colors;
    colors.ButtonFace = ToRgb(option.palette.color(QPalette::Active, QPalette::Button));
    colors.Window = ToRgb(option.palette.color(QPalette::Active, QPalette::Base));
    return GridCellLook(cell, colors);
}

bool IsCurrentCell(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // Without a view widget in the option, no cell counts as current, so no text is drawn bold.
    return view && view->currentIndex() == index;
}

// Texts of several lines show on the one line of their cell with a visible break.
QString OneLine(QString text) {
    // For example "a\nb" is shown as "a ¶ b"; the stored text keeps its line breaks.
    if (text.contains(QLatin1Char('\n'))) text.replace(QLatin1Char('\n'), QStringLiteral(" \u00B6 "));
    return text;
}

} // namespace

TLibraryDelegate::TLibraryDelegate(QChar decimalSeparator, QObject* parent)
    : QStyledItemDelegate(parent), FSeparator(decimalSeparator) {}

void TLibraryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const auto field = static_cast<TDataField>(index.data(FieldRole).toInt());
    const TCellLook look = LookOf(option, index, field);
    const QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, ToQt(look.Brush));
    const QColor textColor = look.LinkFont ? ToQt(kLinkBlue) : option.palette.color(QPalette::Text);

    if (field == dfInclude) {
        painter->setPen(textColor);
        PaintIncludeMark(painter, rect, index.data(IncludedRole).toBool());
    } else {
        QFont font = option.font;
        // The current cell's text is bold and the link look is underlined; both change only this
        // painting.
        if (IsCurrentCell(option, index)) font.setBold(true);
        if (look.LinkFont) font.setUnderline(true);
        painter->setFont(font);
        painter->setPen(textColor);
        const auto align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        const QRect textRect = rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
        // Clipped to the cell so long text cannot spill into neighbours. Clipping is turned off
        // before the focus frame, which reaches one pixel outside the cell.
        painter->setClipRect(rect);
        painter->drawText(textRect, int(align | Qt::TextSingleLine),
                          OneLine(index.data(Qt::DisplayRole).toString()));
        painter->setClipping(false);
    }

    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QPen pen(option.palette.color(QPalette::Text), 1, Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // Shifted one pixel up and left, so the dotted frame lies over the cell's top and left
        // border lines.
        painter->drawRect(rect.adjusted(-1, -1, -1, -1));
    }
    painter->restore();
}

void TLibraryDelegate::PaintIncludeMark(QPainter* painter, const QRect& rect, bool included) const {
    // Centre and square as on a grid whose right and bottom edges lie outside the cell.
    const int cx = (rect.left() + rect.left() + rect.width()) / 2;
    const int cy = (rect.top() + rect.top() + rect.height()) / 2;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(kMarkOutline, 1));
    // Shrunk by one at the right and bottom, because a one-pixel outline is drawn one pixel past a
    // rect's right and bottom edges; the outline then spans 12 pixels.
    painter->drawRect(QRect(cx - 6, cy - 6, 12, 12).adjusted(0, 0, -1, -1));
    if (!included) return;
    const QRect disc(cx - 4, cy - 4, 8, 8);
    // The disc is drawn twice, first with a 2-pixel black pen and the grey fill, then with a
    // 1-pixel pen that fills the same disc again, over the first fill, with the outline colour.
    QPen pen = painter->pen();
    pen.setColor(Qt::black);
    pen.setWidth(2);
    painter->setPen(pen);
    painter->setBrush(kMarkFill);
    painter->drawEllipse(disc);
    pen.setWidth(1);
    painter->setPen(pen);
    painter->setBrush(kMarkOutline);
    painter->drawEllipse(disc);
}

QWidget* TLibraryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    QWidget* editor = nullptr;
    switch (static_cast<TEditorKind>(index.data(EditorKindRole).toInt())) {
    case TEditorKind::None:
        // Returning no editor leaves the cell uneditable through the view.
        return nullptr;
    case TEditorKind::PopupMemo: {
        auto* memo = new TMemoEditor(parent);
        // Enter in the memo ends the edit as Enter in a line editor does.
        auto* self = const_cast<TLibraryDelegate*>(this);
        connect(memo, &TMemoEditor::Confirmed, self, [self, memo] {
            emit self->commitData(memo);
            // NoHint: the view does not move to another cell after the memo closes.
            emit self->closeEditor(memo, QAbstractItemDelegate::NoHint);
        });
        editor = memo;
        break;
    }
    case TEditorKind::FloatingPoint: {
        auto* line = new QLineEdit(parent);
        // Escaped so that a "." separator matches only a dot in the pattern.
        const QString separator = QRegularExpression::escape(QString(FSeparator));
        // Partial numbers too: the text is read when the editor closes, and what does not parse
        // stands for no value.
        line->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[+-]?\\d*(%1\\d*)?([eE][+-]?\\d*)?").arg(separator)), line));
        editor = line;
        break;
    }
    case TEditorKind::Plain:
        editor = new QLineEdit(parent);
        break;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setFrame(false);
        // The text stays where the cell shows it (numbers and CAS numbers on the right).
        const auto align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        // Only the horizontal part of the cell's alignment is kept; the text is always centred
        // vertically.
        line->setAlignment((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    }
    // The None kind returns earlier, so every emitted signal carries an editor.
    emit EditorCreated(editor);
    return editor;
}

void TLibraryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (editor->property(kLoadedProperty).toBool()) return;
    // The flag is stored on the editor widget itself, so each new editor loads its text once.
    editor->setProperty(kLoadedProperty, true);
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* memo = qobject_cast<TMemoEditor*>(editor)) {
        memo->setPlainText(text);
        memo->moveCursor(QTextCursor::End); // caret after the last character, nothing selected
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    }
}

QString TLibraryDelegate::EditorText(const QWidget* editor) {
    if (const auto* memo = qobject_cast<const TMemoEditor*>(editor)) return memo->toPlainText();
    if (const auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
    // Any other widget yields an empty text, which setModelData then writes.
    return {};
}

void TLibraryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    // Every editor kind hands the model a QString through the edit role; the model interprets it.
    model->setData(index, EditorText(editor), Qt::EditRole);
}

void TLibraryDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    if (qobject_cast<TMemoEditor*>(editor)) {
        // Opens at its own size and widens to the column, reaching below the cell.
        const auto* view = qobject_cast<const QTableView*>(option.widget);
        // Without a table view, the cell's own width is used as the column width. A column
        // narrower than kInitialSize leaves the memo at kInitialSize wide.
        const int column = view ? view->columnWidth(index.column()) : option.rect.width();
        const int width = std::max(TMemoEditor::kInitialSize, column);
        editor->setGeometry(option.rect.left(), option.rect.top(), width, TMemoEditor::kInitialSize);
        return;
    }
    // Line editors cover exactly the cell.
    editor->setGeometry(option.rect);
}

} // namespace pw::app
