#include "exchange/MspReader.h"

#include "exchange/BatchWriter.h"
#include "exchange/JCampExport.h"
#include "exchange/MspEntry.h"
#include "exchange/NumberParse.h"
#include "exchange/TextDecode.h"
#include "platform/Blanks.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pw {

namespace {

constexpr size_t kSinkChunk = 1 << 20;
constexpr double kNoMolWeight = 9999;
constexpr int kBlankPasses = 6; // passes that fold two blanks into one

// Lines ended by CR LF, LF or CR; a line end at the very end of the text starts no further line. The
// next CR and the next LF are looked up with memchr and kept, so every byte is searched at most twice.
class TLineCursor {
public:
    explicit TLineCursor(std::string_view text) : FText(text) {}
    bool Next(std::string_view& line) {
        if (FPos >= FText.size()) return false;
        const size_t cr = NextOf('\r', FNextCr);
        const size_t lf = NextOf('\n', FNextLf);
        const size_t end = std::min(cr, lf);
        line = FText.substr(FPos, end - FPos);
        FPos = end;
        if (FPos < FText.size()) FPos += (end == cr && cr + 1 == lf) ? 2 : 1;
        return true;
    }
    bool AtEnd() const { return FPos >= FText.size(); }
    size_t Position() const { return FPos; }

private:
    // Position of the next `c` at or after FPos (the text's size when none), from the kept one.
    size_t NextOf(char c, size_t& kept) {
        if (kept != kUnknown && (kept >= FPos)) return kept;
        const void* found = std::memchr(FText.data() + FPos, c, FText.size() - FPos);
        kept = found ? static_cast<size_t>(static_cast<const char*>(found) - FText.data()) : FText.size();
        return kept;
    }
    static constexpr size_t kUnknown = static_cast<size_t>(-1);
    std::string_view FText;
    size_t FPos = 0;
    size_t FNextCr = kUnknown;
    size_t FNextLf = kUnknown;
};

// Whether the line starts with the upper-case label, letters a-z compared without regard to case.
bool HasLabel(std::string_view line, std::string_view label) {
    if (line.size() < label.size()) return false;
    for (size_t i = 0; i < label.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != label[i]) return false;
    }
    return true;
}

enum class TLabel {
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
    None
};

struct TLabelDef {
    std::string_view Text;
    TLabel Label;
};

// Tested in this order; the first that matches is taken.
constexpr std::array<TLabelDef, 12> kLabels = {{{"NAME:", TLabel::Name},
                                                {"COMMENT:", TLabel::Comment},
                                                {"FORMULA:", TLabel::Formula},
                                                {"FORM:", TLabel::Formula},
                                                {"CASNO:", TLabel::CasNo},
                                                {"SOURCE:", TLabel::Source},
                                                {"MW:", TLabel::MolWeight},
                                                {"BP:", TLabel::Boiling},
                                                {"MP:", TLabel::Melting},
                                                {"RI:", TLabel::Ri},
                                                {"RT:", TLabel::Rt},
                                                {"NUM PEAKS:", TLabel::NumPeaks}}};

TLabel FindLabel(std::string_view line, std::string_view& value) {
    for (const TLabelDef& def : kLabels) {
        if (HasLabel(line, def.Text)) {
            value = TrimBlanks(line.substr(def.Text.size()));
            return def.Label;
        }
    }
    return TLabel::None;
}

double NumberOr(std::string_view text, char sep, double fallback) {
    double value = 0;
    return ParseLocaleDouble(text, sep, value) ? value : fallback;
}

// The characters that separate the numbers of a peak list.
constexpr std::array<bool, 256> kPeakSeparator = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : {' ', ',', ';', '(', ')', '\t', ':'})
        table[c] = true;
    return table;
}();

bool IsPeakSeparator(char c) {
    return kPeakSeparator[static_cast<unsigned char>(c)];
}

// What is cut from both ends of a peak text: separators and the bytes trimmed from lines.
bool IsPeakTrimmed(char c) {
    return IsPeakSeparator(c) || IsBlank(c);
}

// A run of k blanks after the six folding passes, each of which halves it rounding up.
size_t FoldedBlanks(size_t k) {
    return (k + (size_t{1} << kBlankPasses) - 1) >> kBlankPasses;
}

class TMspConverter {
public:
    TMspConverter(char sep, const TextSinkFn& sink, const ProgressFn& progress)
        : FSep(sep), FSink(sink), FProgress(progress) {
        FOut.reserve(kSinkChunk + 4096);
    }

    int Run(std::string_view text) {
        TLineCursor cursor(text);
        FCursor = &cursor;
        FTotal = static_cast<int64_t>(text.size());
        std::string_view line;
        bool have = cursor.Next(line);
        while (have && !cursor.AtEnd()) { // the last line is never a label line
            std::string_view value;
            const TLabel label = FindLabel(TrimBlanks(line), value);
            if (label == TLabel::NumPeaks) {
                int count = 0;
                FEntry.StatedPeakCount = ParseDecimalInt(value, count) ? count : 0;
                have = ReadPeakList(cursor, line);
                WriteBlock();
                continue;
            }
            Apply(label, value);
            have = cursor.Next(line);
        }
        if (!FOut.empty()) FSink(FOut);
        ReportProgress(FProgress, FTotal, FTotal, true);
        return FBlocks;
    }

private:
    void Apply(TLabel label, std::string_view value) {
        switch (label) {
        case TLabel::Name:
            FEntry = TMspEntry{};
            FEntry.Name.assign(value);
            FEntry.MolWeight = kNoMolWeight;
            break;
        case TLabel::Comment:
            FEntry.Comment.assign(value);
            break;
        case TLabel::Formula:
            FEntry.Formula.assign(value);
            break;
        case TLabel::CasNo:
            FEntry.CasText.assign(value);
            break;
        case TLabel::Source:
            FEntry.Source.assign(value);
            break;
        case TLabel::MolWeight:
            FEntry.MolWeight = NumberOr(value, FSep, kNoMolWeight);
            break;
        case TLabel::Boiling:
            FEntry.BoilingPoint = NumberOr(value, FSep, 0);
            break;
        case TLabel::Melting:
            FEntry.MeltingPoint = NumberOr(value, FSep, 0);
            break;
        case TLabel::Ri:
            FEntry.RetentionIndex = NumberOr(value, FSep, 0);
            break;
        case TLabel::Rt:
            FEntry.RetentionTime = NumberOr(value, FSep, 0);
            break;
        case TLabel::NumPeaks:
        case TLabel::None:
            break;
        }
    }

    // Joins the peak lines; true with `line` holding the "NAME:" line that ended the list.
    bool ReadPeakList(TLineCursor& cursor, std::string_view& line) {
        FPeakText.clear();
        while (cursor.Next(line)) {
            const std::string_view t = TrimBlanks(line);
            if (HasLabel(t, "NAME:")) return true;
            if (t.empty()) break;
            FPeakText += ' ';
            FPeakText.append(t);
        }
        return cursor.Next(line);
    }

    void WriteBlock() {
        AppendJCampImportHeader(FOut, FEntry, FSep);
        WritePairs();
        ++FBlocks;
        FlushIfFull();
    }

    void FlushIfFull() {
        if (FOut.size() < kSinkChunk) return;
        FSink(FOut);
        FOut.clear();
        ReportProgress(FProgress, static_cast<int64_t>(FCursor->Position()), FTotal, false);
    }

    // Splits the peak text at separators: a run of separators folds six times, so a run longer than 64
    // leaves empty tokens, which read as 0. Each token is read while its end is looked for; only those
    // that are not plain short decimals go through the full parser.
    void WritePairs() {
        const char* p = FPeakText.data();
        const char* end = p + FPeakText.size();
        while (p < end && IsPeakTrimmed(*p))
            ++p;
        while (end > p && IsPeakTrimmed(end[-1]))
            --end;
        while (p < end) {
            const char* start = p;
            TShortDecimal reader;
            for (; p < end && !IsPeakSeparator(*p); ++p)
                reader.Add(*p, FSep);
            double value = 0;
            if (!reader.Value(value))
                value = NumberOr(std::string_view(start, static_cast<size_t>(p - start)), FSep, 0);
            Token(value);
            const char* run = p;
            while (p < end && IsPeakSeparator(*p))
                ++p;
            for (size_t e = FoldedBlanks(static_cast<size_t>(p - run)); e > 1; --e)
                Token(0);
        }
        FBatch.Flush();
        FHavePendingMass = false;
    }

    void Token(double value) {
        if (!FHavePendingMass) {
            FPendingMass = value;
            FHavePendingMass = true;
            return;
        }
        FBatch.Commit(PutJCampImportPair(FBatch.Room(kJCampPairChars), FPendingMass, value, FSep));
        FHavePendingMass = false;
        FlushIfFull(); // a single peak list may be as long as the file
    }

    char FSep;
    const TextSinkFn& FSink;
    const ProgressFn& FProgress;
    const TLineCursor* FCursor = nullptr;
    int64_t FTotal = 0;
    TMspEntry FEntry;
    std::string FPeakText;
    std::string FOut;
    TBatchWriter FBatch{FOut};
    double FPendingMass = 0;
    bool FHavePendingMass = false;
    int FBlocks = 0;
};

} // namespace

int ConvertMspText(std::string_view text, char decimalSep, const TextSinkFn& sink,
                   const ProgressFn& progress) {
    TMspConverter converter(decimalSep, sink, progress);
    return converter.Run(text);
}

int ConvertMspFile(const std::string& mspPath, const std::string& jcampPath, char decimalSep,
                   const ProgressFn& progress) {
    const TByteImage bytes = ReadWholeFile(mspPath);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string decoded;
    if (DecodeByByteOrderMark(text, decoded)) text = decoded;
    TOutputFile out(jcampPath);
    const int blocks = ConvertMspText(
        text, decimalSep, [&](std::string_view piece) { out.Write(piece); }, progress);
    out.Close();
    return blocks;
}

} // namespace pw
