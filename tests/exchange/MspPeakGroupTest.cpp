/*
 * Checks that the fast table-based writer of one MSP peak group, TryPutMspPeakGroupFast, and its
 * fallback PutMspPeakGroup give byte for byte the text of PutMspPeakGroupGeneral. Random peaks of
 * every kind are used, including NaN and infinity. A second test checks that whole peak lists from
 * AppendMspEntry equal those general groups, five to a line. Fixed seeds make the random inputs
 * the same on every run.
 */
#include "exchange/MspPeakGroup.h"
#include "exchange/MspExport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace pw;

namespace {

// Masses and responses of every kind the groups meet: whole and fractional, halves and near-halves of
// the abundance, negative, huge, infinite, not a number.
TMassResp RandomPeak(std::mt19937& random) {
    // pick gives a whole number from 0 to n-1, and real gives a value in [low, high).
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto real = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    float mass = 0;
    switch (pick(6)) {
    case 0:
        mass = static_cast<float>(pick(1200));
        break;
    case 1:
        mass = static_cast<float>(real(0, 1000));
        break;
    case 2:
        mass = static_cast<float>(pick(1000)) + 0.5f;
        break;
    case 3:
        mass = static_cast<float>(real(-1e6, 1e30));
        break;
    case 4:
        mass = pick(2) ? std::numeric_limits<float>::quiet_NaN() : -std::numeric_limits<float>::infinity();
        break;
    default:
        mass = static_cast<float>(pick(1000));
        break;
    }
    float resp = 0;
    switch (pick(7)) {
    case 0:
        resp = static_cast<float>(pick(100000));
        break;
    case 1:
        // Tens plus five land on a half once the writer divides by ten (45 gives 4.5), the case
        // where rounding direction decides the digit.
        resp = static_cast<float>(pick(10000) * 10 + 5);
        break;
    case 2:
        // One float step toward 0 or toward 1e6 from such a half, so the rounding must follow the
        // exact value rather than a rounded one.
        resp = std::nextafter(static_cast<float>(pick(10000) * 10 + 5), pick(2) ? 0.0f : 1e6f);
        break;
    case 3:
        resp = static_cast<float>(real(0, 100000));
        break;
    case 4:
        // Around 100000 the written abundance crosses from 9999 to 10001, past its four columns.
        resp = static_cast<float>(real(99990, 100010));
        break;
    case 5:
        resp = pick(2) ? std::numeric_limits<float>::infinity() : static_cast<float>(real(-100, 1e20));
        break;
    default:
        resp = static_cast<float>(real(10, 10000));
        break;
    }
    return {mass, resp, 0};
}

// The reference text for one peak, from the general writer.
std::string GeneralGroup(const TMassResp& peak) {
    char text[kMspGroupMaxChars];
    return std::string(text, PutMspPeakGroupGeneral(text, peak));
}

} // namespace

TEST(MspPeakGroup, TableGroupsEqualTheGeneralNotation) {
    std::mt19937 random(20261212);
    int taken = 0;
    // A null return means the fast writer declined the peak, and PutMspPeakGroup writes it
    // instead. Either way the text must equal the general one, and taken counts the peaks the fast
    // path wrote.
    for (int i = 0; i < 400000; ++i) {
        const TMassResp peak = RandomPeak(random);
        char text[kMspGroupMaxChars];
        char* end = TryPutMspPeakGroupFast(text, peak);
        if (end) ++taken;
        if (!end) end = PutMspPeakGroup(text, peak);
        ASSERT_EQ(std::string(text, end), GeneralGroup(peak)) << peak.Mass << " " << peak.Resp;
    }
    EXPECT_GT(taken, 50000); // the table path is the one being compared
}

// Whole peak lists, long ones handed over in pieces with groups of huge numbers among them.
TEST(MspPeakGroup, PeakListsEqualTheGeneralGroupsFiveToALine) {
    std::mt19937 random(7);
    // The sizes cover an empty list, one peak, the five-per-line edge at 5 and 6, and lists long
    // enough to be written in pieces.
    for (const int size : {0, 1, 5, 6, 150, 1200, 5000}) {
        TCompound c;
        for (int i = 0; i < size; ++i)
            c.Norm.push_back(RandomPeak(random));
        std::string groups;
        int count = 0;
        for (const TMassResp& peak : c.Norm) {
            // This is the exporter's rule for leaving a peak out. Written as !(>= 10), it also
            // drops NaN abundances.
            if (!(peak.Resp >= 10)) continue;
            // A line break goes before the 6th, the 11th and every later fifth group, never before
            // the first.
            if (count > 0 && count % 5 == 0) groups += "\r\n";
            groups += GeneralGroup(peak);
            ++count;
        }
        std::string entry;
        TExportOptions options;
        options.RetentionIndexField = riNone;
        AppendMspEntry(entry, c, 1, options);
        EXPECT_EQ(entry.substr(entry.find("NUM PEAKS: ")),
                  "NUM PEAKS: " + std::to_string(count) + "\r\n" + groups + "\r\n\r\n")
            << size;
    }
}
