#pragma once

#include "bridge/MacroPrograms.h"

#include <string>

namespace pw::app {

class TEditorShell;

// Where a macro file goes: the Data Analysis executables' folder followed by the file name, as Data
// Analysis looks for it there. Without an installation (no such folder) the files go to the
// configuration folder instead, so that the steps around them still run.
std::string MacroFilePath(TEditorShell& shell, const std::string& fileName);

// Writes (replaces) a macro file; FileError naming it when it cannot be written.
void WriteMacro(TEditorShell& shell, const std::string& fileName, const TMacroLines& lines);

} // namespace pw::app
