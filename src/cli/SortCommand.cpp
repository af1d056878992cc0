/*
 * Implements the sort command. It reads an ordered list of sort keys from --by, --then and --desc,
 * opens the library and applies SortByField once per key, first to last. Each later key therefore
 * sorts the result of the earlier ones. Each entry's Index is then printed, one per line, and the
 * timing goes to stderr only with --time.
 */
#include "cli/CliCommand.h"
#include "cli/CliLibrary.h"
#include "grid/FieldInfo.h"
#include "grid/SortByField.h"
#include "platform/Error.h"

#include <chrono>
#include <cstdio>

namespace pw::cli {

namespace {

constexpr const char* kSortUsage =
    "sort LIB.L --by HEADER [--desc] [--then HEADER [--desc] ...] [--time] [--header-only]";

// One column to sort by and its direction; Desc starts false and is set by a --desc that follows.
struct TSortKey {
    TDataField Field;
    bool Desc;
};

// "--by" and every "--then" start a key; a "--desc" right after a key's header makes it descending.
std::vector<TSortKey> KeysInOrder(const CliArgs& parsed) {
    std::vector<TSortKey> keys;
    // True only directly after --by or --then. Any other option in between, or a second --desc,
    // clears it.
    bool descAllowed = false;
    for (const auto& [name, value] : parsed.InOrder()) {
        if (name == "by" || name == "then") {
            // Fails when --by comes with keys already present, or --then with none: "--then A --by
            // B" and a second --by both throw.
            if ((name == "by") != keys.empty()) throw PwError("give --by once, before any --then");
            TDataField field = dfNone;
            if (!FieldByHeader(value, field)) throw PwError("no column has the header \"" + value + "\"");
            keys.push_back({field, false});
            descAllowed = true;
        } else if (name == "desc") {
            if (!descAllowed) throw PwError("--desc belongs right after the header of --by or --then");
            // descAllowed is only true after a push, so keys is never empty here.
            keys.back().Desc = true;
            descAllowed = false;
        } else {
            descAllowed = false;
        }
    }
    // Reached when neither --by nor --then was given.
    if (keys.empty()) throw PwError(std::string("usage: peakwright-cli ") + kSortUsage);
    return keys;
}

// Sorts like successive header double-clicks, one key after the other, and prints the "#" column.
int RunSort(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"desc", "time", "header-only"});
    if (parsed.Positional().size() != 1) throw PwError(std::string("usage: peakwright-cli ") + kSortUsage);
    const std::vector<TSortKey> keys = KeysInOrder(parsed);
    const auto lib = OpenCliLibrary(parsed.Positional()[0], parsed.Has("header-only"));

    const auto start = std::chrono::steady_clock::now();
    for (const TSortKey& key : keys)
        SortByField(*lib, key.Field, key.Desc);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    // The output is built in one string and written with a single fwrite.
    std::string out;
    for (const auto& c : *lib) {
        out += std::to_string(c->Index);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    // The timing covers only the sorts, not the open or the printing.
    if (parsed.Has("time"))
        std::fprintf(stderr, "Sorted %d entries by %zu keys in %.3f s\n", lib->Count(), keys.size(),
                     took.count());
    return 0;
}

const CliRegistration registration({"sort", kSortUsage, RunSort});

} // namespace

} // namespace pw::cli
