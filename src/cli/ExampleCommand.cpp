#include "cli/CliCommand.h"
#include "exchange/CompoundTable.h"
#include "formats/PbmFormat.h"
#include "formats/PbmWriter.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"

#include <cstdio>

namespace pw::cli {

namespace {

// Writes the library folder of a hand-kept compound table: how the example library that ships with the
// editor is made.
int RunExample(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {});
    if (parsed.Positional().size() != 2) throw PwError("usage: peakwright-cli example TABLE OUT.L");
    const std::string& table = parsed.Positional()[0];
    const std::string& path = parsed.Positional()[1];
    const auto lib = ReadCompoundTable(table);
    if (FileExists(FindFileNoCase(path, kPbmHeader)))
        throw PwError(path + " already holds a library; choose a new folder");
    WritePbmLibrary(path, *lib);
    std::printf("Wrote %d entries to %s\n", lib->Count(), path.c_str());
    return 0;
}

const CliRegistration registration({"example", "example TABLE OUT.L", RunExample});

} // namespace

} // namespace pw::cli
