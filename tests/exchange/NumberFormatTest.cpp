/*
 * Checks the fixed-notation writers, whole-number writer and locale number parsers against
 * hand-written cases and, in the randomized tests, against FormatFixed from the shared decimal
 * notation. The helpers turn each append call into a fresh string, so each check sees only the
 * text of one call. Width pads with leading blanks and never cuts a longer result. Rounding is
 * half away from zero on the decimal a value stands for, and a result that rounds to zero loses
 * its minus sign. The parsers accept only the given separator and report failure rather than
 * returning a partial value.
 */
#include "exchange/NumberFormat.h"
#include "exchange/NumberParse.h"
#include "platform/DecimalText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace pw;

namespace {

// Width is a minimum: "41.0" with width 6 gives "  41.0", while 123456 with width 3 stays
// "123456".
std::string Fixed(double v, int decimals, char sep = '.', int width = 0) {
    std::string out;
    AppendFixedNotation(out, v, decimals, sep, width);
    return out;
}

// Keeps the argument a float all the way into AppendFixedNotation, so these checks see float input
// rather than a widened double.
std::string FixedF(float v, int decimals, char sep = '.', int width = 0) {
    std::string out;
    AppendFixedNotation(out, v, decimals, sep, width);
    return out;
}

} // namespace

TEST(NumberFormat, FixedOfDoubles) {
    struct Case {
        double Value;
        int Decimals;
        char Sep;
        int Width;
        const char* Expected;
    };
    const Case cases[] = {
        {2.5, 0, '.', 0, "3"},
        {-2.5, 0, '.', 0, "-3"},
        {0.5, 0, '.', 0, "1"},
        {0.125, 2, '.', 0, "0.13"},
        {1.005, 2, '.', 0, "1.01"}, // the decimal the user typed, not the binary value just below it
        {2.675, 2, '.', 0, "2.68"},
        {12.5, 4, '.', 0, "12.5000"},
        {3.456, 2, '.', 0, "3.46"},
        {-0.04, 1, '.', 0, "0.0"}, // no "-" on a value that rounds to zero
        {-1.25, 1, '.', 0, "-1.3"},
        {650.5, 2, ',', 0, "650,50"},
        {9999, 1, '.', 0, "9999.0"},
        {0, 3, '.', 0, "0.000"},
        {0.0004, 0, '.', 0, "0"},
        {41, 1, '.', 6, "  41.0"},
        {999, 0, '.', 10, "       999"},
        {123456, 0, '.', 3, "123456"},
        {1e20, 1, '.', 0, "100000000000000000000.0"},
        {1e-20, 2, '.', 0, "0.00"},
        {0.999999999, 4, '.', 0, "1.0000"},
        {99.95, 1, '.', 0, "100.0"},
        {4503599627370495.5, 0, '.', 0, "4503599627370496"},
        {-7.5, 0, '.', 5, "   -8"},
    };
    // The streamed value and precision label a failing case, since several cases share an expected
    // text.
    for (const Case& c : cases)
        EXPECT_EQ(Fixed(c.Value, c.Decimals, c.Sep, c.Width), c.Expected)
            << c.Value << " with " << c.Decimals;
}

TEST(NumberFormat, FixedOfFloatsRoundsTheDecimalTheyStandFor) {
    EXPECT_EQ(FixedF(78.046f, 1), "78.0");
    EXPECT_EQ(FixedF(78.45f, 1), "78.5"); // the nearest float is 78.4499969...
    EXPECT_EQ(FixedF(39.0f, 0, '.', 3), " 39");
    EXPECT_EQ(FixedF(1000.0f, 0, '.', 3), "1000");
    EXPECT_EQ(FixedF(-300.0f, 0), "-300");
    // The smallest subnormal rounds to "0" with no sign.
    EXPECT_EQ(FixedF(std::numeric_limits<float>::denorm_min(), 0), "0");
    // FLT_MAX comes out as its full integer digits, not as a rounded short form.
    EXPECT_EQ(FixedF(FLT_MAX, 0), "340282346638528859811704183484516925440");
    EXPECT_EQ(FixedF(16777216.0f, 2), "16777216.00");
    EXPECT_EQ(FixedF(123456789.0f, 0), "123456792"); // whole numbers are written exactly
}

// The fast path must give the digits of the shared decimal notation for every value.
TEST(NumberFormat, SameDigitsAsTheSharedDecimalNotation) {
    // The xorshift state has a fixed seed, so every run checks the same 200000 values.
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        // Precision runs from 0 to 4 decimals.
        const int decimals = static_cast<int>(x % 5);
        // Halves and near-halves at the chosen precision, and plain random values.
        const double base = static_cast<double>((x >> 8) % 2000000) / 1000.0 - 1000.0;
        // On odd steps half a unit of the last kept decimal is added, e.g. 234.567 with 2 decimals
        // becomes 234.572, which sits on a rounding tie or near one.
        double value = i % 2 ? base + 0.5 / std::pow(10.0, decimals) : base;
        // Every seventh value is scaled up to at most about 1e12, so after the float cast it is a
        // whole number too large for a float to hold every integer exactly.
        if (i % 7 == 0) value *= 1e9; // whole floats beyond 2^24
        EXPECT_EQ(Fixed(value, decimals), FormatFixed(value, decimals, '.')) << value << " " << decimals;
        const float single = static_cast<float>(value);
        EXPECT_EQ(FixedF(single, decimals), FormatFixed(single, decimals, '.')) << single << " " << decimals;
    }
}

TEST(NumberFormat, IntegersWithMinimumDigits) {
    std::string out;
    // The third argument is a minimum digit count filled with leading zeros, while 1234567 keeps
    // all seven digits.
    AppendInt(out, 1, 6);
    out += ' ';
    AppendInt(out, 1234567, 6);
    out += ' ';
    AppendInt(out, -42);
    out += ' ';
    AppendInt(out, 0);
    out += ' ';
    // The most negative int64 has no positive counterpart in int64, so this checks that its digits
    // still come out in full.
    AppendInt(out, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(out, "000001 1234567 -42 0 -9223372036854775808");
}

TEST(NumberParse, LocaleNumbers) {
    struct Case {
        const char* Text;
        char Sep;
        bool Ok;
        double Value;
    };
    const Case cases[] = {
        {"78", '.', true, 78},      {"78.11", '.', true, 78.11},
        {"78.11", ',', false, 0},   {"175,301", ',', true, 175.301},
        {"175,301", '.', false, 0}, {"-1.5e3", '.', true, -1500},
        {"+2", '.', true, 2},       {".5", '.', true, 0.5},
        {"5.", '.', true, 5},       {"", '.', false, 0},
        {".", '.', false, 0},       {"1e", '.', false, 0},
        {"1 2", '.', false, 0},     {"NA", '.', false, 0},
        {"inf", '.', false, 0},     {"1e999", '.', false, 0},
        {"1.2.3", '.', false, 0},   {"--1", '.', false, 0},
    };
    for (const Case& c : cases) {
        // Seeded with -1 and compared only when parsing succeeds, because on failure the tests
        // make no claim about the output.
        double value = -1;
        EXPECT_EQ(ParseLocaleDouble(c.Text, c.Sep, value), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
        }
    }
    // The final 1 lies far below double precision, so the result must round to exactly 1.0 and the
    // 100000-digit input must not fail.
    const std::string longDigits = "1." + std::string(100000, '0') + "1";
    double value = 0;
    EXPECT_TRUE(ParseLocaleDouble(longDigits, '.', value));
    EXPECT_EQ(value, 1.0);
    // Four hundred sevens is about 7.8e399, past the double maximum of about 1.8e308, so parsing
    // reports failure instead of giving infinity.
    EXPECT_FALSE(ParseLocaleDouble(std::string(400, '7'), '.', value)); // beyond the double range
}

TEST(NumberParse, DecimalIntegers) {
    int value = 0;
    EXPECT_TRUE(ParseDecimalInt("57", value));
    EXPECT_EQ(value, 57);
    EXPECT_TRUE(ParseDecimalInt("-3", value));
    EXPECT_EQ(value, -3);
    EXPECT_TRUE(ParseDecimalInt("+4", value));
    EXPECT_EQ(value, 4);
    // The whole text must be one signed decimal integer: blanks, a point, a doubled sign and a hex
    // prefix are rejected, and 99999999999 is over the int range.
    for (const char* bad : {"", "5 peaks", "2.0", "+-1", "99999999999", "0x1F"})
        EXPECT_FALSE(ParseDecimalInt(bad, value)) << bad;
}

// The table-driven path (integer part below 10^8, up to 4 decimals) and the digit-by-digit one beyond
// it, with padding, signs and separators, against the shared decimal notation padded by hand.
TEST(NumberFormat, PaddedDigitsOfEveryMagnitude) {
    // Pads the shared notation on the left with blanks up to width, matching what
    // AppendFixedNotation does with width.
    const auto reference = [](auto value, int decimals, char sep, int width) {
        std::string text = FormatFixed(value, decimals, sep);
        if (static_cast<int>(text.size()) < width)
            text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
        return text;
    };
    uint64_t x = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 300000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        // Decimals 0 to 9, width 0 to 13 and either separator come from different bits of the same
        // random word.
        const int decimals = static_cast<int>(x % 10);
        const int width = static_cast<int>((x >> 4) % 14);
        const char sep = (x >> 8) % 2 ? '.' : ',';
        // (x >> 9) % 13 gives 0 to 12, so the scale runs from 10^-3 to 10^9 and reaches both sides
        // of the 10^8 limit of the table path.
        const double magnitude = std::pow(10.0, static_cast<double>((x >> 9) % 13) - 3.0);
        double value = static_cast<double>((x >> 16) % 100000000) / 1e8 * magnitude;
        if ((x >> 12) % 4 == 0) value = -value;
        if ((x >> 14) % 5 == 0) value = std::round(value); // whole numbers, as most masses are
        // Builds the exact tie at this precision and steps one double away from it, e.g. 3.14159
        // with 2 decimals gives floor(314.159) = 314, then 314.5 / 100 = 3.145, moved toward zero,
        // toward the old value or upward.
        if ((x >> 20) % 6 == 0) // halves at the chosen precision and their neighbours
            value = std::nextafter((std::floor(value * std::pow(10.0, decimals)) + 0.5) /
                                       std::pow(10.0, decimals),
                                   (x >> 24) % 3 == 0   ? 0.0
                                   : (x >> 24) % 3 == 1 ? value
                                                        : 1e300);
        EXPECT_EQ(Fixed(value, decimals, sep, width), reference(value, decimals, sep, width))
            << value << " " << decimals << " " << width;
        const float single = static_cast<float>(value);
        EXPECT_EQ(FixedF(single, decimals, sep, width), reference(single, decimals, sep, width))
            << single << " " << decimals << " " << width;
    }
    // Powers of ten and their neighbours cross digit-count changes, and 99999999.5 rounds up past
    // 10^8 into the digit-by-digit path.
    for (const double edge :
         {0.0,     9.0,      10.0, 99.0,    100.0, 999.0,      1000.0,     9999.0,      9999.5,  10000.0,
          99999.0, 100000.0, 1e6,  1e7 - 1, 1e7,   99999999.0, 99999999.5, 100000000.0, 0.00005, 0.99995})
        for (int decimals = 0; decimals <= 5; ++decimals)
            EXPECT_EQ(Fixed(edge, decimals, '.', 6), reference(edge, decimals, '.', 6))
                << edge << " " << decimals;
}
