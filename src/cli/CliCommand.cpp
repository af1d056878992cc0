/*
 * Parses a command's argument list once, in the constructor, into positionals and options that the
 * accessors then read. Command files add themselves to one shared list at static initialisation
 * through CliRegistration.
 */
#include "cli/CliCommand.h"

#include "exchange/NumberFormat.h"
#include "platform/Error.h"

#include <charconv>

namespace pw::cli {

CliArgs::CliArgs(const std::vector<std::string>& args, const std::set<std::string>& flags) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only arguments longer than two characters that start with "--" are options, so a bare
        // "--" or "-x" is a positional.
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            const std::string name = arg.substr(2);
            std::string value;
            // A flag stores an empty value, so Has reports it and Value gives an empty text.
            if (!flags.count(name)) {
                if (i + 1 >= args.size()) throw PwError("option --" + name + " needs a value");
                value = args[++i];
            }
            FOptions[name].push_back(value);
            FInOrder.emplace_back(name, value);
        } else {
            FPositional.push_back(arg);
            FInOrder.emplace_back("", arg);
        }
    }
}

std::string CliArgs::Value(const std::string& name, const std::string& fallback) const {
    auto it = FOptions.find(name);
    return it == FOptions.end() ? fallback : it->second.back();
}

std::vector<std::string> CliArgs::Values(const std::string& name) const {
    auto it = FOptions.find(name);
    return it == FOptions.end() ? std::vector<std::string>{} : it->second;
}

long long CliArgs::Number(const std::string& name, long long fallback) const {
    if (!Has(name)) return fallback;
    const std::string text = Value(name);
    long long value = 0;
    // from_chars rejects a leading "+", blanks, overflow and trailing text; "12x" fails because
    // end stops at the x.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw PwError("option --" + name + " needs a whole number, not \"" + text + "\"");
    return value;
}

char CliArgs::DecimalSeparator(const std::string& name) const {
    char separator = '.';
    if (!DecimalSeparatorOrEnvironment(Value(name), separator))
        throw PwError("option --" + name + " needs one character");
    return separator;
}

std::vector<CliCommand>& CliCommands() {
    // A function-local static is built on first call, so registrations running in other files'
    // static initialisers always find it constructed.
    static std::vector<CliCommand> commands;
    return commands;
}

} // namespace pw::cli
