/*
 * Checks four small text writers and readers: line-wrapped Base64, XML escaping of single-byte
 * text, decoding by byte order mark, and local timestamps with zone offsets. Base64 is also
 * compared with a plain six-bits-at-a-time encoder over every length below 400 bytes.
 * ScopedTimeZone sets TZ and calls tzset for the length of a scope, then restores the earlier
 * setting, so time formatting in one test does not leak into the next.
 */
#include "exchange/Base64.h"
#include "exchange/LocalTimeText.h"
#include "exchange/TextDecode.h"
#include "exchange/XmlText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace pw;

namespace {

// The encoder takes raw bytes, so the string storage is passed as uint8_t.
std::string Base64(const std::string& bytes) {
    std::string out;
    AppendBase64Lines(out, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return out;
}

std::string Xml(const std::string& text) {
    std::string out;
    AppendXmlText(out, text);
    return out;
}

} // namespace

TEST(Base64, StandardVectors) {
    EXPECT_EQ(Base64(""), "");
    EXPECT_EQ(Base64("f"), "Zg==");
    EXPECT_EQ(Base64("fo"), "Zm8=");
    EXPECT_EQ(Base64("foo"), "Zm9v");
    EXPECT_EQ(Base64("foobar"), "Zm9vYmFy");
    // These input bytes make the two last alphabet characters, '+' and '/', appear.
    EXPECT_EQ(Base64(std::string("\xFB\xFF", 2)), "+/8=");
}

TEST(Base64, LineEndAfterEvery76Characters) {
    // 57 bytes are 19 three-byte groups, which give exactly 76 characters, and the line end still
    // follows, for a total of 78.
    const std::string exact = Base64(std::string(57, 'x')); // 76 characters
    EXPECT_EQ(exact.size(), 78u);
    EXPECT_EQ(exact.substr(76), "\r\n");
    // The 58th byte becomes one more 4-character group with padding on a second line, so 76 + 2 +
    // 4 = 82.
    const std::string longer = Base64(std::string(58, 'x'));
    EXPECT_EQ(longer.substr(76, 2), "\r\n");
    EXPECT_EQ(longer.size(), 76u + 2 + 4);
}

// The table-driven encoder against a plain one, six bits at a time, on random bytes of every length
// around the line size.
TEST(Base64, SameAsSixBitsAtATime) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto reference = [&](const std::string& bytes) {
        std::string text;
        for (size_t i = 0; i < bytes.size(); i += 3) {
            uint32_t v = 0;
            for (size_t k = 0; k < 3; ++k)
                v = v << 8 | (i + k < bytes.size() ? static_cast<uint8_t>(bytes[i + k]) : 0u);
            // Characters carrying data per group: 1 leftover byte gives 4/3 + 1 = 2, 2 bytes give
            // 8/3 + 1 = 3, a full group gives 4, and the rest are '='.
            const size_t chars = std::min<size_t>(4, (bytes.size() - i) * 4 / 3 + 1);
            for (size_t k = 0; k < 4; ++k)
                text += k < chars ? alphabet[(v >> (18 - 6 * k)) & 63] : '=';
        }
        std::string lines;
        for (size_t i = 0; i < text.size(); i += 76) {
            lines += text.substr(i, 76);
            // A line end follows every full 76-character line, including the last one, which
            // matches the 57-byte case.
            if (text.size() - i >= 76) lines += "\r\n";
        }
        return lines;
    };
    uint64_t x = 0x2545F4914F6CDD1Dull;
    for (size_t size = 0; size < 400; ++size) {
        std::string bytes;
        for (size_t i = 0; i < size; ++i) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            // Takes a byte from the upper half of the state.
            bytes += static_cast<char>(x >> 32);
        }
        EXPECT_EQ(Base64(bytes), reference(bytes)) << size;
    }
}

TEST(XmlText, EscapingTable) {
    EXPECT_EQ(Xml("A&B <1>"), "A&amp;B &lt;1&gt;");
    EXPECT_EQ(Xml("\"it's\""), "&quot;it&apos;s&quot;");
    // Bytes from 0xA0 up are written as character references equal to the byte value, e.g. 0xE9
    // gives &#233;.
    EXPECT_EQ(Xml("caf\xE9"), "caf&#233;");
    EXPECT_EQ(Xml("30\xB0"), "30&#176;");
    EXPECT_EQ(Xml("\xA0\xFF"), "&#160;&#255;");
    // 0x96 and 0x97 both become a plain '-'.
    EXPECT_EQ(Xml("a\x96z\x97"), "a-z-");
    EXPECT_EQ(Xml("\x80 \x85"), "\xE2\x82\xAC \xE2\x80\xA6"); // euro sign, ellipsis in UTF-8
}

TEST(XmlText, ForbiddenControlBytesBecomeBlanks) {
    // The explicit length of 10 keeps the embedded NUL and the bytes after it, which a plain C
    // string would cut off.
    EXPECT_EQ(Xml(std::string("a\x00"
                              "b\x01\x08\x0B\x0C\x0E\x1F"
                              "c",
                              10)),
              "a b      c");
    // Tab, CR and LF are the control bytes kept as they are, and 0x7F is kept as well.
    EXPECT_EQ(Xml("tab\there\r\nline"), "tab\there\r\nline");
    EXPECT_EQ(Xml("\x7F"), "\x7F");
}

TEST(TextDecode, ByteOrderMarks) {
    std::string decoded;
    // Returns false and decodes nothing when the text has no byte order mark.
    EXPECT_FALSE(DecodeByByteOrderMark("Name: x", decoded));
    // The UTF-8 mark is stripped and the two-byte sequence C3 A9 comes out as the single byte
    // 0xE9.
    EXPECT_TRUE(DecodeByByteOrderMark("\xEF\xBB\xBFNa\xC3\xA9", decoded));
    EXPECT_EQ(decoded, "Na\xE9");
    // After FF FE the code units are little-endian and after FE FF they are big-endian. Characters
    // without a single-byte form come out as '?'.
    EXPECT_TRUE(DecodeByByteOrderMark(std::string("\xFF\xFEN\0\xE9\0\xAC\x20", 8), decoded));
    EXPECT_EQ(decoded, "N\xE9\x80");
    EXPECT_TRUE(DecodeByByteOrderMark(std::string("\xFE\xFF\0N\x4E\x2D\xD8\x3D\xDE\x00\0", 11), decoded));
    EXPECT_EQ(decoded, "N??"); // a CJK character, a surrogate pair, a stray odd byte dropped
    EXPECT_TRUE(DecodeByByteOrderMark(std::string("\xFF\xFE\x00\xD8", 4), decoded));
    EXPECT_EQ(decoded, "?"); // unpaired surrogate
}

namespace {

// Runs with the TZ variable set, restoring it afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // FHadOld tells an unset TZ apart from one that was set, so the destructor can unset TZ
        // rather than set it to an empty value.
        if (const char* old = std::getenv("TZ")) FOld = old, FHadOld = true;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (FHadOld)
            ::setenv("TZ", FOld.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string FOld;
    bool FHadOld = false;
};

// The zone lasts only for this call, so each expectation below runs under its own TZ.
std::string LocalText(const char* tz, int64_t epochMs) {
    ScopedTimeZone zone(tz);
    TLocalTimeText text;
    std::string out;
    text.Append(out, std::chrono::system_clock::time_point(std::chrono::milliseconds(epochMs)));
    return out;
}

} // namespace

TEST(LocalTimeText, DateTimeWithZoneOffset) {
    const int64_t t = 1714564002123; // 2024-05-01T11:46:42.123Z
    EXPECT_EQ(LocalText("UTC0", t), "2024-05-01T11:46:42.123Z");
    // POSIX TZ offsets have the opposite sign: "XXX-2" is two hours ahead of UTC and prints
    // +02:00, while UTC0 prints Z.
    EXPECT_EQ(LocalText("XXX-2", t), "2024-05-01T13:46:42.123+02:00");
    EXPECT_EQ(LocalText("XXX+5", t), "2024-05-01T06:46:42.123-05:00");
    EXPECT_EQ(LocalText("XXX-5:30", t), "2024-05-01T17:16:42.123+05:30");
    // Milliseconds are always three digits, so 7 ms becomes .007.
    EXPECT_EQ(LocalText("UTC0", 7), "1970-01-01T00:00:00.007Z");
}

TEST(LocalTimeText, EachReadingKeepsItsMilliseconds) {
    ScopedTimeZone zone("UTC0");
    // One TLocalTimeText serves several readings within a second and across a second boundary, and
    // each line must keep its own milliseconds.
    TLocalTimeText text;
    std::string out;
    using std::chrono::milliseconds;
    text.Append(out, std::chrono::system_clock::time_point(milliseconds(1000)));
    out += ' ';
    text.Append(out, std::chrono::system_clock::time_point(milliseconds(1999)));
    out += ' ';
    text.Append(out, std::chrono::system_clock::time_point(milliseconds(2000)));
    EXPECT_EQ(out, "1970-01-01T00:00:01.000Z 1970-01-01T00:00:01.999Z 1970-01-01T00:00:02.000Z");
}
