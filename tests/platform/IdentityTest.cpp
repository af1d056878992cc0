/*
 * Tests CurrentUserIdentity, which joins a user name and a host name with '@'. USERNAME and
 * COMPUTERNAME win over USER. Empty or unset variables fall through to USER, then LOGNAME, and to
 * the system host name. With none set, both halves are still filled.
 */
#include "platform/Identity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

using namespace pw;

namespace {

// Sets or unsets variables for one test and puts the old values back afterwards.
class EnvGuard {
public:
    void Set(const char* name, std::optional<std::string> value) {
        // Only the first Set of a name saves the old value, so the destructor restores the state
        // from before the test even after repeated changes.
        if (!FOld.count(name)) {
            const char* old = std::getenv(name);
            FOld[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard() {
        for (const auto& [name, value] : FOld)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> FOld;
};

std::string HostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

} // namespace

TEST(Identity, WindowsVariablesComeFirst) {
    EnvGuard env;
    env.Set("USERNAME", "Anna");
    env.Set("COMPUTERNAME", "LAB-PC7");
    env.Set("USER", "other");
    EXPECT_EQ(CurrentUserIdentity(), "Anna@LAB-PC7");
}

TEST(Identity, UnsetOrEmptyVariablesFallBackToLoginAndHostName) {
    EnvGuard env;
    env.Set("USERNAME", "");
    env.Set("COMPUTERNAME", std::nullopt);
    env.Set("USER", "bert");
    EXPECT_EQ(CurrentUserIdentity(), "bert@" + HostName());
    env.Set("USER", std::nullopt);
    env.Set("LOGNAME", "carla");
    EXPECT_EQ(CurrentUserIdentity(), "carla@" + HostName());
}

TEST(Identity, PasswordDatabaseWhenNoVariableIsSet) {
    EnvGuard env;
    for (const char* name : {"USERNAME", "USER", "LOGNAME", "COMPUTERNAME"})
        env.Set(name, std::nullopt);
    const std::string identity = CurrentUserIdentity();
    const size_t at = identity.find('@');
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(at, 0u) << identity;
    EXPECT_GT(identity.size(), at + 1) << identity;
}
