/*
 * Turns edited cell text into stored compound values and reports whether the stored value changed.
 * SetFieldText normalises the text once, then dispatches by field. Text fields are written through
 * getter/setter pairs only when the text differs. Numeric fields are parsed with the caller's
 * decimal separator and fall back to a per-field no-value marker. Include maps its reading onto
 * the inverted Off flag.
 */
#include "grid/FieldEdit.h"

#include "platform/Blanks.h"
#include "platform/DecimalText.h"

#include <cmath>
#include <limits>

namespace pw {

namespace {

// Stored into boiling or melting point when the edited text gives no number that fits; formatted
// grid text shows this marker as empty.
constexpr float kNoTemperature = -300;

bool SameTextIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char a = text[i];
        char b = word[i];
        // Only a..z are folded, so any other byte must match exactly.
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

// A parsed number that the field of type Narrow cannot hold (beyond its range) counts as no number.
template <class Narrow> bool ParseForField(std::string_view text, char separator, long double& value) {
    if (!ParseDecimal(text, separator, value)) return false;
    // For a float field, a parsed value beyond about 3.4e38 fails here, and the field then
    // receives the caller's none value.
    return std::fabs(value) <= static_cast<long double>(std::numeric_limits<Narrow>::max());
}

// The change test compares the full-precision parse with the stored value before narrowing, so
// re-entering a value the field cannot hold exactly counts as a change.
template <class Narrow, class Setter>
bool StoreNumber(Narrow stored, std::string_view text, char separator, Narrow none, Setter set) {
    long double parsed = none;
    // ParseDecimal may have written into parsed before failing, so the none value is set again.
    // Example: BP text that does not parse stores -300, and reports no change when -300 was
    // already stored.
    if (!ParseForField<Narrow>(text, separator, parsed)) parsed = none;
    const bool changed = parsed != static_cast<long double>(stored);
    set(static_cast<Narrow>(parsed));
    return changed;
}

template <class Getter, class Setter>
bool StoreText(TCompound& compound, std::string value, Getter get, Setter set) {
    // Equal text leaves the setter uncalled and reports no change, so confirming an unchanged cell
    // does not raise Modified.
    if ((compound.*get)() == value) return false;
    (compound.*set)(std::move(value));
    return true;
}

} // namespace

std::string NormaliseEditText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    // The <= lets the text after the last line break, or an empty text, still form one final
    // segment; stop + 1 then passes the size and ends the loop. Example: "a\r\n b \r\n" gives the
    // segments "a", "", " b ", "", "" and yields "a\nb", because the empty piece between CR and LF
    // is dropped.
    while (start <= text.size()) {
        size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) stop = text.size();
        const std::string_view line = TrimBlanks(text.substr(start, stop - start));
        if (!line.empty()) {
            if (!out.empty()) out += '\n';
            out += line;
        }
        start = stop + 1;
    }
    return out;
}

bool ReadIncludeText(std::string_view text, char separator) {
    long double number = 0;
    // A number decides first, so "-1", the grid's own text for an included row, reads as included
    // and "0" as excluded.
    if (ParseDecimal(text, separator, number)) return number != 0;
    if (SameTextIgnoringCase(text, "False")) return false;
    // This covers "True" in any letter case and the empty text.
    return true;
}

bool SetFieldText(TCompound& c, TDataField field, std::string_view value, char separator) {
    // Normalised once for every field, so numeric texts also lose surrounding blanks and empty
    // lines before they are parsed.
    std::string v = NormaliseEditText(value);
    switch (field) {
    case dfName:
        return StoreText(c, std::move(v), &TCompound::Name, &TCompound::SetName);
    case dfMiscInfo:
        return StoreText(c, std::move(v), &TCompound::MiscInfo, &TCompound::SetMiscInfo);
    case dfCompany:
        return StoreText(c, std::move(v), &TCompound::Company, &TCompound::SetCompany);
    case dfCasNumber:
        return StoreText(c, std::move(v), &TCompound::CasNumber, &TCompound::SetCasNumber);
    case dfBoilingPoint:
        return StoreNumber<float>(c.BoilingPoint(), v, separator, kNoTemperature,
                                  [&](float x) { c.SetBoilingPoint(x); });
    case dfMeltingPoint:
        return StoreNumber<float>(c.MeltingPoint(), v, separator, kNoTemperature,
                                  [&](float x) { c.SetMeltingPoint(x); });
    case dfUserIndex:
        return StoreNumber<double>(c.UserIndex(), v, separator, 0, [&](double x) { c.SetUserIndex(x); });
    case dfRetentionIndex:
        return StoreNumber<double>(c.RetentionIndex(), v, separator, 0,
                                   [&](double x) { c.SetRetentionIndex(x); });
    case dfRetentionTime:
        return StoreNumber<double>(c.RetentionTime(), v, separator, 0,
                                   [&](double x) { c.SetRetentionTime(x); });
    case dfInclude: {
        // Off is the inverse of the Include reading; changed is taken before SetOff so that it
        // compares against the old flag.
        const bool off = !ReadIncludeText(v, separator);
        const bool changed = off != c.Off();
        c.SetOff(off);
        return changed;
    }
    // Fields without a case here, such as Formula or the computed counts, are never written and
    // report no change.
    default:
        return false;
    }
}

} // namespace pw
