#pragma once

#include "bridge/MacroPrograms.h"

#include <string>

namespace pw {

// The macro files in the Data Analysis executable folder.
inline constexpr const char* kMacroFile = "LIB_EDIT.MAC";
inline constexpr const char* kMacro2File = "LIB_EDIT2.MAC";

// The bytes of a macro file: every line, the last included, ended by CR LF; no byte-order mark.
std::string MacroFileText(const TMacroLines& lines);

// Writes (replaces) the macro file; FileError naming the file when it cannot be written.
void WriteMacroFile(const std::string& path, const TMacroLines& lines);

} // namespace pw
