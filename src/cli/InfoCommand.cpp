/*
 * Implements the info command. It opens a library, optionally headers only, times only the open
 * with steady_clock, and prints the library's flags. It then prints the size of each of six PBM
 * files in its folder. A file whose size cannot be read is printed as missing and left out of the
 * total, so the total sums only the files present.
 */
#include "cli/CliCommand.h"
#include "cli/CliLibrary.h"
#include "formats/PbmFormat.h"
#include "platform/Error.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace pw::cli {

namespace {

// Opens the library as the editor does and prints what the open found and how long it took.
int RunInfo(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"header-only"});
    if (parsed.Positional().size() != 1) throw PwError("usage: peakwright-cli info LIB.L [--header-only]");
    const std::string path = parsed.Positional()[0];
    const auto start = std::chrono::steady_clock::now();
    const auto lib = OpenCliLibrary(path, parsed.Has("header-only"));
    // The duration covers just OpenCliLibrary; printing and the file-size queries come after it.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    std::printf("Library: %s\n", lib->LibraryPath.c_str());
    std::printf("Entries: %d\n", lib->Count());
    std::printf("HeaderOnly: %s\n", lib->HeaderOnly ? "true" : "false");
    std::printf("ProcessRequired: %s\n", lib->ProcessRequired ? "true" : "false");
    std::printf("VarLengthFields: %s\n", lib->VarLengthFields ? "true" : "false");
    uint64_t total = 0;
    for (const char* name : {kPbmHeader, kPbmHeaderInd, kPbmCondense, kPbmCondenseInd, kPbmFull, kPbmRoot}) {
        std::error_code error;
        // Sizes are looked up under lib->LibraryPath, the path the open reports, not the argument
        // as typed.
        const auto size = std::filesystem::file_size(FindFileNoCase(lib->LibraryPath, name), error);
        if (error) {
            std::printf("%s: missing\n", name);
            continue;
        }
        std::printf("%s: %llu bytes\n", name, static_cast<unsigned long long>(size));
        total += size;
    }
    std::printf("Total: %llu bytes\n", static_cast<unsigned long long>(total));
    std::printf("OpenSeconds: %.3f\n", took.count());
    return 0;
}

const CliRegistration registration({"info", "info LIB.L [--header-only]", RunInfo});

} // namespace

} // namespace pw::cli
