/*
 * Writes a four-entry library in the fixture and runs the cells and sort commands on it, comparing
 * their whole stdout. The cells command prints a tab-separated grid of formatted or raw values.
 * The sort command prints entry numbers in the order its keys give. Each listed usage error must
 * end with status 1 and empty stdout.
 */
#include "formats/PbmWriter.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pw;
using pw::test::CliRun;
using pw::test::RunCli;

namespace {

// Four entries: two names equal but for letter case, one excluded pair, a two-line name.
class GridCli : public ::testing::Test {
protected:
    void SetUp() override {
        const struct {
            const char* name;
            float bp;
            bool off;
            float mw;
        } entries[] = {
            {"beta", 80.1f, true, 78.114f},
            {"Alpha", -300, false, 92.141f},
            {"alpha", 100, true, 78.114f},
            {"Gamma\nline2", 0.25f, false, 16.043f}, // tenths on disk: 0.25 is kept as 0.2
        };
        // The owned vector keeps the compounds alive until WritePbmLibrary has written them. The
        // list vector holds only their addresses, which is what the writer takes.
        std::vector<std::unique_ptr<TCompound>> owned;
        std::vector<const TCompound*> list;
        for (const auto& e : entries) {
            auto c = std::make_unique<TCompound>();
            c->SetName(e.name);
            c->SetBoilingPoint(e.bp);
            c->SetMeltingPoint(-300);
            c->SetOff(e.off);
            c->SetMolWeight(e.mw);
            // Header and condense indexes are 1-based list positions, giving entry numbers 1 to 4.
            c->SetHeaderIndex(static_cast<int32_t>(list.size()) + 1);
            c->SetCondenseIndex(c->HeaderIndex());
            c->Full = {{41, 500, 0}, {43, 1000, 0}};
            c->Norm = {{41, 5000, 0}, {43, 10000, 0}};
            c->Condensed = {{43, 1000, 0}};
            list.push_back(c.get());
            owned.push_back(std::move(c));
        }
        WritePbmLibrary(Lib, list);
    }
    test::TempDir Dir;
    // Lib is initialized from Dir, which is declared first and so is constructed first.
    std::string Lib = Dir / "GRID.L";
};

TEST_F(GridCli, CellsPrintsTheGridFormattedOrRaw) {
    const CliRun formatted = RunCli({"cells", Lib, "--columns", "#,Name,BP,MP,Include,MW,Match,Full,Cond"});
    EXPECT_EQ(formatted.Status, 0);
    // In the formatted view, a boiling or melting point of -300 shows as an empty cell. Include is
    // 0 for an excluded entry and -1 otherwise. MW has one decimal, Full and Cond give peak counts
    // (2 and 1), and a newline in a name is written as backslash n.
    EXPECT_EQ(formatted.Out, "#\tName\tBP\tMP\tInclude\tMW\tMatch\tFull\tCond\n"
                             "1\tbeta\t80.1\t\t0\t78.1\t\t2\t1\n"
                             "2\tAlpha\t\t\t-1\t92.1\t\t2\t1\n"
                             "3\talpha\t100.0\t\t0\t78.1\t\t2\t1\n"
                             "4\tGamma\\nline2\t0.2\t\t-1\t16.0\t\t2\t1\n");
    const CliRun raw = RunCli({"cells", Lib, "--raw", "--decimal", ",", "--columns", "name,bp"});
    EXPECT_EQ(raw.Status, 0);
    // The raw view keeps -300 as -300,0 and uses the given decimal comma. Column names match
    // regardless of letter case, as name,bp shows.
    EXPECT_EQ(raw.Out, "Name\tBP\nbeta\t80,1\nAlpha\t-300,0\nalpha\t100,0\nGamma\\nline2\t0,2\n");
}

TEST_F(GridCli, CellsDefaultColumns) {
    const CliRun run = RunCli({"cells", Lib});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.substr(0, run.Out.find('\n')),
              "#\tName\tInfo\tFormula\tCompany\tCAS\tMW\tBP\tMP\tRT\tRI\tUI\tInclude\tMatch\tFull\tCond");
    // Output is one header line plus one line per entry, so five newlines.
    EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 5);
}

TEST_F(GridCli, SortAppliesTheKeysInTurn) {
    // Each key is applied in turn as a stable sort, so the last key decides first and earlier keys
    // only order its ties; --desc reverses the key just before it. For Name then Include, Include
    // puts 2 and 4 (-1) before 3 and 1 (0), and the earlier case-blind name sort keeps Alpha
    // before Gamma and alpha before beta. Match is blank for every entry, so sorting by it leaves
    // list order.
    const struct {
        std::vector<std::string> keys;
        const char* order;
    } cases[] = {
        {{"--by", "Name"}, "2\n3\n1\n4\n"},
        {{"--by", "Name", "--desc"}, "4\n1\n2\n3\n"},
        {{"--by", "Name", "--then", "Include"}, "2\n4\n3\n1\n"},
        {{"--by", "MW", "--desc", "--then", "name"}, "2\n3\n1\n4\n"},
        {{"--by", "MW", "--then", "Include", "--desc"}, "1\n3\n4\n2\n"},
        {{"--by", "Match"}, "1\n2\n3\n4\n"},
    };
    for (const auto& tc : cases) {
        std::vector<std::string> args{"sort", Lib};
        args.insert(args.end(), tc.keys.begin(), tc.keys.end());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.Status, 0) << tc.order;
        EXPECT_EQ(run.Out, tc.order);
    }
}

TEST_F(GridCli, UsageErrorsFailWithoutOutput) {
    const std::vector<std::vector<std::string>> cases = {
        {"cells", Lib, "--columns", "Name,Nmae"},
        {"cells"},
        {"cells", Dir / "MISSING.L"},
        {"sort", Lib},
        {"sort", Lib, "--by", "Nam"},
        {"sort", Lib, "--desc", "--by", "Name"},
        {"sort", Lib, "--then", "Name"},
        {"sort", Lib, "--by", "Name", "--by", "MW"},
    };
    for (const auto& args : cases) {
        const CliRun run = RunCli(args);
        // Printing args.back() labels each failing case in the message.
        EXPECT_EQ(run.Status, 1) << args.back();
        EXPECT_EQ(run.Out, "") << args.back();
    }
}

} // namespace
