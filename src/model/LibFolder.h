#pragma once

#include <string>

namespace pw {

// Whether `name` is one a library folder holds: its six files, its lock file, or a scratch file of the
// lock (letter case ignored).
bool IsLibraryFileName(const std::string& name);

// Whether the core may lock, save over or clear the existing folder `path`: a ".L" name and a ROOT or
// HEADER.IND file in it, or nothing in it but library files (however it is named). Any other folder may
// hold somebody's files.
bool MayWriteAsLibrary(const std::string& path);

// The temporary folder of a save to `path`, and where a save parks the old folder while it swaps on a
// file system without an atomic exchange.
std::string SaveTempFolderOf(const std::string& path);
std::string SaveBackupFolderOf(const std::string& path);

// Writes the lock file of `folder` for `name` and marks the folder's files read-only, with no check of
// what the folder is. `exclusive`: only when no lock file is there (false when one appeared meanwhile);
// otherwise a lock file there is replaced. The files' marks are restored when it fails or loses.
// Throws FileError for a file-system error.
bool WriteLibraryLock(const std::string& folder, const std::string& name, bool exclusive);

// Makes the folder's files writable again and deletes its lock file, with no check of what the folder is;
// false when that fails (the marks are then put back).
bool ClearLibraryLock(const std::string& folder);

} // namespace pw
