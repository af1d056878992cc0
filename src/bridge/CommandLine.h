#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Cuts a command line into the program and its arguments the way a Windows program reads its own
// command line: blanks and tabs separate arguments outside double quotes; in arguments, 2n backslashes
// before a quote give n backslashes and the quote opens or closes quoting, 2n+1 give n backslashes and a
// literal quote, and other backslashes are kept; "" inside quotes is a literal quote. The program name
// (the first argument) runs to the next blank or, when it starts with a quote, to the next quote, with
// no backslash rules. The command lines of the Data Analysis link are written in that convention.
std::vector<std::string> SplitCommandLine(std::string_view line);

} // namespace pw
