#pragma once

#include "grid/FieldInfo.h"

class QWidget;

namespace pw::app {

// The edit-control operations of an open cell editor (a line editor or the popup multi-line editor).
// Each does nothing for a widget that is neither, and gives whether it acted.
bool EditorCopy(QWidget* editor);
bool EditorCut(QWidget* editor);
bool EditorPaste(QWidget* editor);
// Removes the selected text; with nothing selected nothing is removed.
bool EditorDeleteSelection(QWidget* editor);
bool EditorSelectAll(QWidget* editor);
// The caret to the start or the end of the text, nothing selected.
bool EditorCaretToStart(QWidget* editor);
bool EditorCaretToEnd(QWidget* editor);

// The editors whose text the clipboard commands act on: every kind that opens an editor.
inline bool HasTextEditor(TEditorKind kind) {
    return kind == TEditorKind::PopupMemo || kind == TEditorKind::Plain || kind == TEditorKind::FloatingPoint;
}

} // namespace pw::app
