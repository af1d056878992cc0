/*
 * Reads a compound table into a library. The table is text of "Key: value" lines, with compounds
 * separated by blank lines. ParseCompoundTable starts a TEntry at a compound's first key line and
 * passes each line to SetField, which checks and stores the value. A blank line or the end of the
 * text hands the entry to FinishEntry, which checks it, derives the normalised and condensed
 * spectra and adds it. Every problem throws a FileError naming the source and line, and
 * NominalMass turns a formula into the whole mass used for the condensed spectrum.
 */
#include "exchange/CompoundTable.h"

#include "exchange/NumberParse.h"
#include "formats/PbmCodes.h"
#include "formats/PbmFormat.h"
#include "formats/PbmWriter.h"
#include "model/CondensedFromFull.h"
#include "model/FullSaveNumbering.h"
#include "model/Normalise.h"
#include "platform/Blanks.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace pw {

namespace {

constexpr int kHighestMass = 2047; // the largest whole mass a condensed peak holds

// Where a problem was found: the table and the line.
struct TAt {
    // Held by reference, so a TAt must not outlive the source string it was built from.
    const std::string& Source;
    int Line;
    [[noreturn]] void Fail(const std::string& problem) const {
        throw FileError(Source, "line " + std::to_string(Line) + ": " + problem);
    }
};

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about `"\"" + text` at -O3.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    // Quoted("a") gives "\"a\"".
    return quoted.append(1, '"').append(text).append(1, '"');
}

std::string Cp1252Text(std::string_view value, const TAt& at) {
    std::string out;
    // Each UTF-8 code point maps to one Windows-1252 byte, so "é" is two input bytes and one
    // output byte.
    for (size_t i = 0; i < value.size();) {
        char32_t codePoint = 0;
        if (!NextUtf8(value, i, codePoint)) at.Fail("the text is not UTF-8");
        unsigned char byte = 0;
        if (!CodePointToCp1252(codePoint, byte)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
            at.Fail(std::string("character ") + code + " has no Windows-1252 form");
        }
        out += static_cast<char>(byte);
    }
    return out;
}

// A text field of at most `limit` bytes.
std::string FieldText(std::string_view key, std::string_view value, size_t limit, const TAt& at) {
    std::string text = Cp1252Text(value, at);
    // The limit is checked after conversion, in Windows-1252 bytes.
    if (text.size() > limit)
        at.Fail(std::string(key) + " holds at most " + std::to_string(limit) + " characters");
    return text;
}

double Number(std::string_view key, std::string_view value, const TAt& at) {
    double number = 0;
    if (!ParseLocaleDouble(value, '.', number))
        at.Fail(std::string(key) + " needs a number, not " + Quoted(value));
    return number;
}

// "mass abundance, mass abundance, ..." appended to the full spectrum, masses ascending throughout.
void AddPeaks(std::string_view value, TMassRespArray& full, const TAt& at) {
    size_t start = 0;
    // <= lets an empty value or a trailing comma yield an empty last pair, which then fails as
    // having no gap.
    while (start <= value.size()) {
        size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) comma = value.size();
        const std::string_view pair = TrimBlanks(value.substr(start, comma - start));
        // The loop ends once start passes the end, right after the pair that ran to the end of
        // value.
        start = comma + 1;
        const size_t gap = pair.find_first_of(" \t");
        if (gap == std::string_view::npos) at.Fail("a peak is a mass and an abundance, not " + Quoted(pair));
        const std::string_view massText = pair.substr(0, gap);
        // The abundance is whatever follows the first blank or tab, trimmed.
        const std::string_view respText = TrimBlanks(pair.substr(gap));
        int mass = 0;
        if (!ParseDecimalInt(massText, mass) || mass < 1 || mass > kHighestMass)
            at.Fail("a peak mass is a whole number from 1 to " + std::to_string(kHighestMass) + ", not " +
                    Quoted(massText));
        double percent = 0;
        if (!ParseLocaleDouble(respText, '.', percent) || !(percent > 0 && percent <= 100))
            at.Fail("a peak abundance is a percentage above 0 and at most 100, not " + Quoted(respText));
        // The check also spans earlier Peaks lines of the same compound, since full already holds
        // their peaks.
        if (!full.empty() && static_cast<float>(mass) <= full.back().Mass)
            at.Fail("peak masses must ascend: " + std::string(massText) + " follows " +
                    std::to_string(static_cast<int>(full.back().Mass)));
        // The percentage is stored times 100 through NearestEven, so 45.67 becomes 4567 and 100
        // becomes 10000.
        full.push_back({static_cast<float>(mass), static_cast<float>(NearestEven(percent * 100.0)), 0});
    }
}

// The compound being read and what the table said of it so far.
struct TEntry {
    std::unique_ptr<TCompound> Compound;
    int FirstLine = 0;
    // Keys seen so far; Info and Peaks are never put here, so they may repeat.
    std::set<std::string, std::less<>> Keys;
    // Info lines joined with newlines; HasInfo tells an empty first Info line apart from no Info
    // at all.
    std::string Info;
    bool HasInfo = false;
};

void SetField(TEntry& entry, std::string_view key, std::string_view value, const TAt& at) {
    TCompound& c = *entry.Compound;
    // Info and Peaks accumulate over lines; every other key may appear once per compound.
    const bool repeats = key == "Info" || key == "Peaks";
    if (!repeats && !entry.Keys.insert(std::string(key)).second) at.Fail(Quoted(key) + " is given twice");
    if (key == "Name") {
        if (value.empty()) at.Fail("Name is empty");
        c.SetName(FieldText(key, value, kPbmTextFieldSize, at));
    } else if (key == "Formula") {
        c.SetFormula(FieldText(key, value, kPbmTextFieldSize, at));
    } else if (key == "CAS") {
        c.SetCasNumber(FieldText(key, value, kPbmTextFieldSize, at));
    } else if (key == "Company") {
        c.SetCompany(FieldText(key, value, kPbmCompanySize, at));
    } else if (key == "Info") {
        if (entry.HasInfo) entry.Info += '\n';
        entry.Info += Cp1252Text(value, at);
        entry.HasInfo = true;
        // Checked on the joined text, newlines included.
        if (entry.Info.size() > kPbmTextFieldSize)
            at.Fail("Info holds at most " + std::to_string(kPbmTextFieldSize) + " characters in all");
    } else if (key == "Off") {
        if (value != "yes" && value != "no") at.Fail("Off is \"yes\" or \"no\", not " + Quoted(value));
        c.SetOff(value == "yes");
    } else if (key == "MW") {
        c.SetMolWeight(static_cast<float>(Number(key, value, at)));
    } else if (key == "BP") {
        c.SetBoilingPoint(static_cast<float>(Number(key, value, at)));
    } else if (key == "MP") {
        c.SetMeltingPoint(static_cast<float>(Number(key, value, at)));
    } else if (key == "RI") {
        c.SetRetentionIndex(Number(key, value, at));
    } else if (key == "RT") {
        c.SetRetentionTime(Number(key, value, at));
    } else if (key == "UI") {
        c.SetUserIndex(Number(key, value, at));
    } else if (key == "Peaks") {
        AddPeaks(value, c.Full, at);
    } else {
        at.Fail("unknown key " + Quoted(key));
    }
}

void FinishEntry(TEntry& entry, TLib& lib, const std::string& source) {
    // With no compound open, as with a blank line between compounds or at the start, nothing
    // happens.
    if (!entry.Compound) return;
    // Errors here point at the compound's first line, not at the blank line that ended it.
    const TAt at{source, entry.FirstLine};
    TCompound& c = *entry.Compound;
    if (entry.Keys.count("Name") == 0) at.Fail("the compound has no Name");
    if (c.Full.empty()) at.Fail(c.Name() + " has no Peaks");
    // Resp holds hundredths, so 10000 is an abundance of 100.
    if (std::none_of(c.Full.begin(), c.Full.end(), [](const TMassResp& p) { return p.Resp == 10000; }))
        at.Fail(c.Name() + " has no base peak of 100");
    c.SetMiscInfo(entry.Info);
    BuildNorm(c.Full, c.Norm);
    SetCondensedFromFull(c, NominalMass(c.Formula()));
    // A value the library files cannot hold is reported here, at its compound's line.
    c.SetHeaderIndex(lib.Count() + 1);
    try {
        TPbmWriter::CheckWritable(c);
    } catch (const PwError& error) {
        at.Fail(error.what());
    }
    lib.Add(std::move(entry.Compound));
    // Resetting clears the keys and Info for the next compound.
    entry = TEntry();
}

} // namespace

std::unique_ptr<TLib> ParseCompoundTable(std::string_view text, const std::string& source) {
    // A UTF-8 byte order mark at the very start is skipped.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    auto lib = std::make_unique<TLib>();
    TEntry entry;
    int line = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(start, end - start);
        start = end + 1;
        ++line;
        // A CR before the LF is dropped, so CR LF line ends read like LF.
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (TrimBlanks(row).empty()) {
            FinishEntry(entry, *lib, source);
            continue;
        }
        // Only a '#' in the first column makes a comment line; an indented '#' is parsed as a key
        // line. A comment line does not end the compound.
        if (row.front() == '#') continue;
        const TAt at{source, line};
        const size_t colon = row.find(':');
        if (colon == std::string_view::npos) at.Fail("expected \"Key: value\", not " + Quoted(row));
        if (!entry.Compound) {
            entry.Compound = std::make_unique<TCompound>();
            // New compounds start with boiling and melting point -300, kept unless BP or MP lines
            // set them.
            entry.Compound->SetBoilingPoint(-300);
            entry.Compound->SetMeltingPoint(-300);
            entry.FirstLine = line;
        }
        // The key is not trimmed: "Name :" gives the key "Name " and fails as unknown.
        SetField(entry, row.substr(0, colon), TrimBlanks(row.substr(colon + 1)), at);
    }
    // The last compound needs no blank line after it.
    FinishEntry(entry, *lib, source);
    // Numbering runs once, after all compounds are in the library.
    NumberForFullSave(*lib);
    return lib;
}

std::unique_ptr<TLib> ReadCompoundTable(const std::string& path) {
    const TByteImage bytes = ReadWholeFile(path);
    return ParseCompoundTable(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                              path);
}

// Sums the whole masses of the twelve listed elements. An unknown symbol, a lowercase start or any
// other character gives 0. For example, "C6H6" gives 6*12 + 6*1 = 78.
int NominalMass(std::string_view formula) {
    struct TElement {
        std::string_view Symbol;
        int Mass;
    };
    static constexpr TElement kElements[] = {{"H", 1},  {"B", 11},  {"C", 12},  {"N", 14},
                                             {"O", 16}, {"F", 19},  {"Si", 28}, {"P", 31},
                                             {"S", 32}, {"Cl", 35}, {"Br", 79}, {"I", 127}};
    auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    long long total = 0;
    for (size_t i = 0; i < formula.size();) {
        if (!isUpper(formula[i])) return 0;
        // A symbol is an uppercase letter plus at most one lowercase letter, so "Cl" reads as one
        // symbol.
        const size_t length = i + 1 < formula.size() && isLower(formula[i + 1]) ? 2 : 1;
        const std::string_view symbol = formula.substr(i, length);
        i += length;
        const auto element = std::find_if(std::begin(kElements), std::end(kElements),
                                          [&](const TElement& e) { return e.Symbol == symbol; });
        if (element == std::end(kElements)) return 0;
        long long count = 0;
        const size_t digitsFrom = i;
        // Digits stop being added once count reaches 1000000; any further digit is then left in
        // place and makes the next round return 0.
        while (i < formula.size() && isDigit(formula[i]) && count < 1000000)
            count = count * 10 + (formula[i++] - '0');
        // No digits after a symbol means one atom.
        if (i == digitsFrom) count = 1;
        total += count * element->Mass;
        // Totals above 1000000 give 0, which keeps the int cast in range.
        if (total > 1000000) return 0;
    }
    return static_cast<int>(total);
}

} // namespace pw
