#pragma once

#include <string>
#include <string_view>

namespace pw {

// Library paths as texts. A library that was never saved has a generated name without any folder part
// ("Library3"); a saved one is a folder path. Every rule that tells them apart or cuts a path into
// folder and name uses the platform's delimiter through these functions.
constexpr char kPathDelimiter = '/';

// Whether the path has a folder part, i.e. names a library on disk rather than a new one.
bool HasFolderPart(std::string_view path);
// Everything before the last delimiter; empty when there is none.
std::string FolderPart(std::string_view path);
// Everything after the last delimiter.
std::string LastComponent(std::string_view path);
// The path with one delimiter at its end.
std::string WithTrailingDelimiter(std::string_view path);
// The extension of the last component, from its last "." on; empty when it has none.
std::string ExtensionOf(std::string_view path);
// The last component with its extension (if any) replaced by `extension`: "NIST05.L" → "NIST05.msl",
// "My.Lib" → "My.L", "Lib" → "Lib.L".
std::string ChangeExtension(std::string_view path, std::string_view extension);
// The last component without its extension: the caption of a library's tab.
std::string NameWithoutExtension(std::string_view path);
// Whether the path ends in ".L", letter case ignored.
bool HasLibraryExtension(std::string_view path);
// A library folder: a ".L" name (letter case ignored) holding a file "ROOT".
bool IsLibraryFolder(const std::string& path);
// Texts compared ignoring the case of ASCII letters.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

} // namespace pw
