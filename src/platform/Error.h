#pragma once

#include <stdexcept>
#include <string>

namespace pw {

// Every failure the core reports to its host. The message is the text shown to the user as it is.
class PwError : public std::runtime_error {
public:
    explicit PwError(const std::string& message) : std::runtime_error(message) {}
};

// A file that cannot be opened, read or written, or whose content is not what its format allows.
class FileError : public PwError {
public:
    FileError(const std::string& path, const std::string& problem)
        : PwError(path + ": " + problem), FPath(path) {}
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

} // namespace pw
