#include "cli/CliCommand.h"
#include "exchange/MspReader.h"
#include "platform/Error.h"

#include <cstdio>

namespace pw::cli {

namespace {

// Writes the intermediate JCAMP-DX file that the MSP import hands to Data Analysis.
int RunMsp2Jcamp(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {});
    if (parsed.Positional().size() != 2)
        throw PwError("usage: peakwright-cli msp2jcamp IN.msp OUT [--decimal-separator C]");
    // Numbers are read and written with the user's decimal separator.
    const char separator = parsed.DecimalSeparator("decimal-separator");
    const int blocks = ConvertMspFile(parsed.Positional()[0], parsed.Positional()[1], separator);
    std::printf("Wrote %d entries to %s\n", blocks, parsed.Positional()[1].c_str());
    return 0;
}

const CliRegistration registration({"msp2jcamp", "msp2jcamp IN.msp OUT [--decimal-separator C]",
                                    RunMsp2Jcamp});

} // namespace

} // namespace pw::cli
