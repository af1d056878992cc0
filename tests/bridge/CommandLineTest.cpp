/*
 * Checks how SplitCommandLine splits a line. Blanks and tabs separate parts, and double quotes
 * group blanks into one part. A backslash is plain text unless backslashes come before a quote:
 * then each pair becomes one backslash, and an odd one leaves a literal quote. Two quotes inside a
 * quoted part give one quote, "" alone gives an empty part, and a blank line gives no parts.
 */
#include "bridge/CommandLine.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(CommandLine, SplitsLikeAWindowsProgramReadsItsCommandLine) {
    struct Case {
        const char* Line;
        std::vector<std::string> Parts;
    };
    const Case cases[] = {
        {"/opt/MSDCHEM/1/MSEXE/msda.exe 1,,LIB_EDIT.MAC",
         {"/opt/MSDCHEM/1/MSEXE/msda.exe", "1,,LIB_EDIT.MAC"}},
        {"pbmdbsort.exe \"/data/my libs/NIST 05.L\"", {"pbmdbsort.exe", "/data/my libs/NIST 05.L"}},
        {"\"/opt/with blank/prog\"  a\tb", {"/opt/with blank/prog", "a", "b"}},
        {"p a\\\\\"b c\"", {"p", "a\\b c"}},
        {"p a\\\"b", {"p", "a\"b"}},
        {"p a\\\\b", {"p", "a\\\\b"}},
        {"p \"a\"\"b\"", {"p", "a\"b"}},
        {"p \"\"", {"p", ""}},
        {"C:\\path\\prog.exe x", {"C:\\path\\prog.exe", "x"}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(SplitCommandLine(c.Line), c.Parts);
    }
}

} // namespace
} // namespace pw
