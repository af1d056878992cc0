/*
 * Checks the Windows-1252 conversions: every single byte survives a round trip through UTF-8, and
 * a character with no Windows-1252 byte, or a broken UTF-8 sequence, comes back as one question
 * mark.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using namespace pw;

TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, KnownCharacters) {
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\u20AC");
    EXPECT_EQ(Cp1252ToUtf8("\xE9"), "\u00E9");
    EXPECT_EQ(Cp1252ToUtf8("\x96"), "\u2013");
    EXPECT_EQ(Cp1252ToUtf8("\xB5g"), "\u00B5g");
    EXPECT_EQ(Utf8ToCp1252("\u03B1-Pinene"), "?-Pinene"); // alpha has no Windows-1252 byte
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");                 // truncated sequence
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "?");             // overlong form
}
