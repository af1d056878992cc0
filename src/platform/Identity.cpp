/*
 * Builds "user@computer" from environment variables, falling back to the password database and the
 * host name, and to fixed texts ("uid" with the number, "localhost") when those give nothing.
 */
#include "platform/Identity.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace pw {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string LoginName() {
    for (const char* name : {"USERNAME", "USER", "LOGNAME"})
        if (std::string value = Variable(name); !value.empty()) return value;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 when there is no limit; 16384 bytes are then used for the entry's
    // strings.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        return found->pw_name;
    return "uid" + std::to_string(::geteuid());
}

std::string ComputerName() {
    if (std::string value = Variable("COMPUTERNAME"); !value.empty()) return value;
    char name[256] = {};
    // One byte is held back, so the zero-filled array still ends in a terminator when the name is
    // truncated.
    if (::gethostname(name, sizeof name - 1) == 0 && name[0]) return name;
    return "localhost";
}

} // namespace

std::string CurrentUserIdentity() {
    return LoginName() + "@" + ComputerName();
}

} // namespace pw
