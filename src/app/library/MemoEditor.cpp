#include "app/library/MemoEditor.h"

#include <QKeyEvent>

namespace pw::app {

namespace {

bool IsEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Keys that move the caret stay in the editor, unless an editing command of the window takes them
// first (the grid decides that before the editor sees the key).
bool KeepsKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// Keys left to the window's commands where it has them: Enter and Tab there end the edit and move on,
// as they do from a line editor.
bool LeftToTheWindow(const QKeyEvent& key) {
    return IsEnter(key) || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

} // namespace

TMemoEditor::TMemoEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    resize(kInitialSize, kInitialSize);
}

bool TMemoEditor::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (LeftToTheWindow(key)) {
            event->ignore();
            return true;
        }
        if (KeepsKey(key)) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void TMemoEditor::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(*event)) {
        event->accept();
        emit Confirmed();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace pw::app
