// Saves of a 10,000-entry library in a child process that is killed (SIGKILL) at many points of the
// save: before each of its file operations in turn, and at moments spread over the save's run time.
// The target, opened as the editor opens it (after RecoverInterruptedSave), is always the complete old
// or the complete new library, entry by entry. PW_STRESS_ROUNDS=N (scripts/stress.sh) adds N / 10 more timed
// kills per save.
#include "formats/PbmWriter.h"
#include "model/Lib.h"
#include "model/LibSaveFixture.h"
#include "model/Synthetic.h"
#include "platform/Error.h"
#include "platform/OutputFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace pw;
using pw::test::kUser;
using pw::test::Save;
using pw::test::TSaveKind;

namespace {

constexpr int kEntries = 10000;

int StressRounds() {
    const char* text = std::getenv("PW_STRESS_ROUNDS");
    return text && *text ? std::atoi(text) : 0;
}

// What the save changes: names of every seventh entry, the exclusion of every eleventh.
void Edit(TLib& lib) {
    for (int i = 0; i < lib.Count(); i += 7)
        lib[i].SetName(lib[i].Name() + " (checked)");
    for (int i = 3; i < lib.Count(); i += 11)
        lib[i].SetOff(!lib[i].Off());
}

// The fields a save may change, and the spectra it must keep, of every entry.
struct TEntry {
    std::string Name;
    bool Off;
    size_t FullPeaks;
    float FirstMass;
};

std::vector<TEntry> Entries(const TLib& lib) {
    std::vector<TEntry> entries;
    for (const auto& c : lib)
        entries.push_back({c->Name(), c->Off(), c->Full.size(), c->Full.empty() ? 0.f : c->Full[0].Mass});
    return entries;
}

bool operator==(const TEntry& a, const TEntry& b) {
    return a.Name == b.Name && a.Off == b.Off && a.FullPeaks == b.FullPeaks && a.FirstMass == b.FirstMass;
}

class LibSaveKill : public ::testing::TestWithParam<TSaveKind> {
protected:
    void SetUp() override {
        Original = MakeSyntheticLib({kEntries, 10, 11});
        OldEntries = Entries(*Original);
        TLib edited;
        for (const auto& c : *Original)
            edited.Add(c->Clone());
        Edit(edited);
        NewEntries = Entries(edited);
    }

    // A fresh target holding the old library, locked by the saving user as the editor leaves it.
    std::string MakeTarget(const test::TempDir& dir) {
        const std::string path = dir / "A.L";
        WritePbmLibrary(path, *Original);
        TLib::LockBy(path, kUser);
        return path;
    }

    // Runs the save in a child. `killAt` > 0: the child kills itself before its killAt-th file operation.
    // `afterStart` set: the parent kills it that long after the save began. Gives the number of file
    // operations the save made when it ran to its end, else 0.
    int RunChild(const std::string& path, int killAt, std::chrono::microseconds afterStart = {}) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            std::atomic<int> operations{0}; // FULL.D of a large library is written on a second thread
            try {
                TLibHost host;
                host.UserName = kUser;
                TLib lib(GetParam() == TSaveKind::HeaderOnly, path, host);
                Edit(lib);
                SetFileOpHook([&](const char*, const std::string&) {
                    if (++operations == killAt) ::raise(SIGKILL);
                });
                const char started = 's';
                (void)!::write(fds[1], &started, 1);
                Save(lib, GetParam(), path);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "save failed: %s\n", error.what());
                ::_exit(2);
            }
            const int made = operations;
            (void)!::write(fds[1], &made, sizeof made);
            ::_exit(0);
        }
        ::close(fds[1]);
        char started = 0;
        EXPECT_EQ(::read(fds[0], &started, 1), 1);
        if (afterStart.count() > 0) {
            std::this_thread::sleep_for(afterStart);
            ::kill(child, SIGKILL);
        }
        int operations = 0;
        if (::read(fds[0], &operations, sizeof operations) != sizeof operations) operations = 0;
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        return operations;
    }

    // Opened as the editor opens it: the target is the whole old or the whole new library.
    void ExpectWholeLibrary(const std::string& path, int& oldSeen, int& newSeen) {
        TLib::RecoverInterruptedSave(path, nullptr);
        try {
            const TLib read(false, path, TLibHost{});
            const std::vector<TEntry> entries = Entries(read);
            if (entries == OldEntries) {
                ++oldSeen;
            } else if (entries == NewEntries) {
                ++newSeen;
            } else {
                ADD_FAILURE() << "the library is neither the old nor the new one";
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the library does not open: " << error.what();
        }
    }

    std::unique_ptr<TLib> Original;
    std::vector<TEntry> OldEntries, NewEntries;
};

} // namespace

TEST_P(LibSaveKill, EveryKillLeavesTheOldOrTheNewLibrary) {
    // One save to its end: how many file operations it makes and how long it takes.
    int operations = 0;
    std::chrono::duration<double> took{};
    {
        test::TempDir dir;
        const std::string path = MakeTarget(dir);
        const auto start = std::chrono::steady_clock::now();
        operations = RunChild(path, 0);
        took = std::chrono::steady_clock::now() - start;
        int oldSeen = 0, newSeen = 0;
        ExpectWholeLibrary(path, oldSeen, newSeen);
        EXPECT_EQ(newSeen, 1);
    }
    ASSERT_GT(operations, 10);

    int oldSeen = 0, newSeen = 0, points = 0;
    for (int n = 1; n <= operations && !HasFailure(); ++n, ++points) {
        SCOPED_TRACE("killed before file operation " + std::to_string(n));
        test::TempDir dir;
        const std::string path = MakeTarget(dir);
        RunChild(path, n);
        ExpectWholeLibrary(path, oldSeen, newSeen);
    }
    const int timed = 10 + StressRounds() / 10;
    for (int k = 1; k <= timed && !HasFailure(); ++k, ++points) {
        const auto after = std::chrono::duration_cast<std::chrono::microseconds>(took * k / (timed + 1));
        SCOPED_TRACE("killed " + std::to_string(after.count()) + " us after the save began");
        test::TempDir dir;
        const std::string path = MakeTarget(dir);
        RunChild(path, 0, after);
        ExpectWholeLibrary(path, oldSeen, newSeen);
    }
    std::printf("%d kill points: %d times the old library, %d times the new one\n", points, oldSeen, newSeen);
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(AllSaves, LibSaveKill,
                         ::testing::Values(TSaveKind::Complete, TSaveKind::HeaderOnly,
                                           TSaveKind::WithoutProcess));
