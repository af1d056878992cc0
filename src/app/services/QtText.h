#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace pw::app {

// Compound texts are Windows-1252 bytes; these are the editor's only conversions between them and Qt.
QString CompoundTextToQt(std::string_view text);
// Characters without a Windows-1252 byte become '?'.
std::string QtToCompoundText(const QString& text);

// File paths are the file system's own bytes (UTF-8 here), not compound texts.
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);

} // namespace pw::app
