/*
 * Cuts library paths into folder, name and extension by finding the last delimiter and the last
 * dot after it. NameStart and ExtensionStart find those positions, and the public functions build
 * their results from them. IsLibraryFolder also looks at the disk through FindFileNoCase.
 */
#include "platform/PathText.h"

#include "platform/FileSystem.h"

#include <cctype>

namespace pw {

namespace {

size_t NameStart(std::string_view path) {
    const size_t delimiter = path.rfind(kPathDelimiter);
    // Index of the first character after the last delimiter, or 0 when there is none: "a/b.L"
    // gives 2.
    return delimiter == std::string_view::npos ? 0 : delimiter + 1;
}

// Position of the extension's "." in the path, or npos.
size_t ExtensionStart(std::string_view path) {
    const size_t dot = path.rfind('.');
    // A dot in a folder name is no extension: "x.L/Lib" has none.
    if (dot == std::string_view::npos || dot < NameStart(path)) return std::string_view::npos;
    return dot;
}

} // namespace

bool HasFolderPart(std::string_view path) {
    return path.find(kPathDelimiter) != std::string_view::npos;
}

std::string FolderPart(std::string_view path) {
    const size_t delimiter = path.rfind(kPathDelimiter);
    // The delimiter itself is dropped: "a/b/c" gives "a/b", and "/c" gives the empty text.
    return delimiter == std::string_view::npos ? std::string() : std::string(path.substr(0, delimiter));
}

std::string LastComponent(std::string_view path) {
    return std::string(path.substr(NameStart(path)));
}

std::string WithTrailingDelimiter(std::string_view path) {
    std::string result(path);
    if (result.empty() || result.back() != kPathDelimiter) result += kPathDelimiter;
    return result;
}

std::string ExtensionOf(std::string_view path) {
    const size_t dot = ExtensionStart(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
    const size_t dot = ExtensionStart(path);
    // Everything before the dot is kept, folder included: "x/My.Lib" with ".L" gives "x/My.L".
    std::string result(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
    result += extension;
    return result;
}

std::string NameWithoutExtension(std::string_view path) {
    const std::string name = LastComponent(path);
    return ChangeExtension(name, "");
}

bool HasLibraryExtension(std::string_view path) {
    return SameTextIgnoringCase(ExtensionOf(path), ".L");
}

bool IsLibraryFolder(const std::string& path) {
    // The ROOT file is looked up ignoring letter case, so "root" counts too.
    return HasLibraryExtension(path) && FileExists(FindFileNoCase(path, "ROOT"));
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace pw
