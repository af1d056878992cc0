#include "cli/CliCommand.h"
#include "cli/CliLibrary.h"
#include "grid/FieldInfo.h"
#include "grid/GridCells.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"

#include <cstdio>

namespace pw::cli {

namespace {

constexpr const char* kCellsUsage =
    "cells LIB.L [--raw] [--columns Name,CAS,...] [--decimal C] [--header-only]";

// Headers separated by commas, each naming a field by its column header.
TColumnList ColumnsFromHeaders(const std::string& list) {
    TColumnList columns;
    columns.Clear();
    size_t start = 0;
    while (start <= list.size()) {
        size_t stop = list.find(',', start);
        if (stop == std::string::npos) stop = list.size();
        const std::string header = list.substr(start, stop - start);
        TDataField field = dfNone;
        if (!FieldByHeader(header, field)) {
            std::string known;
            for (int f = 1; f < kDataFieldCount; ++f)
                known += std::string(known.empty() ? "" : " ") + FieldInfo(static_cast<TDataField>(f)).Header;
            throw PwError("no column has the header \"" + header + "\"; the headers are: " + known);
        }
        columns.AddColumn(field);
        start = stop + 1;
    }
    return columns;
}

// Keeps one compound per line: backslash, TAB, CR and LF inside a cell are written as \\, \t, \r and \n.
void AppendEscaped(std::string& out, const std::string& cell) {
    for (char c : cell) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
}

// Prints the grid as the editor shows it: the header row, then one line per compound, cells separated
// by TAB, texts in UTF-8.
int RunCells(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"raw", "header-only"});
    if (parsed.Positional().size() != 1) throw PwError(std::string("usage: peakwright-cli ") + kCellsUsage);
    const std::string decimal = parsed.Value("decimal", ".");
    if (decimal.size() != 1) throw PwError("option --decimal needs a single character");
    const TColumnList columns =
        parsed.Has("columns") ? ColumnsFromHeaders(parsed.Value("columns")) : TColumnList();
    const auto lib = OpenCliLibrary(parsed.Positional()[0], parsed.Has("header-only"));
    const TGridCells cells(columns, *lib, decimal[0]);
    const bool formatted = !parsed.Has("raw");

    std::string line;
    for (int row = 0; row <= lib->Count(); ++row) {
        line.clear();
        for (int col = 0; col < columns.Count(); ++col) {
            if (col > 0) line += '\t';
            AppendEscaped(line, cells.GridGetText(col, row, formatted));
        }
        line = Cp1252ToUtf8(line);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    std::fflush(stdout);
    return 0;
}

const CliRegistration registration({"cells", kCellsUsage, RunCells});

} // namespace

} // namespace pw::cli
