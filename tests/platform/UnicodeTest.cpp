/*
 * Tests the UTF-8 and UTF-16 helpers. NextUtf8 decodes one sequence at an index and moves the
 * index on, and IsValidUtf8 accepts text only when every sequence decodes. AppendUtf8 encodes what
 * NextUtf8 reads back, and Utf16ToUtf8 converts either byte order and joins surrogate pairs.
 */
#include "platform/Unicode.h"

#include <gtest/gtest.h>

using namespace pw;

TEST(Unicode, NextUtf8DecodesOrRefusesEachSequence) {
    const struct {
        std::string Text;
        bool Ok;
        char32_t CodePoint; // when Ok
        size_t Next;        // where the next sequence starts
    } cases[] = {
        {"A", true, 0x41, 1},
        {"\xC3\xA9", true, 0xE9, 2},
        {"\xE2\x82\xAC", true, 0x20AC, 3},
        {"\xF0\x9F\x98\x80", true, 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", true, 0x10FFFF, 4},
        {"\x80", false, 0, 1},                 // continuation byte without a lead
        {"\xF8\x88\x80\x80\x80", false, 0, 1}, // five-byte lead
        {"\xC3", false, 0, 1},                 // cut short at the end
        {"\xE2\x82"
         "A",
         false, 0, 2},                     // stops in front of the byte that broke it
        {"\xC0\xAF", false, 0, 2},         // overlong
        {"\xE0\x80\xAF", false, 0, 3},     // overlong
        {"\xED\xA0\x80", false, 0, 3},     // surrogate
        {"\xF4\x90\x80\x80", false, 0, 4}, // above U+10FFFF
    };
    // On failure the index still moves to where decoding should resume. It goes past a stray byte
    // or a bad lead, stops before the byte that broke a sequence, or skips a whole overlong,
    // surrogate or too-large sequence.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Text));
        size_t i = 0;
        char32_t codePoint = 0;
        EXPECT_EQ(NextUtf8(c.Text, i, codePoint), c.Ok);
        if (c.Ok) {
            EXPECT_EQ(static_cast<uint32_t>(codePoint), static_cast<uint32_t>(c.CodePoint));
        }
        EXPECT_EQ(i, c.Next);
        // Each case holds one sequence, so the text is valid exactly when that sequence decodes
        // and uses every byte.
        EXPECT_EQ(IsValidUtf8(c.Text), c.Ok && c.Next == c.Text.size());
    }
    EXPECT_TRUE(IsValidUtf8(""));
    // Valid sequences before a bad final byte do not make the text valid.
    EXPECT_FALSE(IsValidUtf8("ab\xC3\xA9\xFF"));
}

TEST(Unicode, AppendUtf8WritesWhatNextUtf8Reads) {
    // The smallest and largest code point of each sequence length, from one to four bytes.
    for (char32_t codePoint : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string text;
        AppendUtf8(text, codePoint);
        size_t i = 0;
        char32_t back = 0;
        ASSERT_TRUE(NextUtf8(text, i, back)) << static_cast<uint32_t>(codePoint);
        EXPECT_EQ(static_cast<uint32_t>(back), static_cast<uint32_t>(codePoint));
        EXPECT_EQ(i, text.size());
    }
}

TEST(Unicode, Utf16JoinsPairsAndReplacesLoneSurrogates) {
    const struct {
        std::string Bytes;
        bool BigEndian;
        std::string Utf8;
    } cases[] = {
        {std::string("a\0\xE9\0", 4), false, "a\xC3\xA9"},
        {std::string("\0a\0\xE9", 4), true, "a\xC3\xA9"},
        {std::string("\xD8\x3D\xDE\x00", 4), true, "\xF0\x9F\x98\x80"}, // pair
        {std::string("\xD8\x3D\0a", 4), true,
         "\xEF\xBF\xBD"
         "a"}, // high without low
        {std::string("\xDE\x00\0a", 4), true,
         "\xEF\xBF\xBD"
         "a"},                                                  // low alone
        {std::string("\xD8\x3D\xDE", 3), true, "\xEF\xBF\xBD"}, // pair cut short
        {std::string("\0a\0", 3), true, "a"},                   // odd last byte
    };
    // Lone or cut-short surrogates become one replacement sequence each, and an odd last byte is
    // dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Bytes));
        EXPECT_EQ(Utf16ToUtf8(c.Bytes, c.BigEndian), c.Utf8);
    }
}
