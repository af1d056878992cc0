/*
 * Writes a shell script that, on each run, appends its working folder, then each argument on its
 * own line, then a closing "--" to the log. It then runs the extra commands and exits with the
 * given code.
 */
#include "app/support/StandInProgram.h"

#include "support/Files.h"

#include <filesystem>

namespace pw::app::test {

void WriteStandInProgram(const std::string& path, const std::string& log, int exitCode,
                         const std::string& extra) {
    ::pw::test::WriteText(path, "#!/bin/sh\n"
                                "pwd >> '" +
                                    log +
                                    "'\n"
                                    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                    log +
                                    "'; done\n"
                                    "echo -- >> '" +
                                    log + "'\n" + extra + "\nexit " + std::to_string(exitCode) + "\n");
    // Owner permissions are added rather than set, so the script becomes runnable by its path and
    // its other permission bits stay as they were.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

} // namespace pw::app::test
