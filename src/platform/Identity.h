#pragma once

#include <string>

namespace pw {

// The identity written into lock files: user name, "@", computer name. USERNAME and COMPUTERNAME are
// taken first, as on Windows; where one is unset or empty (the rule on Linux) the login name (USER,
// LOGNAME, then the password database) and the host name stand in, so that two users never share the
// identity "@" and overwrite each other's locks.
std::string CurrentUserIdentity();

} // namespace pw
