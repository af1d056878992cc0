#pragma once

#include <string>
#include <vector>

namespace pw::test {

// What one run of the command line tool gave: its exit status (-1 when it did not exit normally) and
// everything it wrote to standard output and standard error.
struct CliRun {
    int Status = -1;
    std::string Out, Err;
};

// Runs peakwright-cli with the arguments, each passed as one word exactly as given; standard input is
// empty.
CliRun RunCli(const std::vector<std::string>& args);

// The text in single quotes for the shell, so that it stays one word whatever it holds.
std::string ShellQuoted(const std::string& text);

// The lines of an output, without their line ends.
std::vector<std::string> Lines(const std::string& text);

} // namespace pw::test
