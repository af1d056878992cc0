#include "cli/CliCommand.h"
#include "formats/PbmFormat.h"
#include "formats/PbmWriter.h"
#include "model/Synthetic.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"

#include <climits>
#include <cstdio>

namespace pw::cli {

namespace {

// Writes a library of synthetic compounds with the library writer: the fixture maker for large-library
// tests and benchmarks.
int RunSynth(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {});
    if (parsed.Positional().size() != 1 || !parsed.Has("entries"))
        throw PwError("usage: peakwright-cli synth OUT.L --entries N [--peaks P] [--seed S]");
    const std::string path = parsed.Positional()[0];
    const long long entries = parsed.Number("entries", 0);
    const long long peaks = parsed.Number("peaks", 150);
    const long long seed = parsed.Number("seed", 1);
    if (entries < 0 || entries > INT_MAX) throw PwError("option --entries needs a number of 0 or more");
    if (peaks < 0 || peaks > 10000) throw PwError("option --peaks needs a number from 0 to 10000");
    if (seed < 0 || seed > UINT32_MAX) throw PwError("option --seed needs a number from 0 to 4294967295");
    // Never overwrite a library: the synthetic one goes into a new or empty folder.
    if (FileExists(FindFileNoCase(path, kPbmHeader)))
        throw PwError(path + " already holds a library; choose a new folder");

    const auto lib =
        MakeSyntheticLib({static_cast<int>(entries), static_cast<int>(peaks), static_cast<uint32_t>(seed)});
    WritePbmLibrary(path, *lib);
    std::printf("Wrote %d entries to %s\n", lib->Count(), path.c_str());
    return 0;
}

const CliRegistration registration({"synth", "synth OUT.L --entries N [--peaks P] [--seed S]", RunSynth});

} // namespace

} // namespace pw::cli
