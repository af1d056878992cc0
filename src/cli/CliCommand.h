#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pw::cli {

// The arguments of one command: positionals in order, and "--name value" or "--flag" options.
class CliArgs {
public:
    // Options named in `flags` take no value; every other option takes the next argument.
    CliArgs(const std::vector<std::string>& args, const std::set<std::string>& flags);

    const std::vector<std::string>& Positional() const { return FPositional; }
    bool Has(const std::string& name) const { return FOptions.count(name) > 0; }
    // The last value given for an option, or `fallback`.
    std::string Value(const std::string& name, const std::string& fallback = "") const;
    // Every value given for an option, in the order given.
    std::vector<std::string> Values(const std::string& name) const;
    // The options and positionals in command-line order, for commands whose options repeat in groups.
    const std::vector<std::pair<std::string, std::string>>& InOrder() const { return FInOrder; }
    // Whole-number option value; throws a usage error naming the option when it is not one.
    long long Number(const std::string& name, long long fallback) const;
    // Decimal separator option: its one character, or the user's separator when it is not given; throws a
    // usage error naming the option for a value of more than one character.
    char DecimalSeparator(const std::string& name) const;

private:
    std::vector<std::string> FPositional;
    std::map<std::string, std::vector<std::string>> FOptions;
    std::vector<std::pair<std::string, std::string>> FInOrder;
};

struct CliCommand {
    const char* Name;
    const char* Usage;
    int (*Run)(const std::vector<std::string>& args);
};

std::vector<CliCommand>& CliCommands();

// A command file registers itself with a static CliRegistration.
struct CliRegistration {
    explicit CliRegistration(CliCommand command) { CliCommands().push_back(command); }
};

} // namespace pw::cli
