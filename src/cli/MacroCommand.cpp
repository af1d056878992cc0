/*
 * Implements the macro command, which builds one of five macro programs by name. It prints the
 * program's text to stdout or, with --out, writes it to a file. Names are matched
 * case-insensitively. Every program except MyLib_Edit checks its argument count through
 * NeedArguments; MyLib_Edit takes any number of MASS:ABUNDANCE peaks.
 */
#include "bridge/MacroFile.h"
#include "bridge/MacroPrograms.h"
#include "cli/CliCommand.h"
#include "exchange/NumberParse.h"
#include "platform/Error.h"

#include <cstdio>
#include <strings.h>

namespace pw::cli {

namespace {

constexpr const char* kUsage =
    "macro MyLib_Edit [--search] [MASS:ABUNDANCE...] | FixLib LIBRARY | MyLib_GetInt | "
    "MyLib_JCamp FILE TARGET | Done  [--out FILE]";

// Each text splits at its first colon, and both sides parse with '.' as the decimal separator.
// "78:100" gives a peak of mass 78 and abundance 100, with 0 as the third field. A missing colon
// or an unparsable side throws.
TMassRespArray PeakArguments(const std::vector<std::string>& texts) {
    TMassRespArray spectrum;
    for (const std::string& text : texts) {
        const size_t colon = text.find(':');
        double mass = 0;
        double abundance = 0;
        if (colon == std::string::npos || !ParseLocaleDouble(text.substr(0, colon), '.', mass) ||
            !ParseLocaleDouble(text.substr(colon + 1), '.', abundance))
            throw PwError("a peak is MASS:ABUNDANCE, not \"" + text + "\"");
        spectrum.push_back({static_cast<float>(mass), static_cast<float>(abundance), 0});
    }
    return spectrum;
}

void NeedArguments(const std::vector<std::string>& positional, size_t count) {
    // count excludes the macro name in positional[0]: FixLib passes 1, so it needs exactly two
    // positional arguments.
    if (positional.size() != count + 1) throw PwError(std::string("usage: peakwright-cli ") + kUsage);
}

// Prints a macro program exactly as the macro file holds it, or writes the file with --out.
int RunMacro(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"search"});
    const auto& positional = parsed.Positional();
    if (positional.empty()) throw PwError(std::string("usage: peakwright-cli ") + kUsage);
    const std::string& name = positional[0];
    // strcasecmp makes "fixlib" and "FixLib" the same name.
    auto is = [&](const char* candidate) { return strcasecmp(name.c_str(), candidate) == 0; };
    TMacroLines lines;
    if (is("MyLib_Edit")) {
        lines = MacroEdit(PeakArguments({positional.begin() + 1, positional.end()}), parsed.Has("search"));
    } else if (is("FixLib")) {
        NeedArguments(positional, 1);
        lines = MacroFixLib(positional[1]);
    } else if (is("MyLib_GetInt")) {
        NeedArguments(positional, 0);
        lines = MacroGetInt();
    } else if (is("MyLib_JCamp")) {
        NeedArguments(positional, 2);
        lines = MacroJCamp(positional[1], positional[2], kMacro2File);
    } else if (is("Done")) {
        NeedArguments(positional, 0);
        lines = MacroDone();
    } else {
        throw PwError("unknown macro \"" + name + "\"; usage: peakwright-cli " + kUsage);
    }
    if (parsed.Has("out")) {
        WriteMacroFile(parsed.Value("out"), lines);
        return 0;
    }
    const std::string text = MacroFileText(lines);
    // fwrite writes the text's bytes as they are, with no newline added.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

const CliRegistration registration({"macro", kUsage, RunMacro});

} // namespace

} // namespace pw::cli
