/*
 * Reads MSP text into library compounds: TMspScanner drives a TMspCompoundReader through Label,
 * PeakListStart, Token and PeakListEnd calls. Each "Name:" label finishes the entry being built
 * and starts a new one, the other labels fill its fields, and peak tokens pair up into masses and
 * abundances. The reader keeps only the first problem of an entry and, when the entry finishes,
 * hands it to the collector as refused or accepted. ReadMspCompounds calls Finish once after the
 * run, because the last entry has no following name to close it.
 */
#include "exchange/MspImport.h"

#include "exchange/MspScanner.h"
#include "exchange/NumberParse.h"

#include <limits>

namespace pw {

namespace {

constexpr float kNoTemperature = -300;

// A label's number, with a decimal point or, as Golm files write it, a decimal comma.
bool LabelNumber(std::string_view text, double& value) {
    // The decimal point is tried first; the comma only when that fails.
    return ParseLocaleDouble(text, '.', value) || ParseLocaleDouble(text, ',', value);
}

// The CAS number at the start of a label's value: its digits and hyphens, without a trailing hyphen;
// empty when it starts with no digit.
std::string LeadingCas(std::string_view value) {
    size_t end = 0;
    // For "71-43-2-N000001" the scan stops at "N" and the trailing hyphen is cut, giving
    // "71-43-2"; "--" alone gives an empty text since it holds no digit.
    while (end < value.size() && ((value[end] >= '0' && value[end] <= '9') || value[end] == '-'))
        ++end;
    while (end > 0 && value[end - 1] == '-')
        --end;
    const std::string_view cas = value.substr(0, end);
    return cas.find_first_of("0123456789") == std::string_view::npos ? std::string() : std::string(cas);
}

class TMspCompoundReader {
public:
    TMspCompoundReader(const TMspScanner& scanner, TImportCollector& collector,
                       const TTextPositionFn& position)
        : FScanner(scanner), FCollector(collector), FPosition(position) {}

    void Label(const TMspLabelDef& def, std::string_view value, int64_t line) {
        if (def.Label == TMspLabel::Name) {
            // A name closes the previous entry before starting its own, so every entry ends either
            // here or in the final Finish.
            Finish();
            Start(value, line);
            return;
        }
        if (!FCompound) return; // text before the first entry
        TCompound& c = *FCompound;
        double number = 0;
        switch (def.Label) {
        case TMspLabel::Comment:
            c.SetMiscInfo(c.MiscInfo().empty() ? std::string(value)
                                               : c.MiscInfo() + "; " + std::string(value));
            break;
        case TMspLabel::Formula:
            c.SetFormula(std::string(value));
            break;
        case TMspLabel::CasNo:
            c.SetCasNumber(LeadingCas(value));
            break;
        case TMspLabel::Source:
            c.SetCompany(std::string(value));
            break;
        case TMspLabel::MolWeight:
            if (LabelNumber(value, number)) c.SetMolWeight(static_cast<float>(number));
            break;
        case TMspLabel::Boiling:
            if (LabelNumber(value, number)) c.SetBoilingPoint(static_cast<float>(number));
            break;
        case TMspLabel::Melting:
            if (LabelNumber(value, number)) c.SetMeltingPoint(static_cast<float>(number));
            break;
        case TMspLabel::Ri:
            if (LabelNumber(value, number)) {
                c.SetRetentionIndex(number);
                FHaveRi = true;
            }
            break;
        case TMspLabel::Rt:
            if (LabelNumber(value, number)) c.SetRetentionTime(number);
            break;
        case TMspLabel::Synonym:
            // A Golm "Synon: RI: 1234" line counts only before any "RI:" label; an "RI:" label
            // after it still overwrites the value.
            if (!FHaveRi && HasMspLabel(value, "RI:") && LabelNumber(TrimBlanks(value.substr(3)), number))
                c.SetRetentionIndex(number);
            break;
        case TMspLabel::Name:
        case TMspLabel::NumPeaks:
            break;
        }
    }

    void PeakListStart(std::string_view count, int64_t line) {
        FListLine = line;
        // Cleared first so that the tokens of a list refused below are ignored.
        FTakeTokens = false;
        if (!FCompound) {
            FCollector.Refuse({line, 0, {}, "a peak list (\"Num Peaks:\") outside any entry"});
            return;
        }
        if (FHavePeakList) return Fail(line, "a second peak list (\"Num Peaks:\") in the same entry");
        FHavePeakList = true;
        // An unreadable or negative count leaves FTakeTokens false, so the list's tokens are
        // skipped.
        if (!ParseDecimalInt(count, FStated) || FStated < 0)
            return Fail(line, "\"Num Peaks:\" gives " + QuotedForMessage(count) + ", not a number of peaks");
        FTakeTokens = true;
    }

    void Token(double value, bool isNumber, std::string_view text) {
        if (!FTakeTokens || text.empty()) return; // empty: what a long run of blanks leaves
        if (!isNumber) {
            FTakeTokens = false;
            return Fail(FScanner.LineOf(text), QuotedForMessage(text) + " in the peak list is not a number");
        }
        // Tokens alternate mass, abundance; the mass waits in FMass until its abundance arrives.
        if (!FHaveMass) {
            FMass = value;
            FHaveMass = true;
            return;
        }
        FHaveMass = false;
        if (!PeakFits(FMass, value)) [[unlikely]] {
            // Token taking stops at the first peak PeakFits rejects, so only that peak is
            // reported.
            FTakeTokens = false;
            return Fail(FScanner.LineOf(text), PeakProblem(FMass, value));
        }
        FPeaks.push_back({static_cast<float>(FMass), static_cast<float>(value), 0});
    }

    void PeakListEnd() {
        // Checked only while tokens are still taken, so a list already stopped by a problem is not
        // judged again; a stated count of 3 with 2 pairs fails here.
        if (FTakeTokens && FHaveMass)
            Fail(FListLine, "the peak list ends with a mass without abundance");
        else if (FTakeTokens && static_cast<size_t>(FStated) != FPeaks.size())
            Fail(FListLine, "\"Num Peaks:\" states " + std::to_string(FStated) +
                                " peaks but the list holds " + std::to_string(FPeaks.size()));
        FTakeTokens = false;
        // Progress is reported once per peak list, at the scanner's current position.
        if (FPosition) FPosition(FScanner.Position());
    }

    void Finish() {
        if (!FCompound) return;
        // A recorded problem wins over a missing list; it is reported at the line where it was
        // found, while a missing list is reported at the entry's "Name:" line.
        if (!FProblem.empty()) {
            FCollector.Refuse({FProblemLine, FEntry, FCompound->Name(), std::move(FProblem)});
        } else if (!FHavePeakList) {
            FCollector.Refuse({FEntryLine, FEntry, FCompound->Name(), "no peak list (\"Num Peaks:\" line)"});
        } else {
            FCollector.Accept(std::move(FCompound), FPeaks, FEntry, FEntryLine);
        }
        FCompound.reset();
    }

private:
    void Start(std::string_view name, int64_t line) {
        FCompound = std::make_unique<TCompound>();
        FCompound->SetName(std::string(name));
        FCompound->SetBoilingPoint(kNoTemperature);
        FCompound->SetMeltingPoint(kNoTemperature);
        // FEntry numbers entries from 1 and counts refused ones too, so it matches the entry's
        // place in the file.
        ++FEntry;
        FEntryLine = line;
        // Every per-entry flag is reset, so nothing of the previous entry's peak list carries
        // over.
        FHavePeakList = FHaveRi = FHaveMass = FTakeTokens = false;
        FProblem.clear();
        FPeaks.clear();
    }

    // Keeps the first problem of the entry.
    void Fail(int64_t line, std::string problem) {
        if (!FProblem.empty()) return;
        FProblem = std::move(problem);
        FProblemLine = line;
    }

    const TMspScanner& FScanner;
    TImportCollector& FCollector;
    const TTextPositionFn& FPosition;
    std::unique_ptr<TCompound> FCompound;
    std::vector<TMassResp> FPeaks;
    int FEntry = 0;
    int64_t FEntryLine = 0;
    int64_t FListLine = 0;
    int FStated = 0;
    bool FHavePeakList = false;
    bool FHaveRi = false;
    bool FTakeTokens = false;
    bool FHaveMass = false;
    double FMass = 0;
    std::string FProblem;
    int64_t FProblemLine = 0;
};

} // namespace

void ReadMspCompounds(std::string_view text, TImportCollector& collector, const TTextPositionFn& position) {
    TMspScanner scanner(text, '.');
    TMspCompoundReader reader(scanner, collector, position);
    scanner.Run(reader);
    reader.Finish();
}

} // namespace pw
