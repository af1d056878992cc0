/*
 * Checks CasNumberValid against a table of texts. Blank text passes. Parts may be split by hyphens
 * or line breaks, and each part's digit count and the check digit must fit.
 */
#include "grid/CasNumber.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(CasNumberValid, CheckDigitAndBounds) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"\r\n", true},
        {"7732-18-5", true},
        {"50-00-0", true},
        {"50-0-0", true},
        {"64-17-5", true},
        {"71-43-2", true},
        {"9999999-99-9", false}, // check digit of 9999999-99 is 5
        {"9999999-99-5", true},
        {"7732\n18\n5", true},
        {"7732\r\n18\r\n5", true},
        {"7732\r18\r5", true},
        {"7732-18-5-", true}, // a break at the very end adds no part
        {"7732-18-4", false},
        {"64-17-6", false},
        {"49-00-9", false},
        {"7732-18", false},
        {"7732-18-5-1", false},
        {"7732--18-5", false},
        {"-7732-18-5", false},
        {"12345678-00-0", false},
        {"7732-180-5", false},
        {"7732-18-10", false},
        {"7732-18-x", false},
        {"7732-18-5\n\n", false},
        {"99999999999999999999999-18-5", false},
    };
    // As a check digit example, 7732-18-5 takes the digits from the right, 8, 1, 2, 3, 7, 7,
    // weighted 1 to 6. They sum to 105, whose last digit is 5. A one-digit middle part, as in
    // 50-0-0, also passes.
    for (const auto& tc : cases)
        EXPECT_EQ(CasNumberValid(tc.text), tc.valid) << tc.text;
}

} // namespace
} // namespace pw
