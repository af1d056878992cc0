// Two processes lock and save one library folder round after round, as two users (two identities) or as
// one user in two windows (one identity). After every round the folder opens and is one of the two
// saved versions, and no save went on while the other identity held the lock. The default is 100
// rounds; PW_STRESS_ROUNDS=1000 (scripts/stress.sh) runs the full proof.
#include "formats/PbmWriter.h"
#include "model/Lib.h"
#include "model/Synthetic.h"
#include "platform/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace pw;

namespace {

int Rounds() {
    const char* text = std::getenv("PW_STRESS_ROUNDS");
    return text && *text ? std::atoi(text) : 100;
}

// What a round ended with in one process.
enum TOutcome : char {
    kSaved = 'S',
    kLockRefused = 'L',
    kSaveRunning = 'R',
    kFailed = 'F',
    kViolation = 'V'
};

struct TShared {
    std::atomic<int> Holders; // processes of different identities that hold the lock now
};

std::vector<std::string> Names(const TLib& lib) {
    std::vector<std::string> names;
    for (const auto& c : lib)
        names.push_back(c->Name());
    return names;
}

// One user: each round waits for the parent's go, takes the lock, saves its own library over the target
// and releases the lock as closing the library does.
[[noreturn]] void User(const std::string& source, const std::string& target, const std::string& me,
                       bool shared, TShared* counter, int go, int report, int rounds) {
    TLibHost host;
    host.UserName = me;
    TLib lib(false, source, host);
    lib.FreeStreams();
    for (int round = 0; round < rounds; ++round) {
        char byte;
        if (::read(go, &byte, 1) != 1) ::_exit(3);
        TOutcome outcome = kLockRefused;
        if (TLib::TakeLock(target, me)) {
            if (!shared && counter->Holders.fetch_add(1) != 0) outcome = kViolation;
            try {
                lib.SaveAs(target);
                if (outcome != kViolation) outcome = kSaved;
            } catch (const PwError& error) {
                if (outcome != kViolation)
                    outcome = std::string(error.what()).find("Another save of this library is running") !=
                                      std::string::npos
                                  ? kSaveRunning
                                  : kFailed;
                if (outcome == kFailed) std::fprintf(stderr, "%s\n", error.what());
            }
            if (!shared) counter->Holders.fetch_sub(1);
            TLib::ClearLock(target);
        }
        const char out = outcome;
        if (::write(report, &out, 1) != 1) ::_exit(3);
    }
    ::_exit(0);
}

void RunUsers(bool sameIdentity) {
    test::TempDir dir;
    const auto a = MakeSyntheticLib({60, 12, 1});
    const auto b = MakeSyntheticLib({80, 12, 2});
    WritePbmLibrary(dir / "A.L", *a);
    WritePbmLibrary(dir / "B.L", *b);
    WritePbmLibrary(dir / "T.L", *a);
    const std::vector<std::string> namesA = Names(*a), namesB = Names(*b);
    auto* counter = static_cast<TShared*>(
        ::mmap(nullptr, sizeof(TShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(counter, MAP_FAILED);
    new (counter) TShared{};

    const int rounds = Rounds();
    int go[2][2], report[2][2];
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(::pipe(go[i]), 0);
        ASSERT_EQ(::pipe(report[i]), 0);
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            const std::string me =
                sameIdentity ? "anna@PC1" : "user" + std::to_string(i) + "@PC" + std::to_string(i);
            User(dir / (i == 0 ? "A.L" : "B.L"), dir / "T.L", me, sameIdentity, counter, go[i][0],
                 report[i][1], rounds);
        }
        ::close(go[i][0]);
        ::close(report[i][1]);
    }
    std::map<char, int> outcomes;
    int seenA = 0, seenB = 0;
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(::write(go[i][1], "g", 1), 1);
        for (int i = 0; i < 2; ++i) {
            char outcome = 0;
            ASSERT_EQ(::read(report[i][0], &outcome, 1), 1);
            ++outcomes[outcome];
            EXPECT_NE(outcome, kViolation) << "a save went on while the other user held the lock";
            EXPECT_NE(outcome, kFailed);
        }
        TLib::RecoverInterruptedSave(dir / "T.L", nullptr);
        try {
            const std::vector<std::string> names = Names(TLib(false, dir / "T.L", TLibHost{}));
            if (names == namesA) {
                ++seenA;
            } else if (names == namesB) {
                ++seenB;
            } else {
                ADD_FAILURE() << "the folder holds neither library";
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the folder does not open: " << error.what();
        }
        EXPECT_EQ(TLib::LockedBy(dir / "T.L"), "");
    }
    for (int i = 0; i < 2; ++i) {
        ::close(go[i][1]);
        ::close(report[i][0]);
        int status = 0;
        ::waitpid(children[i], &status, 0);
    }
    ::munmap(counter, sizeof(TShared));
    std::printf(
        "%d rounds: saved %d, lock refused %d, save running %d; the folder held A %d times, B %d times\n",
        rounds, outcomes[kSaved], outcomes[kLockRefused], outcomes[kSaveRunning], seenA, seenB);
    EXPECT_GT(outcomes[kSaved], 0);
}

} // namespace

TEST(LibSaveConcurrency, TwoUsersWithDifferentIdentities) {
    RunUsers(false);
}

TEST(LibSaveConcurrency, OneUserInTwoProcesses) {
    RunUsers(true);
}

// Two saves of a large library into a new folder, the second started a moment after the first: the
// second stops with a clear message or waits its turn, and the folder is one whole library.
TEST(LibSaveConcurrency, SecondSaveOfALargeLibraryIntoANewFolder) {
    test::TempDir dir;
    const auto lib = MakeSyntheticLib({20000, 8, 5});
    const std::string target = dir / "NEW.L";
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        if (i == 1) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            try {
                lib->SaveAs(target);
            } catch (const PwError& error) {
                ::_exit(std::string(error.what()).find("Another save of this library is running") !=
                                std::string::npos
                            ? 1
                            : 2);
            }
            ::_exit(0);
        }
    }
    int saved = 0;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 2);
        saved += WEXITSTATUS(status) == 0;
    }
    EXPECT_GE(saved, 1);
    const TLib read(false, target, TLibHost{});
    EXPECT_EQ(Names(read), Names(*lib));
    EXPECT_FALSE(DirectoryExists(target + "X"));
}
