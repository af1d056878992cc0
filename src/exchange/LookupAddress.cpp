/*
 * Builds look-up addresses by putting a compound's CAS text and name into each active template,
 * then percent-decodes the whole address, joining %u surrogate pairs into one character before
 * writing it as UTF-8.
 */
#include "exchange/LookupAddress.h"

#include "platform/Blanks.h"
#include "platform/Unicode.h"

#include <optional>

namespace pw {

namespace {

// Every character of `digits` must be a hex digit; a view shorter than asked for still parses, so
// callers check the length themselves.
std::optional<unsigned> HexValue(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return value;
}

// The UTF-16 code unit of a "%uXXXX" escape at `at`, if there is one.
std::optional<unsigned> UnitEscapeAt(std::string_view text, size_t at) {
    // The length test comes first, so text[at + 1] is never read past the end.
    if (at + 6 > text.size() || text[at] != '%' || (text[at + 1] != 'u' && text[at + 1] != 'U'))
        return std::nullopt;
    return HexValue(text.substr(at + 2, 4));
}

bool IsHighSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::string ReplaceAll(std::string text, std::string_view placeholder, std::string_view value) {
    // The search resumes after the inserted value, so a value that itself holds the placeholder is
    // not replaced again.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

std::string PercentDecode(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    size_t i = 0;
    while (i < address.size()) {
        if (address[i] != '%') {
            out += address[i++];
            continue;
        }
        const bool unitForm = i + 1 < address.size() && (address[i + 1] == 'u' || address[i + 1] == 'U');
        if (!unitForm) {
            // A trailing "%4" parses but fails the length test, so it is dropped and i jumps past
            // the end.
            if (const std::optional<unsigned> byte = HexValue(address.substr(i + 1, 2));
                byte && i + 3 <= address.size())
                out += static_cast<char>(*byte);
            i += 3;
            continue;
        }
        const std::optional<unsigned> unit = UnitEscapeAt(address, i);
        // Six characters are skipped even when the escape is malformed or cut short.
        i += 6;
        if (!unit) continue;
        char32_t code = *unit;
        if (IsHighSurrogate(*unit)) {
            const std::optional<unsigned> low = UnitEscapeAt(address, i);
            if (low && IsLowSurrogate(*low)) {
                // For %uD83D%uDE00: 0x10000 + (0x3D << 10) + 0x200 gives U+1F600.
                code = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
                i += 6;
            }
        }
        // A high surrogate without a following low one, or a stray low one, stays in the surrogate
        // range here and becomes U+FFFD.
        AppendUtf8(out, code >= 0xD800 && code <= 0xDFFF ? char32_t{0xFFFD} : code);
    }
    return out;
}

std::vector<std::string> LookupAddresses(const std::vector<std::string>& templates, std::string_view cas,
                                         std::string_view name, bool byName, bool byCas) {
    std::vector<std::string> addresses;
    for (const std::string& line : templates) {
        const std::string_view url = TrimBlanks(line);
        if (url.starts_with('!')) continue;
        // Decoding runs after the substitution, so percent escapes inside the CAS text or name are
        // decoded too; one template can give two addresses, the CAS one first.
        if (byCas && !cas.empty() && url.find(kCasPlaceholder) != std::string_view::npos)
            addresses.push_back(PercentDecode(ReplaceAll(std::string(url), kCasPlaceholder, cas)));
        if (byName && !name.empty() && url.find(kNamePlaceholder) != std::string_view::npos)
            addresses.push_back(PercentDecode(ReplaceAll(std::string(url), kNamePlaceholder, name)));
    }
    return addresses;
}

} // namespace pw
