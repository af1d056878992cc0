/*
 * Applies clipboard, selection and caret operations to an open cell editor, whether it is a
 * single-line QLineEdit or a multi-line QPlainTextEdit. Each public function returns false for any
 * other widget or for null, since qobject_cast then yields null, so the caller can fall back to
 * its own handling of the command.
 */
#include "app/commands/CellEditorText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace pw::app {

namespace {

// Runs the operation of the editor's kind; false when the widget is not a text editor.
template <class LineOp, class MemoOp> bool OnEditor(QWidget* editor, LineOp onLine, MemoOp onMemo) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        onLine(*line);
        return true;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        onMemo(*memo);
        return true;
    }
    return false;
}

// textCursor returns a copy, so the moved cursor must be set back for the caret to move.
void MoveMemoCaret(QPlainTextEdit& memo, QTextCursor::MoveOperation where) {
    QTextCursor cursor = memo.textCursor();
    cursor.movePosition(where);
    memo.setTextCursor(cursor);
}

} // namespace

bool EditorCopy(QWidget* editor) {
    return OnEditor(
        editor, [](QLineEdit& line) { line.copy(); }, [](QPlainTextEdit& memo) { memo.copy(); });
}

bool EditorCut(QWidget* editor) {
    return OnEditor(
        editor, [](QLineEdit& line) { line.cut(); }, [](QPlainTextEdit& memo) { memo.cut(); });
}

bool EditorPaste(QWidget* editor) {
    return OnEditor(
        editor, [](QLineEdit& line) { line.paste(); }, [](QPlainTextEdit& memo) { memo.paste(); });
}

bool EditorDeleteSelection(QWidget* editor) {
    return OnEditor(
        editor,
        [](QLineEdit& line) {
            // del() would take the character after the caret when nothing is selected.
            if (line.hasSelectedText()) line.del();
        },
        [](QPlainTextEdit& memo) {
            // Same copy-and-set-back step. With no selection, removeSelectedText changes nothing,
            // matching the line editor's branch.
            QTextCursor cursor = memo.textCursor();
            cursor.removeSelectedText();
            memo.setTextCursor(cursor);
        });
}

bool EditorSelectAll(QWidget* editor) {
    return OnEditor(
        editor, [](QLineEdit& line) { line.selectAll(); }, [](QPlainTextEdit& memo) { memo.selectAll(); });
}

bool EditorCaretToStart(QWidget* editor) {
    return OnEditor(
        editor, [](QLineEdit& line) { line.home(false); },
        [](QPlainTextEdit& memo) { MoveMemoCaret(memo, QTextCursor::Start); });
}

bool EditorCaretToEnd(QWidget* editor) {
    return OnEditor(
        editor, [](QLineEdit& line) { line.end(false); },
        [](QPlainTextEdit& memo) { MoveMemoCaret(memo, QTextCursor::End); });
}

} // namespace pw::app
