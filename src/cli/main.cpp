/*
 * Dispatches the command line. With no command or an unknown one it prints the sorted usage of all
 * registered commands to stderr and exits 1; --version and help print to stdout and exit 0. A
 * known command gets the arguments after its name. Any std::exception it throws is printed to
 * stderr and exits 1.
 */
#include "cli/CliCommand.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

int PrintUsage(std::ostream& out) {
    auto commands = pw::cli::CliCommands();
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.Name, b.Name) < 0; });
    out << "usage: peakwright-cli COMMAND [ARGS]\n";
    for (const auto& command : commands)
        out << "  " << command.Usage << "\n";
    // Always 1, so error paths can return it directly; the help path ignores it and returns 0.
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return PrintUsage(std::cerr);
    const std::string name = argv[1];
    if (name == "--version") {
        std::cout << "peakwright-cli " << PW_VERSION << "\n";
        return 0;
    }
    if (name == "help" || name == "--help" || name == "-h") {
        PrintUsage(std::cout);
        return 0;
    }
    // Names are compared exactly; the first registered command with that name runs.
    for (const auto& command : pw::cli::CliCommands()) {
        if (name != command.Name) continue;
        try {
            return command.Run(std::vector<std::string>(argv + 2, argv + argc));
        } catch (const std::exception& error) {
            std::cerr << error.what() << "\n";
            return 1;
        }
    }
    std::cerr << "unknown command: " << name << "\n";
    return PrintUsage(std::cerr);
}
