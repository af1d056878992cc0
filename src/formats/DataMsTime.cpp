/*
 * Parses the free-form Date_Time text. Separators become blanks and the text is split into words.
 * The first two words decide between day-first and month-first order; the next four are year,
 * hour, minute and second. AM and PM adjust the hour. The result is written only if it forms a
 * real calendar date and time.
 */
#include "formats/DataMs.h"

#include "platform/Blanks.h"

#include <charconv>
#include <string_view>

namespace pw {

namespace {

// A blank is kept only when the last kept character is not a blank, so each run of blanks becomes
// a single blank.
std::string CollapseBlanks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != ' ' || result.empty() || result.back() != ' ') result.push_back(c);
    return result;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A word that is not a whole number counts as 0.
int WordNumber(const std::string& word) {
    // from_chars rejects a leading '+', so it is dropped first. Example: "07" gives 7, while "7a"
    // and "" give 0.
    std::string_view digits = word;
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValid(const TDataMsTime& t) {
    // The month range is tested before DaysInMonth is called, so days[month - 1] is never indexed
    // out of range.
    return t.Year >= 1 && t.Year <= 9999 && t.Month >= 1 && t.Month <= 12 && t.Day >= 1 &&
           t.Day <= DaysInMonth(t.Year, t.Month) && t.Hour >= 0 && t.Hour < 24 && t.Minute >= 0 &&
           t.Minute < 60 && t.Second >= 0 && t.Second < 60;
}

} // namespace

bool ParseDataMsTime(const std::string& text, TDataMsTime& result) {
    const std::string trimmed(TrimBlanks(text));
    // "dd.mm.yy" and "d.mm.yy" are day-first.
    const size_t firstDot = trimmed.find('.');
    bool dayFirst = firstDot == 1 || firstDot == 2;

    std::string spaced = trimmed;
    for (char& c : spaced)
        if (c == '/' || c == '-' || c == '.' || c == ',' || c == ':') c = ' ';
    spaced = CollapseBlanks(spaced);

    std::vector<std::string> words;
    // The trailing blank ends the last word as well, so the loop below picks it up.
    std::string rest = CollapseBlanks(std::string(TrimBlanks(spaced)) + " ");
    for (size_t blank; (blank = rest.find(' ')) != std::string::npos; rest.erase(0, blank + 1))
        words.push_back(rest.substr(0, blank));
    // Words are numbered from 1; a missing word is empty and counts as 0.
    auto word = [&](size_t n) { return n <= words.size() ? words[n - 1] : std::string(); };

    // Example: "03/15/99" gives first 3 and second 15; because 15 exceeds 12, the order is
    // month-first, which yields March 15.
    const int first = WordNumber(word(1));
    if (first > 12) dayFirst = true;
    const std::string monthWord = Upper(word(2));
    static const std::string months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    const size_t namePos = monthWord.empty() ? std::string::npos : months.find(monthWord);
    int second = 0;
    if (namePos != std::string::npos) {
        // A month name found in the table decides its number by position: "MAR" is at 6, giving 3.
        second = static_cast<int>(namePos) / 3 + 1;
        dayFirst = true;
    } else {
        second = WordNumber(monthWord);
    }
    if (second > 12) dayFirst = false;

    TDataMsTime time;
    time.Month = dayFirst ? second : first;
    time.Day = dayFirst ? first : second;
    time.Year = WordNumber(word(3));
    // Example: 99 becomes 1999, and 5 becomes 2005; a missing year (0) becomes 2000.
    if (time.Year > 80 && time.Year < 100) time.Year += 1900;
    if (time.Year < 100) time.Year += 2000;
    time.Hour = WordNumber(word(4));
    const std::string upper = Upper(spaced);
    // "PM" is looked for anywhere in the text, not only as a word of its own.
    if (upper.find("PM") != std::string::npos && time.Hour < 12) time.Hour += 12;
    // "12:30 AM" is half an hour after midnight.
    for (const std::string& w : words)
        if (time.Hour == 12 && Upper(w) == "AM") time.Hour = 0;
    time.Minute = WordNumber(word(5));
    time.Second = WordNumber(word(6));
    if (!IsValid(time)) return false;
    result = time;
    return true;
}

} // namespace pw
