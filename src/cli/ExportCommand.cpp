/*
 * Implements the export command. It parses a library path, an output path, a format and two
 * options, then picks one of five export functions by format name and hands it the opened library.
 * An unknown format throws before any library is opened. Both options are read before the open as
 * well, so a bad --ri-field fails early too.
 */
#include "cli/CliCommand.h"
#include "cli/CliLibrary.h"
#include "exchange/JCampExport.h"
#include "exchange/MspExport.h"
#include "exchange/XmlExport.h"
#include "platform/Error.h"

#include <cstdio>

namespace pw::cli {

namespace {

// Maps --ri-field to an option value. "none" gives riNone, and a single digit from 0 to 4 gives
// that digit ("3" gives 3). Anything else, "10" and "-1" included, throws. The default is "1".
int RetentionIndexFieldOption(const CliArgs& args) {
    const std::string text = args.Value("ri-field", "1");
    if (text == "none") return riNone;
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '4') return text[0] - '0';
    throw PwError("option --ri-field needs 0, 1, 2, 3, 4 or none, not \"" + text + "\"");
}

int RunExport(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {});
    if (parsed.Positional().size() != 2 || !parsed.Has("format"))
        throw PwError("usage: peakwright-cli export LIB.L OUT --format msp|msl|cid|jcamp|xml "
                      "[--ri-field 0..4|none] [--decimal-separator C]");
    const std::string format = parsed.Value("format");
    using TExportFn = void (*)(const TLib&, const std::string&, const TExportOptions&);
    // Stays null unless one of the five names matches exactly; the match is case-sensitive, so
    // "MSP" is refused.
    TExportFn run = nullptr;
    if (format == "msp") run = ExportToMsp;
    if (format == "msl") run = ExportToMsl;
    if (format == "cid") run = ExportToCid;
    if (format == "jcamp") run = ExportToJCamp;
    if (format == "xml") run = ExportToXml;
    if (!run) throw PwError("option --format needs msp, msl, cid, jcamp or xml, not \"" + format + "\"");
    TExportOptions options;
    options.RetentionIndexField = RetentionIndexFieldOption(parsed);
    // The CID retention value follows the user's locale.
    options.DecimalSeparator = parsed.DecimalSeparator("decimal-separator");

    // The CID list holds no spectrum: the headers are enough.
    const auto lib = OpenCliLibrary(parsed.Positional()[0], format == "cid");
    run(*lib, parsed.Positional()[1], options);
    // The count is read after the export, from the same library object.
    std::printf("Exported %d entries to %s\n", lib->Count(), parsed.Positional()[1].c_str());
    return 0;
}

const CliRegistration registration({"export",
                                    "export LIB.L OUT --format msp|msl|cid|jcamp|xml [--ri-field 0..4|none] "
                                    "[--decimal-separator C]",
                                    RunExport});

} // namespace

} // namespace pw::cli
