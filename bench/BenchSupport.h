#pragma once

// What the benchmark programs share: the size of the synthetic library, a temporary folder, and work
// done in a child process.

#include "formats/PbmWriter.h"
#include "model/Synthetic.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace pw::bench {

inline int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// The synthetic library of NIST size, or of PW_BENCH_ENTRIES entries of about PW_BENCH_PEAKS peaks.
inline TSynthOptions SynthOptionsFromEnv() {
    return {EnvNumber("PW_BENCH_ENTRIES", 350000), EnvNumber("PW_BENCH_PEAKS", 150), 1};
}

// A temporary folder made on first use and removed at exit.
inline const std::string& TempRoot() {
    static const std::string root = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/peakwright-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    // Registered once the path is made, so that it runs before the path itself is destroyed.
    static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(root); }) == 0;
    (void)removedAtExit;
    return root;
}

inline std::string TempPath(const std::string& name) {
    return TempRoot() + "/" + name;
}

// Runs `work` in a child process, so that this process's heap holds only what the benchmarks make;
// ends the program with `failure` when the child fails.
template <class Work> void RunInChild(const char* failure, Work work) {
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s\n", failure);
        std::exit(1);
    }
}

// Writes the synthetic library of `options` to the folder `path`, in a child process.
inline void SynthesiseLibrary(const std::string& path, const TSynthOptions& options) {
    RunInChild("could not synthesise the library",
               [&] { WritePbmLibrary(path, *MakeSyntheticLib(options)); });
}

} // namespace pw::bench
