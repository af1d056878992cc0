/*
 * Joins macro lines into file bytes, each ending in CR LF, and writes them through TOutputFile
 * before closing it.
 */
#include "bridge/MacroFile.h"

#include "platform/OutputFile.h"

namespace pw {

std::string MacroFileText(const TMacroLines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void WriteMacroFile(const std::string& path, const TMacroLines& lines) {
    TOutputFile file(path);
    file.Write(MacroFileText(lines));
    file.Close();
}

} // namespace pw
