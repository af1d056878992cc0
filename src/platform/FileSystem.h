#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pw {

using TByteImage = std::vector<uint8_t>;

// Last-write time of a file in nanoseconds since the epoch; 0 stands for "not set" / "no file".
using TFileStamp = int64_t;

// Joins a folder and a name with one separator.
std::string JoinPath(const std::string& folder, const std::string& name);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Whether anything of that name exists (a dangling link too).
bool PathExists(const std::string& path);

// Opens a regular file for reading and returns its descriptor (the caller closes it). FileError naming
// the file when it cannot be opened or is anything else: reading a pipe or a device may never end.
int OpenRegularFile(const std::string& path);

// The absolute path of an existing file or folder with every link resolved; FileError when it cannot be
// resolved (missing, a link to nothing, a loop).
std::string RealPath(const std::string& path);

// Whether two existing paths name the same file or folder, however they are spelt (device and inode);
// false when either is missing.
bool SameFile(const std::string& a, const std::string& b);

// Libraries come from Windows shares: finds `name` in `folder` ignoring letter case. Returns the path of
// the exact name when it exists, else of the first entry that matches without regard to case, else
// JoinPath(folder, name).
std::string FindFileNoCase(const std::string& folder, const std::string& name);

// Reads a whole file; FileError naming the file when it cannot be opened or read.
TByteImage ReadWholeFile(const std::string& path);

// Writes a whole file, replacing it; FileError naming the file on failure.
void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size);

// FileError naming the file when it does not exist.
TFileStamp LastWriteTime(const std::string& path);

} // namespace pw
