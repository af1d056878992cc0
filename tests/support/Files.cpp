/*
 * Wraps the whole-file read and write functions for strings, and reads permission bits, failing
 * the current test when the path is missing.
 */
#include "support/Files.h"

#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pw::test {

std::string ReadText(const std::string& path) {
    const TByteImage image = ReadWholeFile(path);
    return std::string(image.begin(), image.end());
}

void WriteText(const std::string& path, const std::string& text) {
    WriteWholeFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

mode_t FileMode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
    return st.st_mode & 07777;
}

} // namespace pw::test
