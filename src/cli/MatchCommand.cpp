/*
 * Implements the match command. It scores every library entry against one chosen entry with Match,
 * repeated for timing, then prints the top N by score. Match leaves each score in the entry's
 * Match field; the command copies the scores out and ranks list positions with a partial sort. The
 * ranked list goes to stdout, flushed before the timing line goes to stderr.
 */
#include "cli/CliCommand.h"
#include "cli/CliLibrary.h"
#include "grid/Match.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

namespace pw::cli {

namespace {

// Scores every entry against entry K and prints the best N, best first, ties in list order.
int RunMatch(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"condensed", "header-only"});
    if (parsed.Positional().size() != 1 || !parsed.Has("entry"))
        throw PwError("usage: peakwright-cli match LIB.L --entry K [--condensed] [--top N] [--repeat R]");
    const long long top = parsed.Number("top", 10);
    const long long repeat = parsed.Number("repeat", 1);
    // --top 0 is allowed and prints no entries; --repeat only multiplies the timed work.
    if (top < 0) throw PwError("option --top needs a number of 0 or more");
    if (repeat < 1) throw PwError("option --repeat needs a number of 1 or more");
    const bool condensed = parsed.Has("condensed");
    const auto lib = OpenCliLibrary(parsed.Positional()[0], parsed.Has("header-only"));
    // --entry is a 1-based list position, checked against Count after the open; the fallback 0 is
    // always refused.
    const long long k = parsed.Number("entry", 0);
    if (k < 1 || k > lib->Count())
        throw PwError("option --entry needs a list position from 1 to " + std::to_string(lib->Count()));

    // The editor's scoring, so that both give the same scores at the same speed.
    const TCompound& chosen = (*lib)[static_cast<int>(k - 1)];
    const auto start = std::chrono::steady_clock::now();
    // Each pass rescores all entries; the scores read below are those the last pass left.
    for (long long pass = 0; pass < repeat; ++pass)
        Match(*lib, &chosen, condensed);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Scores are copied into a vector so the comparator indexes it directly instead of going
    // through the library.
    std::vector<uint16_t> scores(static_cast<size_t>(lib->Count()));
    for (int i = 0; i < lib->Count(); ++i)
        scores[static_cast<size_t>(i)] = (*lib)[i].Match;

    std::vector<int> order(scores.size());
    std::iota(order.begin(), order.end(), 0);
    // top may exceed the entry count, and min keeps the sorted prefix inside the vector: with 5
    // entries and --top 10, 5 are shown.
    const size_t shown = std::min(order.size(), static_cast<size_t>(top));
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                      [&](int a, int b) {
                          if (scores[static_cast<size_t>(a)] != scores[static_cast<size_t>(b)])
                              return scores[static_cast<size_t>(a)] > scores[static_cast<size_t>(b)];
                          // Equal scores keep list order, lower position first, so repeated runs
                          // print the same order.
                          return a < b;
                      });
    for (size_t i = 0; i < shown; ++i) {
        // The printed number is the entry's Index field, not its list position order[i].
        const TCompound& c = (*lib)[order[i]];
        std::printf("%d\t%u\t%s\n", c.Index, static_cast<unsigned>(scores[static_cast<size_t>(order[i])]),
                    Cp1252ToUtf8(c.Name()).c_str());
    }
    std::fflush(stdout);
    std::fprintf(stderr, "Scored %d entries %lld times in %.3f s\n", lib->Count(), repeat, took.count());
    return 0;
}

const CliRegistration registration({"match", "match LIB.L --entry K [--condensed] [--top N] [--repeat R]",
                                    RunMatch});

} // namespace

} // namespace pw::cli
