#pragma once

#include <functional>
#include <string>

namespace pw {

// Deletes a file when it can; one that cannot be deleted stays, unreported.
void DeleteFileQuietly(const std::string& path);

// A free name beside `target` for a file being written: the target's name followed by ".partial" (and
// a number when that name is taken).
std::string ScratchFileBeside(const std::string& target);

// Writes the file `target` in one piece: `write` fills a scratch file beside it, which is renamed to
// `target` once `write` has returned. When writing or renaming fails, the scratch file is deleted and
// the error goes to the caller, naming `target` where it named the scratch file; nothing half-written
// is left under either name.
void WriteThroughScratchFile(const std::string& target, const std::function<void(const std::string&)>& write);

} // namespace pw
