#pragma once

// What the benchmark programs share: the size of the synthetic library, a temporary folder, work done in
// a child process, and runs of the program itself in a fresh process.

#include "formats/PbmWriter.h"
#include "model/Synthetic.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// Writes the synthetic library of PW_BENCH_ENTRIES and PW_BENCH_PEAKS to the folder `path`, in a child
// process, and says what it wrote.
inline void SynthesiseLibraryFromEnv(const std::string& path) {
    const TSynthOptions options = SynthOptionsFromEnv();
    SynthesiseLibrary(path, options);
    std::fprintf(stderr, "library: %d entries, %d peaks in %s\n", options.Entries, options.Peaks,
                 path.c_str());
}

// What a run of this program in a fresh process reported: the seconds it printed, and the resources it
// used as the kernel counted them.
struct TFreshRun {
    double Seconds = 0;
    rusage Usage{};
};

// Runs this program again with `args` (its name first) and waits for it; nothing when it failed.
inline std::optional<TFreshRun> RunFreshProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char text[64] = {};
    const ssize_t n = ::read(pipeFds[0], text, sizeof text - 1);
    ::close(pipeFds[0]);
    int status = 0;
    TFreshRun run;
    ::wait4(child, &status, 0, &run.Usage);
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    run.Seconds = std::atof(text);
    return run;
}

} // namespace pw::bench
