/*
 * Writes files under a temporary name and moves them into place with rename, deleting the scratch
 * file when anything fails. ScratchFileBeside picks a free name, WriteThroughScratchFile runs the
 * caller's writer on it, and DeleteFileQuietly cleans up without letting an error escape.
 */
#include "platform/ScratchFile.h"

#include "platform/Error.h"
#include "platform/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

bool NameTaken(const std::string& path) {
    struct stat st {};
    // lstat, so even a dangling link makes the name taken.
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

void DeleteFileQuietly(const std::string& path) {
    try {
        CallFileOpHook("delete", path);
    } catch (...) {
        // A hook that throws stands for a failed delete: the file is left where it is.
        return;
    }
    ::unlink(path.c_str());
}

std::string ScratchFileBeside(const std::string& target) {
    std::string scratch = target + ".partial";
    for (int n = 2; NameTaken(scratch); ++n)
        scratch = target + "." + std::to_string(n) + ".partial";
    return scratch;
}

void WriteThroughScratchFile(const std::string& target,
                             const std::function<void(const std::string&)>& write) {
    const std::string scratch = ScratchFileBeside(target);
    try {
        write(scratch);
        CallFileOpHook("rename", scratch);
        if (std::rename(scratch.c_str(), target.c_str()) != 0)
            throw FileError(target, std::string("cannot write file: ") + std::strerror(errno));
    } catch (const FileError& error) {
        DeleteFileQuietly(scratch);
        // Errors that already name another path, such as the failed rename naming target, pass on
        // unchanged.
        if (error.Path() != scratch) throw;
        const std::string message = error.what();
        // The message text after the scratch path and two more characters is kept and reissued
        // under target; std::min keeps the cut within a shorter message.
        throw FileError(target, message.substr(std::min(message.size(), scratch.size() + 2)));
    } catch (...) {
        DeleteFileQuietly(scratch);
        throw;
    }
}

} // namespace pw
