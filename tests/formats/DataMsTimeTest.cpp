/*
 * Tests ParseDataMsTime on date texts as instruments write them, and TDataMs::AcqTime, which
 * parses the header's acquisition text and falls back to the data file's modification time when
 * that text does not parse. A failed parse returns false and leaves the output untouched.
 */
#include "formats/DataMs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

using namespace pw;

TEST(DataMsTime, ParsesTheDateTextsOfInstruments) {
    struct Case {
        const char* text;
        TDataMsTime expected;
    };
    // Slash-separated dates are read month first unless the first number exceeds 12. 12 PM stays
    // 12 and 12 AM becomes 0. Two-digit years 81 and 99 land in the 1900s, while 80, 05 and 11
    // land in the 2000s.
    const Case cases[] = {
        {"14 Mar 2011 3:05:12 pm", {2011, 3, 14, 15, 5, 12}},
        {"03/04/99 10:00", {1999, 3, 4, 10, 0, 0}}, // month first
        {"03.04.99 10:00", {1999, 4, 3, 10, 0, 0}}, // a dot at position 3: day first
        {"3.04.99 10:00", {1999, 4, 3, 10, 0, 0}},  // ... or at position 2
        {"25/12/05", {2005, 12, 25, 0, 0, 0}},      // day above 12: day first
        {"22 Sep 11   9:04 am", {2011, 9, 22, 9, 4, 0}},
        {"  12-31-2020, 23:59:59  ", {2020, 12, 31, 23, 59, 59}},
        {"1/2/81 12:00 PM", {1981, 1, 2, 12, 0, 0}}, // noon stays 12
        {"1/2/80 12:30 AM", {2080, 1, 2, 0, 30, 0}}, // half past midnight; 80 is not a 1900s year
        {"29 feb 2000", {2000, 2, 29, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TDataMsTime time;
        ASSERT_TRUE(ParseDataMsTime(c.text, time));
        EXPECT_EQ(time, c.expected);
    }
}

TEST(DataMsTime, RejectsTextsThatAreNoDate) {
    for (const char* text :
         {"", "13/13/99 10:00", "29 Feb 2001", "1/2/03 24:00", "1/2/03 10:60", "hello world", "31/04/2010"}) {
        SCOPED_TRACE(text);
        // The sentinel shows that a failed parse leaves the output as it was.
        TDataMsTime time{1, 1, 1, 1, 1, 1};
        EXPECT_FALSE(ParseDataMsTime(text, time));
        EXPECT_EQ(time, (TDataMsTime{1, 1, 1, 1, 1, 1}));
    }
}

TEST(DataMsTime, AcqTimeFallsBackToTheFileTime) {
    test::TempDir dir;
    TByteImage image(512);
    const char text[] = "13/13/99 10:00";
    // The acquisition text is a length byte at 178 with its characters from 179. Month 13 makes it
    // unparsable.
    image[178] = sizeof text - 1;
    std::memcpy(image.data() + 179, text, sizeof text - 1);

    const std::string path = dir / "DATA.MS";
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0666);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    std::tm local{};
    local.tm_year = 2019 - 1900;
    // tm_mon counts from zero, so 6 shows up as month 7 in TDataMsTime.
    local.tm_mon = 6;
    local.tm_mday = 8;
    local.tm_hour = 14;
    local.tm_min = 30;
    local.tm_sec = 15;
    // -1 lets mktime work out daylight saving, so the stored time reads back as the same local
    // time.
    local.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    EXPECT_EQ(TDataMs(path, image, nullptr).AcqTime(), (TDataMsTime{2019, 7, 8, 14, 30, 15}));
    // With no file to stat, AcqTime is the zero time.
    EXPECT_TRUE(TDataMs(dir / "no-such-file", image, nullptr).AcqTime().IsZero());
}
