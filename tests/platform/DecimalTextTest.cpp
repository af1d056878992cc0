/*
 * Tests decimal text in both directions. FormatFixed rounds halves away from zero and uses a
 * caller-chosen separator. ParseDecimal accepts only a plain signed number with an optional
 * exponent, surrounding spaces and the given separator.
 */
#include "platform/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pw {
namespace {

TEST(FormatFixed, RoundsHalvesAwayFromZeroWithTheGivenSeparator) {
    const struct {
        double value;
        int decimals;
        char separator;
        const char* text;
    } cases[] = {
        {0.25, 1, '.', "0.3"},
        {-0.25, 1, '.', "-0.3"},
        {2.5, 0, '.', "3"},
        {-2.5, 0, '.', "-3"},
        {0.125, 2, ',', "0,13"},
        {80.1f, 1, '.', "80.1"},
        {-300, 1, ',', "-300,0"},
        {9.96, 1, '.', "10.0"},
        {999.9999, 3, '.', "1000.000"},
        {-0.04, 1, '.', "0.0"},
        {0, 3, '.', "0.000"},
        {1234, 0, '.', "1234"},
        {1e20, 0, '.', "100000000000000000000"},
        {0.15, 1, '.', "0.2"}, // the decimal 0.15 the double stands for
        {std::nan(""), 1, '.', "NAN"},
        {-INFINITY, 1, '.', "-INF"},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(FormatFixed(tc.value, tc.decimals, tc.separator), tc.text) << tc.value;
    // The largest double has 309 integer digits, so with the point and one decimal the text is 311
    // characters long.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 1, '.').size(), 311u);
    // A float rounds the decimal it stands for, not the binary value just below it.
    EXPECT_EQ(FormatFixed(78.45f, 1, '.'), "78.5");
    // Widened to double, the value is the binary number just below 78.45, which rounds down.
    EXPECT_EQ(FormatFixed(static_cast<double>(78.45f), 1, '.'), "78.4");
    EXPECT_EQ(FormatFixed(1e-30f, 2, '.'), "0.00");
    // Negative zero prints without a sign, just as -0.04 rounded to one place does above.
    EXPECT_EQ(FormatFixed(-0.0f, 1, '.'), "0.0");
}

TEST(ParseDecimal, AcceptsPlainNumbersOnly) {
    const struct {
        const char* text;
        char separator;
        bool ok;
        long double value;
    } cases[] = {
        {"12.5", '.', true, 12.5L}, {" -3 ", '.', true, -3},  {"+4", '.', true, 4},
        {"1,5", ',', true, 1.5L},   {"1.5", ',', false, 0},   {".5", '.', true, 0.5L},
        {"5.", '.', true, 5},       {"1e3", '.', true, 1000}, {"2E-2", '.', true, 0.02L},
        {"", '.', false, 0},        {".", '.', false, 0},     {"-", '.', false, 0},
        {"1e", '.', false, 0},      {"1 2", '.', false, 0},   {"0x10", '.', false, 0},
        {"inf", '.', false, 0},     {"nan", '.', false, 0},   {"1e99999", '.', false, 0},
        {"1,000.5", '.', false, 0},
    };
    // A case fails for the wrong separator ("1.5" when ',' is expected), a hex or named value, a
    // thousands group or an exponent beyond range; its value is not compared.
    for (const auto& tc : cases) {
        long double value = -1;
        EXPECT_EQ(ParseDecimal(tc.text, tc.separator, value), tc.ok) << tc.text;
        if (tc.ok) {
            EXPECT_EQ(value, tc.value) << tc.text;
        }
    }
}

TEST(ParseDecimal, KeepsPrecisionBeyondDouble) {
    // Without more mantissa bits than double, "0.1" would parse to exactly the double's value and
    // the check below could not pass.
    if (std::numeric_limits<long double>::digits <= std::numeric_limits<double>::digits)
        GTEST_SKIP() << "long double is no wider than double here";
    long double value = 0;
    ASSERT_TRUE(ParseDecimal("0.1", '.', value));
    EXPECT_NE(value, static_cast<long double>(0.1)) << "wider than a double where the platform allows";
}

} // namespace
} // namespace pw
