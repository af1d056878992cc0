#pragma once

#include <Qt>

namespace pw::app {

// What a library grid cell tells its delegate besides the display text, edit text and alignment.
enum TLibraryRole {
    FieldRole = Qt::UserRole + 1, // the cell's TDataField, as int
    EditableRole,                 // bool: the cell may be changed (GridCanEdit)
    EditorKindRole,               // TEditorKind, as int
    CasValidRole,                 // bool: false only for a CAS cell whose text fails the check
    IncludedRole,                 // bool: the row's compound is included (Include cells only)
    LinkLookRole,                 // bool: painted as a link, since a Control-click on it starts a look-up
};

} // namespace pw::app
