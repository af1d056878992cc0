/*
 * Scans an INI file line by line, keeping track of whether the lines lie inside the wanted
 * section, and returns the value of the first matching key.
 */
#include "platform/IniFile.h"

#include "platform/Blanks.h"
#include "platform/PathText.h"

#include <fstream>

namespace pw {

std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        const std::string_view text = TrimBlanks(line);
        // Blank lines and lines starting with ";" are skipped.
        if (text.empty() || text.front() == ';') continue;
        if (text.front() == '[') {
            const size_t close = text.find(']');
            // Every header line resets the state, so the keys of a later section are not matched;
            // a line starting with "[" but lacking "]" counts as a section that does not match.
            inSection = close != std::string_view::npos &&
                        SameTextIgnoringCase(TrimBlanks(text.substr(1, close - 1)), section);
            continue;
        }
        const size_t equals = text.find('=');
        if (!inSection || equals == std::string_view::npos) continue;
        if (!SameTextIgnoringCase(TrimBlanks(text.substr(0, equals)), key)) continue;
        std::string_view value = TrimBlanks(text.substr(equals + 1));
        // Quotes are removed only when they stand at both ends: `Key = "a b"` gives `a b`, while a
        // lone `"a` stays as it is.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return {};
}

} // namespace pw
