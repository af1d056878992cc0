/*
 * Converts MSP text into the JCAMP-DX intermediate file: TMspScanner drives a TMspConverter, which
 * keeps the current entry's values in a TMspEntry, writes a header block when a peak list starts,
 * then mass and abundance pairs through a TBatchWriter into FOut. FOut goes to the sink whenever
 * it reaches kSinkChunk bytes, with progress, and the rest in Finish, which returns the number of
 * blocks. Nothing is refused here: unreadable numbers fall back to defaults.
 */
#include "exchange/MspReader.h"

#include "exchange/BatchWriter.h"
#include "exchange/JCampExport.h"
#include "exchange/MspEntry.h"
#include "exchange/MspScanner.h"
#include "exchange/NumberParse.h"
#include "exchange/TextDecode.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"

namespace pw {

namespace {

constexpr size_t kSinkChunk = 1 << 20;
// Written when an entry has no "MW:" label or an unreadable one.
constexpr double kNoMolWeight = 9999;

double NumberOr(std::string_view text, char sep, double fallback) {
    double value = 0;
    return ParseLocaleDouble(text, sep, value) ? value : fallback;
}

// Writes one block of the intermediate file per peak list, with the values the entry has then.
class TMspConverter {
public:
    TMspConverter(const TMspScanner& scanner, char sep, const TextSinkFn& sink, const ProgressFn& progress)
        : FScanner(scanner), FSep(sep), FSink(sink), FProgress(progress) {
        FOut.reserve(kSinkChunk + 4096);
    }

    void Label(const TMspLabelDef& def, std::string_view value, int64_t) {
        // Labels marked Extended are skipped, as are "Num Peaks:" and synonyms, so only the base
        // labels reach the intermediate file.
        if (def.Extended) return;
        switch (def.Label) {
        case TMspLabel::Name:
            // A name resets every value; values then hold for each peak list until the next name,
            // so two lists in one entry give two blocks with the same header values.
            FEntry = TMspEntry{};
            FEntry.Name.assign(value);
            FEntry.MolWeight = kNoMolWeight;
            break;
        case TMspLabel::Comment:
            FEntry.Comment.assign(value);
            break;
        case TMspLabel::Formula:
            FEntry.Formula.assign(value);
            break;
        case TMspLabel::CasNo:
            FEntry.CasText.assign(value);
            break;
        case TMspLabel::Source:
            FEntry.Source.assign(value);
            break;
        case TMspLabel::MolWeight:
            FEntry.MolWeight = NumberOr(value, FSep, kNoMolWeight);
            break;
        case TMspLabel::Boiling:
            FEntry.BoilingPoint = NumberOr(value, FSep, 0);
            break;
        case TMspLabel::Melting:
            FEntry.MeltingPoint = NumberOr(value, FSep, 0);
            break;
        case TMspLabel::Ri:
            FEntry.RetentionIndex = NumberOr(value, FSep, 0);
            break;
        case TMspLabel::Rt:
            FEntry.RetentionTime = NumberOr(value, FSep, 0);
            break;
        case TMspLabel::NumPeaks:
        case TMspLabel::Synonym:
            break;
        }
    }

    void PeakListStart(std::string_view count, int64_t) {
        int stated = 0;
        // An unreadable count is written as 0 rather than refusing the entry.
        FEntry.StatedPeakCount = ParseDecimalInt(count, stated) ? stated : 0;
        // The header goes into FOut directly; the batch was flushed at the previous list's end, so
        // it follows that list's pairs.
        AppendJCampImportHeader(FOut, FEntry, FSep);
    }

    // Tokens that are no numbers read as 0; an odd last token is dropped.
    void Token(double value, bool, std::string_view) {
        if (!FHavePendingMass) {
            FPendingMass = value;
            FHavePendingMass = true;
            return;
        }
        // Room reserves space for one pair and Commit keeps what PutJCampImportPair wrote there.
        FBatch.Commit(PutJCampImportPair(FBatch.Room(kJCampPairChars), FPendingMass, value, FSep));
        FHavePendingMass = false;
        FlushIfFull(); // a single peak list may be as long as the file
    }

    void PeakListEnd() {
        FBatch.Flush();
        // A mass left waiting at the list's end is dropped, not carried into the next list.
        FHavePendingMass = false;
        ++FBlocks;
        FlushIfFull();
    }

    int Finish() {
        if (!FOut.empty()) FSink(FOut);
        ReportProgress(FProgress, static_cast<int64_t>(FScanner.Size()),
                       static_cast<int64_t>(FScanner.Size()), true);
        return FBlocks;
    }

private:
    void FlushIfFull() {
        if (FOut.size() < kSinkChunk) return;
        // The batch is flushed first so its committed pairs are in FOut when it is handed over.
        FBatch.Flush();
        FSink(FOut);
        FOut.clear();
        ReportProgress(FProgress, static_cast<int64_t>(FScanner.Position()),
                       static_cast<int64_t>(FScanner.Size()), false);
    }

    const TMspScanner& FScanner;
    char FSep;
    const TextSinkFn& FSink;
    const ProgressFn& FProgress;
    TMspEntry FEntry;
    std::string FOut;
    TBatchWriter FBatch{FOut};
    double FPendingMass = 0;
    bool FHavePendingMass = false;
    int FBlocks = 0;
};

} // namespace

int ConvertMspText(std::string_view text, char decimalSep, const TextSinkFn& sink,
                   const ProgressFn& progress) {
    TMspScanner scanner(text, decimalSep);
    TMspConverter converter(scanner, decimalSep, sink, progress);
    scanner.Run(converter);
    return converter.Finish();
}

int ConvertMspFile(const std::string& mspPath, const std::string& jcampPath, char decimalSep,
                   const ProgressFn& progress) {
    const TByteImage bytes = ReadWholeFile(mspPath);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string decoded;
    // With a byte-order mark the text is decoded into `decoded`, which must outlive the view;
    // otherwise the bytes are read as they are.
    if (DecodeByByteOrderMark(text, decoded)) text = decoded;
    TOutputFile out(jcampPath);
    const int blocks = ConvertMspText(
        text, decimalSep, [&](std::string_view piece) { out.Write(piece); }, progress);
    out.Close();
    return blocks;
}

} // namespace pw
