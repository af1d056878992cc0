#include "exchange/LookupAddress.h"

#include <gtest/gtest.h>

using namespace pw;

TEST(PercentDecode, EscapesAndWhatIsLeftOfBrokenOnes) {
    struct Case {
        std::string_view Text;
        std::string_view Decoded;
    };
    const Case cases[] = {
        {"http://host/search?q=7732-18-5", "http://host/search?q=7732-18-5"},
        {"q=%41cetone", "q=Acetone"},
        {"q=%c3%a4", "q=\xC3\xA4"},
        {"q=%u00e4x", "q=\xC3\xA4x"},
        {"q=%U20AC", "q=\xE2\x82\xAC"},
        // A surrogate pair written as two escapes is one character; a lone half is U+FFFD.
        {"%uD83D%uDE00", "\xF0\x9F\x98\x80"},
        {"%uD83Dx", "\xEF\xBF\xBDx"},
        // A "%" that starts no escape takes the next two characters (four after "%u") with it.
        {"2,4%-solution", "2,4olution"},
        {"a%uZZZZb", "ab"},
        {"100%", "100"},
        {"x%4", "x"},
        // Bytes other than escapes pass unchanged, UTF-8 included.
        {"\xC3\x84thanol", "\xC3\x84thanol"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentDecode(c.Text), c.Decoded) << c.Text;
}

TEST(LookupAddresses, TemplatesPlaceholdersAndSwitchedOffLines) {
    const std::vector<std::string> templates = {
        "http://a.example/s?query=<CAS>",
        "  http://a.example/s?query=<NAME>\t",
        "!http://b.example/?id=<CAS>",
        "   !http://c.example/?id=<CAS>",
        "",
        "http://d.example/?id=<cas>&n=<Name>",
        "http://e.example/?id=<CAS>&n=<NAME>&again=<CAS>",
    };
    EXPECT_EQ(LookupAddresses(templates, "7732-18-5", "Water", false, true),
              (std::vector<std::string>{"http://a.example/s?query=7732-18-5",
                                        "http://e.example/?id=7732-18-5&n=<NAME>&again=7732-18-5"}));
    EXPECT_EQ(LookupAddresses(templates, "7732-18-5", "Water", true, false),
              (std::vector<std::string>{"http://a.example/s?query=Water",
                                        "http://e.example/?id=<CAS>&n=Water&again=<CAS>"}));
    // No CAS text: the CAS look-up opens nothing, the name look-up still works.
    EXPECT_TRUE(LookupAddresses(templates, "", "Water", false, true).empty());
    EXPECT_EQ(LookupAddresses(templates, "", "Water", true, false).size(), 2u);
    // The inserted value is decoded along with the template.
    EXPECT_EQ(LookupAddresses({"http://a.example/?q=<NAME>"}, "", "%41cid <CAS>", true, false),
              (std::vector<std::string>{"http://a.example/?q=Acid <CAS>"}));
}
