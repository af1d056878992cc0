#include "app/library/MemoEditor.h"

#include <QKeyEvent>

namespace pw::app {

namespace {

bool IsEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Keys the editor needs even where the window has a command on them.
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
        return IsEnter(key);
    }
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
    if (event->type() == QEvent::ShortcutOverride && KeepsKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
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
