#pragma once

#include "model/Lib.h"
#include "platform/Callbacks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// An entry of an imported file that does not go into the library, or goes in changed, and why.
struct TImportRefusal {
    int64_t Line = 0; // the line of the file the problem was found in
    int Entry = 0;    // 1-based number of the entry in the file; 0 for text outside any entry
    std::string Name; // 8-bit, as read
    std::string Reason;
};

// "FILE:LINE: entry N (NAME): REASON", with the name in UTF-8 for a terminal or a message box.
std::string ImportRefusalText(const std::string& file, const TImportRefusal& refusal);

// Whether a peak can go into a library: its mass within what FULL.D stores, its abundance not negative
// (larger ones are scaled, below); and the reason when it cannot.
bool PeakFits(double mass, double abundance);
std::string PeakProblem(double mass, double abundance);

// Completes the compounds that a reader of MSP or JCAMP-DX text makes and adds those that a library can
// hold to it; refuses the others with their reason. A compound added
// - has its full spectrum in ascending mass (a stable sort, only when it is not so already), because
//   matching walks the spectra in that order;
// - has its abundances multiplied so that the base peak is 10000 when some of them are fractions and the
//   base peak is below 10000, or when the base peak is above the largest abundance a library stores
//   (16383 x 512): the library stores whole abundances, which would lose most of the small peaks of a
//   spectrum given in percent, and a spectrum of raw counts is as good a reference scaled;
// - awaits processing (SetAwaitingProcessing);
// - is noted in Shortened (and reported) when a text of it is longer than the library keeps.
class TImportCollector {
public:
    TImportCollector(TLib& lib, const ReportFn& report, const std::string& file)
        : FLib(lib), FReport(report), FFile(file) {}

    // `line` is where the entry starts; `peaks` is scratch that the caller may reuse.
    void Accept(std::unique_ptr<TCompound> compound, std::vector<TMassResp>& peaks, int entry, int64_t line);
    void Refuse(TImportRefusal refusal);

    int Written() const { return FLib.Count(); }
    std::vector<TImportRefusal>& Refusals() { return FRefusals; }
    // Entries added with a text longer than its library field, which keeps only the field's length;
    // the reason names the texts cut.
    std::vector<TImportRefusal>& Shortened() { return FShortened; }

private:
    // Reports the entry and keeps it in `list`.
    void Record(std::vector<TImportRefusal>& list, TImportRefusal entry);

    TLib& FLib;
    const ReportFn& FReport;
    const std::string& FFile;
    std::vector<TImportRefusal> FRefusals;
    std::vector<TImportRefusal> FShortened;
};

// Marks the compound's condensed record as awaiting processing, because the rule by which the vendor's
// tools condense a spectrum is not known here: no condensed peaks (none are made up), CondSize 0x00FF
// (low byte 255, the mark the library sorter looks for), SK2MI and MolecularIonIndex 0 (there is no
// condensed peak to point at), KVMax 0, LowMass the lowest mass of the full spectrum rounded, and
// HighFlagMass the highest mass with a non-zero abundance rounded into 1..1001, which files the record in
// CONDENSE.IND near where its processed form will lie. An empty spectrum gives LowMass 0 and HighFlagMass 1.
void SetAwaitingProcessing(TCompound& compound);

} // namespace pw

namespace pw {

// A piece of a file quoted in a message: at most 40 characters, control characters as "?", in UTF-8.
std::string QuotedForMessage(std::string_view text);

// Reports how far a reader got through its text, in bytes; a reader calls it once per entry.
using TTextPositionFn = std::function<void(size_t Position)>;

} // namespace pw
