/*
 * Implements the import command, which turns an MSP or JCAMP-DX file into a new library folder
 * through ImportToLibrary. RunImport first checks the arguments, the encoding and whether the
 * target already holds a library. It then fills the import options: a sleep function, the user
 * name and, for sources of kLargeFile bytes or more, a stderr progress callback. After the import
 * it lists refused and shortened entries. On success it clears the target's lock, unless
 * --keep-lock is given or another user holds the lock.
 */
#include "cli/CliCommand.h"
#include "exchange/LibraryImport.h"
#include "formats/PbmFormat.h"
#include "model/Lib.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Identity.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace pw::cli {

namespace {

constexpr const char* kUsage =
    "usage: peakwright-cli import IN.msp|IN.jdx OUT.L [--encoding NAME] [--overwrite] [--keep-lock]";
// 8 << 20 is 8388608 bytes; the int shift result converts to uintmax_t.
constexpr uintmax_t kLargeFile = 8 << 20; // from this size on, progress is shown
constexpr size_t kRefusalsShown = 20;

// Progress on stderr: one line updated in place on a terminal, a line per tenth otherwise.
ProgressFn StderrProgress() {
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    // shown starts at -1, so the first call always prints, even at 0%. It is captured by value and
    // the lambda is mutable, so each returned callback keeps its own.
    return [terminal, shown = int64_t{-1}](int64_t position, int64_t limit, bool done) mutable {
        // A limit of 0 or less counts as 100%. Off a terminal the percent is rounded down to
        // tenths: 37% gives step 30, printed once until 40 is reached.
        const int64_t percent = limit > 0 ? position * 100 / limit : 100;
        const int64_t step = terminal ? percent : percent / 10 * 10;
        if (step != shown)
            std::fprintf(stderr, terminal ? "\rImporting: %3lld%%" : "Importing: %lld%%\n",
                         static_cast<long long>(step));
        shown = step;
        // The in-place line gets its newline only when done; off a terminal every line already
        // ends with one.
        if (terminal && done) std::fputc('\n', stderr);
    };
}

// The first kRefusalsShown of `entries`, one line each, and how many more there are.
void PrintEntries(const std::string& source, const std::vector<TImportRefusal>& entries) {
    // Both bounds are checked, so fewer than kRefusalsShown entries all print. With 25 entries, 20
    // print and then "... and 5 more".
    for (size_t i = 0; i < entries.size() && i < kRefusalsShown; ++i)
        std::fprintf(stderr, "%s\n", ImportRefusalText(source, entries[i]).c_str());
    if (entries.size() > kRefusalsShown)
        std::fprintf(stderr, "... and %zu more\n", entries.size() - kRefusalsShown);
}

const char* FormatName(TImportFormat format) {
    // Any format other than JCamp is reported as MSP.
    return format == TImportFormat::JCamp ? "JCAMP-DX" : "MSP";
}

int RunImport(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"overwrite", "keep-lock"});
    if (parsed.Positional().size() != 2) throw PwError(kUsage);
    const std::string& source = parsed.Positional()[0];
    const std::string& target = parsed.Positional()[1];
    TImportOptions options;
    if (parsed.Has("encoding") && !ParseTextEncoding(parsed.Value("encoding"), options.Encoding))
        throw PwError("option --encoding needs one of " + std::string(kTextEncodingNames) + ", not \"" +
                      parsed.Value("encoding") + "\"");
    // Without --overwrite, a target whose header file exists is refused before any import work
    // starts.
    if (!parsed.Has("overwrite") && FileExists(FindFileNoCase(target, kPbmHeader)))
        throw PwError(target + " already holds a library; give --overwrite to replace it");
    options.Pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    options.UserName = CurrentUserIdentity();
    std::error_code error;
    // The error_code overload does not throw; a size that cannot be read just leaves progress off.
    const uintmax_t size = std::filesystem::file_size(source, error);
    if (!error && size >= kLargeFile) options.Progress = StderrProgress();

    const TImportSummary summary = ImportToLibrary(source, target, options);
    PrintEntries(source, summary.Refused);
    PrintEntries(source, summary.Shortened);
    // Refusals were already listed above. Zero written entries gives exit status 1 and skips the
    // lock handling.
    if (summary.Written == 0) {
        std::fprintf(stderr, "Nothing imported from %s (%s): %zu entries refused\n", source.c_str(),
                     FormatName(summary.Format), summary.Refused.size());
        return 1;
    }
    // The lock is cleared only when it is ours or there is none; another user's lock stays.
    if (!parsed.Has("keep-lock") && TLib::LockedByMeOrNone(target, options.UserName)) TLib::ClearLock(target);
    std::printf("Wrote %d entries to %s from %s (%s); %zu refused", summary.Written, target.c_str(),
                source.c_str(), FormatName(summary.Format), summary.Refused.size());
    if (!summary.Shortened.empty()) std::printf("; %zu with texts cut", summary.Shortened.size());
    std::printf("\n");
    return 0;
}

const CliRegistration
    registration({"import",
                  "import IN.msp|IN.jdx OUT.L [--encoding NAME] [--overwrite] [--keep-lock]  "
                  "make a library of an MSP or JCAMP-DX file (entries await processing)",
                  RunImport});

} // namespace

} // namespace pw::cli
