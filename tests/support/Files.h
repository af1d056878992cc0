#pragma once

#include <string>
#include <sys/types.h>

namespace pw::test {

// The whole file as a string of bytes.
std::string ReadText(const std::string& path);

// Creates or replaces the file with exactly these bytes.
void WriteText(const std::string& path, const std::string& text);

// The permission bits of a file or folder (the link itself for a link); a failed test when it is missing.
mode_t FileMode(const std::string& path);

} // namespace pw::test
