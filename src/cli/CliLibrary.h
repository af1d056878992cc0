#pragma once

#include "model/Lib.h"

#include <memory>
#include <string>

namespace pw::cli {

// Opens a library folder as the editor does ("not a library folder: PATH" for a path that is missing or
// holds no ROOT file) (lock identity of the current user, no progress display).
// Reports of the load (spectra that cannot be read) are collected and printed once to stderr: the first
// few and a count. Errors propagate; the command's caller prints them and exits with status 1.
std::unique_ptr<TLib> OpenCliLibrary(const std::string& path, bool headerOnly);

// The host a command gives a library it creates or saves: current user, reports straight to stderr.
TLibHost CliLibHost();

} // namespace pw::cli
