#pragma once

#include "exchange/NumberParse.h"
#include "exchange/TextLines.h"
#include "platform/Blanks.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pw {

// The one reading of MSP text, shared by the JCAMP-DX hand-over and the native import: which lines are
// labels, where an entry and its peak list end, and how a peak list splits into numbers. What the
// values mean is left to the handler.

enum class TMspLabel {
    Name,
    Comment,
    Formula,
    CasNo,
    Source,
    MolWeight,
    Boiling,
    Melting,
    Ri,
    Rt,
    NumPeaks,
    Synonym,
};

struct TMspLabelDef {
    std::string_view Text; // upper case, with its colon
    TMspLabel Label;
    // Read by the native import only: the hand-over to Data Analysis treats these lines as any other.
    bool Extended;
};

// Tested in this order; the first that matches is taken. No label is the start of another, so the
// extended ones cannot hide a label of the hand-over.
inline constexpr std::array<TMspLabelDef, 23> kMspLabels = {{
    {"NAME:", TMspLabel::Name, false},
    {"COMMENT:", TMspLabel::Comment, false},
    {"FORMULA:", TMspLabel::Formula, false},
    {"FORM:", TMspLabel::Formula, false},
    {"CASNO:", TMspLabel::CasNo, false},
    {"SOURCE:", TMspLabel::Source, false},
    {"MW:", TMspLabel::MolWeight, false},
    {"BP:", TMspLabel::Boiling, false},
    {"MP:", TMspLabel::Melting, false},
    {"RI:", TMspLabel::Ri, false},
    {"RT:", TMspLabel::Rt, false},
    {"NUM PEAKS:", TMspLabel::NumPeaks, false},
    {"COMMENTS:", TMspLabel::Comment, true},
    {"CAS#:", TMspLabel::CasNo, true},
    {"CAS:", TMspLabel::CasNo, true},
    {"SYNON:", TMspLabel::Synonym, true},
    {"SYNONYM:", TMspLabel::Synonym, true},
    {"RETENTION_INDEX:", TMspLabel::Ri, true},
    {"RETENTIONINDEX:", TMspLabel::Ri, true},
    {"RETENTION INDEX:", TMspLabel::Ri, true},
    {"RETENTION_TIME:", TMspLabel::Rt, true},
    {"RETENTIONTIME:", TMspLabel::Rt, true},
    {"RETENTION TIME:", TMspLabel::Rt, true},
}};

// Whether the line starts with the upper-case label, letters a-z compared without regard to case.
inline bool HasMspLabel(std::string_view line, std::string_view label) {
    if (line.size() < label.size()) return false;
    for (size_t i = 0; i < label.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != label[i]) return false;
    }
    return true;
}

// The label the trimmed line starts with and its trimmed value; nullptr for any other line.
inline const TMspLabelDef* FindMspLabel(std::string_view line, std::string_view& value) {
    for (const TMspLabelDef& def : kMspLabels) {
        if (HasMspLabel(line, def.Text)) {
            value = TrimBlanks(line.substr(def.Text.size()));
            return &def;
        }
    }
    return nullptr;
}

// The characters that separate the numbers of a peak list: blanks, ",", ";" and parentheses, and the
// TAB and ":" that files of other programs put between mass and abundance.
inline constexpr std::array<bool, 256> kMspPeakSeparator = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : {' ', ',', ';', '(', ')', '\t', ':'})
        table[c] = true;
    return table;
}();

inline bool IsMspPeakSeparator(char c) {
    return kMspPeakSeparator[static_cast<unsigned char>(c)];
}

// Walks MSP text and calls the handler:
//   Label(const TMspLabelDef&, std::string_view value, int64_t line)  for each label line but NUM PEAKS
//   PeakListStart(std::string_view countText, int64_t line)           for a NUM PEAKS line
//   Token(double value, bool isNumber, std::string_view text)          for each number of its list
//   PeakListEnd()                                                      after the list
// The last line of the text is never taken as a label line. A peak list runs until an empty line, a
// "NAME:" line (which then starts the next entry) or the end of the text; its lines are joined with a
// blank and split at separators. A run of separators folds six times as two blanks fold into one, so a
// run longer than 64 leaves tokens with empty text and value 0, which a handler may skip.
class TMspScanner {
public:
    TMspScanner(std::string_view text, char decimalSep) : FCursor(text), FSep(decimalSep) {}

    template <class Handler> void Run(Handler& handler) {
        std::string_view line;
        bool have = FCursor.Next(line);
        while (have && !FCursor.AtEnd()) {
            std::string_view value;
            const TMspLabelDef* def = FindMspLabel(TrimBlanks(line), value);
            if (def && def->Label == TMspLabel::NumPeaks) {
                handler.PeakListStart(value, FCursor.Line());
                have = ReadPeakList(line);
                Tokenise(handler);
                handler.PeakListEnd();
                continue;
            }
            if (def) handler.Label(*def, value, FCursor.Line());
            have = FCursor.Next(line);
        }
    }

    size_t Position() const { return FCursor.Position(); }
    size_t Size() const { return FCursor.Size(); }
    // The line of the file that holds a token of the current peak list.
    int64_t LineOf(std::string_view token) const {
        const size_t at = static_cast<size_t>(token.data() - FPeakText.data());
        int64_t line = FPeakLines.empty() ? 0 : FPeakLines.front().second;
        for (const auto& [start, number] : FPeakLines) {
            if (start > at) break;
            line = number;
        }
        return line;
    }

private:
    static constexpr int kBlankPasses = 6;

    // Joins the peak lines; true with `line` holding the "NAME:" line that ended the list.
    bool ReadPeakList(std::string_view& line) {
        FPeakText.clear();
        FPeakLines.clear();
        while (FCursor.Next(line)) {
            const std::string_view t = TrimBlanks(line);
            if (HasMspLabel(t, "NAME:")) return true;
            if (t.empty()) break;
            FPeakText += ' ';
            FPeakLines.emplace_back(FPeakText.size(), FCursor.Line());
            FPeakText.append(t);
        }
        return FCursor.Next(line);
    }

    // What is cut from both ends of a peak text: separators and the bytes trimmed from lines.
    static bool IsTrimmed(char c) { return IsMspPeakSeparator(c) || IsBlank(c); }

    // A run of k blanks after the folding passes, each of which halves it rounding up.
    static size_t FoldedBlanks(size_t k) { return (k + (size_t{1} << kBlankPasses) - 1) >> kBlankPasses; }

    // Each token is read while its end is looked for; only those that are not plain short decimals go
    // through the full parser.
    template <class Handler> void Tokenise(Handler& handler) {
        const char* p = FPeakText.data();
        const char* end = p + FPeakText.size();
        while (p < end && IsTrimmed(*p))
            ++p;
        while (end > p && IsTrimmed(end[-1]))
            --end;
        while (p < end) {
            const char* start = p;
            TShortDecimal reader;
            for (; p < end && !IsMspPeakSeparator(*p); ++p)
                reader.Add(*p, FSep);
            const std::string_view text(start, static_cast<size_t>(p - start));
            double value = 0;
            const bool isNumber = reader.Value(value) || ParseLocaleDouble(text, FSep, value);
            handler.Token(isNumber ? value : 0.0, isNumber, text);
            const char* run = p;
            while (p < end && IsMspPeakSeparator(*p))
                ++p;
            for (size_t e = FoldedBlanks(static_cast<size_t>(p - run)); e > 1; --e)
                handler.Token(0.0, false, std::string_view(p, 0));
        }
    }

    TLineCursor FCursor;
    char FSep;
    std::string FPeakText;
    std::vector<std::pair<size_t, int64_t>> FPeakLines; // where each joined line starts, and its number
};

} // namespace pw
