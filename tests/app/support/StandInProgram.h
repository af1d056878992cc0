#pragma once

#include <string>

namespace pw::app::test {

// An executable shell script standing in for an outside program: each run appends its working folder
// and its arguments (one line each, the folder first, then "--") to `log`, runs `extra` (shell
// commands, "$@" are its arguments) and ends with `exitCode`.
void WriteStandInProgram(const std::string& path, const std::string& log, int exitCode = 0,
                         const std::string& extra = "");

} // namespace pw::app::test
