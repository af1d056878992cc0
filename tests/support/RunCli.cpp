#include "support/RunCli.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace pw::test {

CliRun RunCli(const std::vector<std::string>& args) {
    // Both streams go to files of their own, so that neither can block the tool while the other is read.
    const TempDir dir;
    const std::string out = dir / "stdout.txt";
    const std::string err = dir / "stderr.txt";
    // Built by appending pieces: GCC 12 warns falsely (-Wrestrict) about `" " + text` at -O3.
    std::string command = ShellQuoted(PW_CLI_PROGRAM);
    for (const std::string& arg : args)
        command.append(" ").append(ShellQuoted(arg));
    command.append(" >")
        .append(ShellQuoted(out))
        .append(" 2>")
        .append(ShellQuoted(err))
        .append(" </dev/null");
    const int status = std::system(command.c_str());
    CliRun run;
    run.Status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadText(out);
    run.Err = ReadText(err);
    return run;
}

std::string ShellQuoted(const std::string& text) {
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace pw::test
