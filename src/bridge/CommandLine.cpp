/*
 * Splits a command line into the program name and its arguments. Separators are skipped between
 * parts. The first part is read by the plain program-name rule and each later part by the quoting
 * and backslash rule, both advancing one shared index.
 */
#include "bridge/CommandLine.h"

namespace pw {

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t';
}

void SkipSeparators(std::string_view line, size_t& i) {
    while (i < line.size() && IsSeparator(line[i]))
        ++i;
}

std::string ProgramName(std::string_view line, size_t& i) {
    std::string name;
    if (i < line.size() && line[i] == '"') {
        ++i;
        while (i < line.size() && line[i] != '"')
            name += line[i++];
        // An unclosed quote makes the rest of the line the name; a closing quote is consumed but
        // never kept.
        if (i < line.size()) ++i;
    } else {
        while (i < line.size() && !IsSeparator(line[i]))
            name += line[i++];
    }
    return name;
}

std::string Argument(std::string_view line, size_t& i) {
    std::string argument;
    bool quoted = false;
    while (i < line.size() && (quoted || !IsSeparator(line[i]))) {
        size_t backslashes = 0;
        while (i < line.size() && line[i] == '\\') {
            ++backslashes;
            ++i;
        }
        // Three backslashes then a quote give one backslash and a literal quote; two backslashes
        // give one backslash and toggle quoting.
        if (i < line.size() && line[i] == '"') {
            argument.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1) {
                argument += '"';
            } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                argument += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            ++i;
        } else {
            argument.append(backslashes, '\\');
            if (i < line.size() && (quoted || !IsSeparator(line[i]))) argument += line[i++];
        }
    }
    return argument;
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> parts;
    size_t i = 0;
    SkipSeparators(line, i);
    // A blank or empty line gives no parts at all, not even an empty program name.
    if (i >= line.size()) return parts;
    parts.push_back(ProgramName(line, i));
    for (;;) {
        SkipSeparators(line, i);
        if (i >= line.size()) break;
        parts.push_back(Argument(line, i));
    }
    return parts;
}

} // namespace pw
