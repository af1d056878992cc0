// The MSP reader scans peak texts in one pass, reading each number while it looks for its end. These
// tests hold it to the plain rules, written here step by step: join the trimmed lines with blanks, turn
// every separator into a blank, trim, split at blanks with runs folded six times, read every token with
// the full parser (0 when it is no number).

#include "exchange/JCampExport.h"
#include "exchange/MspReader.h"
#include "exchange/NumberParse.h"
#include "platform/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

using namespace pw;

namespace {

std::string Convert(std::string_view msp, char sep) {
    std::string out;
    ConvertMspText(msp, sep, [&](std::string_view piece) { out.append(piece); });
    return out;
}

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

// The pair lines of one peak list by the plain rules.
std::string ReferencePairs(const std::vector<std::string>& lines, char sep) {
    std::string text;
    for (const std::string& line : lines)
        text += ' ' + Trimmed(line);
    for (char& c : text)
        if (c == ',' || c == ';' || c == '(' || c == ')' || c == '\t' || c == ':') c = ' ';
    text = Trimmed(text);
    std::vector<double> values;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        double value = 0;
        values.push_back(ParseLocaleDouble(std::string_view(text).substr(i, j - i), sep, value) ? value : 0);
        size_t k = j;
        while (k < text.size() && text[k] == ' ')
            ++k;
        size_t run = k - j;
        for (int pass = 0; pass < 6; ++pass)
            run = (run + 1) / 2;
        for (; run > 1; --run)
            values.push_back(0);
        i = k;
    }
    std::string out;
    for (size_t v = 0; v + 1 < values.size(); v += 2)
        AppendJCampImportPair(out, values[v], values[v + 1], sep);
    return out;
}

} // namespace

TEST(PeakText, SameAsThePlainRules) {
    const std::string pieces[] = {"0",        "7",
                                  "41",       "100",
                                  "999.5",    "12,5",
                                  "1e3",      "-3",
                                  "+2",       ".",
                                  "5.",       ".5",
                                  "1.2.",     "x",
                                  "\x01",     "(",
                                  ")",        ",",
                                  ";",        ":",
                                  "\t",       " ",
                                  "  ",       "nan",
                                  "65536.25", "1234567890123456",
                                  "0.000001", "3,,4"};
    uint64_t x = 0xD1B54A32D192ED03ull;
    const auto next = [&] {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return x;
    };
    for (int round = 0; round < 3000; ++round) {
        const char sep = round % 3 == 0 ? ',' : '.';
        std::vector<std::string> lines;
        const int lineCount = 1 + static_cast<int>(next() % 4);
        for (int l = 0; l < lineCount; ++l) {
            std::string line;
            const int count = 1 + static_cast<int>(next() % 12);
            for (int t = 0; t < count; ++t) {
                line += pieces[next() % std::size(pieces)];
                if (next() % 20 == 0) line += std::string(next() % 200, next() % 2 ? ' ' : ',');
            }
            line += '9'; // never empty once trimmed, never a label
            lines.push_back(line);
        }
        std::string msp = "NAME: x\r\nNUM PEAKS: 3\r\n";
        for (const std::string& line : lines)
            msp += line + "\r\n";
        msp += "\r\n";
        const std::string header = Convert("NAME: x\r\nNUM PEAKS: 3\r\n\r\n", sep);
        EXPECT_EQ(Convert(msp, sep), header + ReferencePairs(lines, sep)) << msp;
    }
}

// The short-decimal path of the number reading (double and long double) against the full conversion.
TEST(PeakText, ShortDecimalsReadAsTheFullConversion) {
    uint64_t x = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        std::string text = std::to_string(x % 100000000000000000ull).substr(0, 1 + (x >> 57) % 17);
        const size_t point = (x >> 40) % (text.size() + 2);
        if (point <= text.size()) text.insert(point, 1, ',');
        std::string plain = text;
        for (char& c : plain)
            if (c == ',') c = '.';
        double expected = 0;
        const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        const bool ok = r.ec == std::errc() && r.ptr == plain.data() + plain.size();
        double value = -1;
        EXPECT_EQ(ParseLocaleDouble(text, ',', value), ok) << text;
        if (ok) {
            EXPECT_EQ(value, expected) << text;
        }
        long double wide = 0;
        const auto w = std::from_chars(plain.data(), plain.data() + plain.size(), wide);
        long double parsed = -1;
        EXPECT_EQ(ParseDecimal(text, ',', parsed),
                  w.ec == std::errc() && w.ptr == plain.data() + plain.size())
            << text;
        if (ok) {
            EXPECT_EQ(parsed, wide) << text;
        }
    }
}
