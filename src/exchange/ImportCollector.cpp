/*
 * Turns imported compounds into numbered library entries, or into recorded refusals. Accept orders
 * and rescales the peaks, stores them as the full spectrum, resets the condensed data for later
 * processing and asks the writer whether the entry can be stored. A refused entry is dropped, and
 * an entry whose texts are too long is kept but noted. Every refusal and note is reported through
 * FReport as "file:line: entry N (name): reason" before it is stored. The peak range checks and
 * QuotedForMessage give the reader code its messages.
 */
#include "exchange/ImportCollector.h"

#include "formats/DataMsLayout.h"
#include "formats/PbmCodes.h"
#include "formats/PbmFormat.h"
#include "formats/PbmWriter.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pw {

namespace {

constexpr size_t kMaxPeaks = 32763; // the most a FULL.D record holds
constexpr float kScaledBase = 10000;
// The highest mass whose scaled 16-bit word fits, shown in the range message of PeakProblem.
constexpr double kMaxMass = 65535 / kDataMsMassScale;

std::string Show(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

bool IsWhole(float value) {
    return std::floor(value) == value;
}

void SortByMass(std::vector<TMassResp>& peaks) {
    const auto byMass = [](const TMassResp& a, const TMassResp& b) { return a.Mass < b.Mass; };
    // The sort is skipped when the input is already ordered. Stable sorting keeps peaks of equal
    // mass in their input order.
    if (!std::is_sorted(peaks.begin(), peaks.end(), byMass))
        std::stable_sort(peaks.begin(), peaks.end(), byMass);
}

// Whole abundances are what a library stores, up to kDataMsMaxAbundance.
void ScaleAbundances(std::vector<TMassResp>& peaks) {
    float base = 0;
    bool whole = true;
    for (const TMassResp& peak : peaks) {
        const float resp = peak.Resp; // a copy: the packed field takes no reference
        base = std::max(base, resp);
        whole = whole && IsWhole(resp);
    }
    // Example: abundances 50.5 and 100 are not whole and the base is below 10000, so the factor is
    // 100 and they become 5050 and 10000. Whole abundances no higher than kDataMsMaxAbundance stay
    // as they are.
    const bool fractions = !whole && base < kScaledBase;
    // A base of zero, a negative base or NaN leaves the peaks unchanged and avoids dividing by it.
    if (!(base > 0) || (!fractions && base <= static_cast<float>(kDataMsMaxAbundance))) return;
    const double factor = kScaledBase / static_cast<double>(base);
    for (TMassResp& peak : peaks)
        peak.Resp = static_cast<float>(static_cast<double>(peak.Resp) * factor);
}

// The writer's message without its "Cannot write entry N (NAME): " lead, which the refusal says anyway.
std::string WithoutEntryLead(const std::string& message, const std::string& lead) {
    return message.compare(0, lead.size(), lead) == 0 ? message.substr(lead.size()) : message;
}

// The texts of a compound longer than the fields the library keeps them in, in words; empty when none is.
std::string CutTexts(const TCompound& c) {
    struct TField {
        const char* Name;
        const std::string& Text;
        size_t Size;
    };
    const TField fields[] = {{"Name", c.Name(), kPbmTextFieldSize},
                             {"Formula", c.Formula(), kPbmTextFieldSize},
                             {"Info", c.MiscInfo(), kPbmTextFieldSize},
                             {"Company", c.Company(), kPbmCompanySize}};
    std::string cut;
    for (const TField& field : fields) {
        // Sizes are compared in bytes of the stored text. A text that fits adds nothing to the
        // result.
        if (field.Text.size() <= field.Size) continue;
        if (!cut.empty()) cut += ", ";
        cut += std::string(field.Name) + " cut from " + std::to_string(field.Text.size()) + " to " +
               std::to_string(field.Size) + " characters";
    }
    return cut;
}

} // namespace

bool PeakFits(double mass, double abundance) {
    // The mass is first narrowed to float, as it is stored, then scaled. Below 65535.5 it rounds
    // to at most 65535.
    const double massWord = static_cast<double>(static_cast<float>(mass)) * kDataMsMassScale;
    return massWord >= 0 && massWord < 65535.5 && abundance >= 0 &&
           std::isfinite(static_cast<float>(abundance));
}

std::string PeakProblem(double mass, double abundance) {
    // The same mass test as PeakFits, so when PeakFits fails after it, the abundance is the cause.
    // A NaN mass fails here.
    if (!(mass >= 0 && static_cast<double>(static_cast<float>(mass)) * kDataMsMassScale < 65535.5))
        return "mass " + Show(mass) + " is outside 0 to " + Show(kMaxMass) + ", the range a library stores";
    if (!PeakFits(mass, abundance))
        return "abundance " + Show(abundance) + " at mass " + Show(mass) + " is not one a library stores";
    return {};
}

std::string ImportRefusalText(const std::string& file, const TImportRefusal& refusal) {
    std::string text = file + ":" + std::to_string(refusal.Line) + ": ";
    // Entry 0 means that the problem belongs to no entry, and the "entry" part is left out.
    if (refusal.Entry > 0)
        text += "entry " + std::to_string(refusal.Entry) + " (" + Cp1252ToUtf8(refusal.Name) + "): ";
    return text + refusal.Reason;
}

void SetAwaitingProcessing(TCompound& c) {
    c.Condensed.clear();
    c.RawCondense = TRawCondense{};
    c.SetCondSize(0x00FF);
    c.SetSK2MI(0);
    c.SetMolecularIonIndex(0);
    c.SetKVMax(0);
    // The lowest mass counts every peak. The highest counts only peaks with a positive abundance,
    // so it stays 0 when there are none, and the clamp below then lifts it to 1.
    float low = c.Full.empty() ? 0.0f : c.Full.front().Mass;
    float high = 0;
    for (const TMassResp& peak : c.Full) {
        const float mass = peak.Mass; // a copy: the packed field takes no reference
        low = std::min(low, mass);
        if (peak.Resp > 0) high = std::max(high, mass);
    }
    c.SetLowMass(static_cast<float>(NearestEven(low)));
    // Buckets 1002 and 1003 would not read back: slot 1002 of CONDENSE.IND marks the end of the records.
    c.SetHighFlagMass(static_cast<float>(std::clamp(NearestEven(high), 1.0, 1001.0)));
}

void TImportCollector::Accept(std::unique_ptr<TCompound> compound, std::vector<TMassResp>& peaks, int entry,
                              int64_t line) {
    // The check comes before any change, and returning drops the compound.
    if (peaks.size() > kMaxPeaks)
        return Refuse({line, entry, compound->Name(),
                       std::to_string(peaks.size()) + " peaks, more than the " + std::to_string(kMaxPeaks) +
                           " a library entry holds"});
    SortByMass(peaks);
    ScaleAbundances(peaks);
    compound->Full.assign(peaks.begin(), peaks.end());
    SetAwaitingProcessing(*compound);
    // The entry number is set first so that the writer's message names the entry the lead below
    // expects. After the check it is replaced by the library position.
    compound->SetHeaderIndex(entry);
    try {
        TPbmWriter::CheckWritable(*compound);
    } catch (const PwError& error) {
        const std::string lead =
            "Cannot write entry " + std::to_string(entry) + " (" + Cp1252ToUtf8(compound->Name()) + "): ";
        return Refuse({line, entry, compound->Name(), WithoutEntryLead(error.what(), lead)});
    }
    // Cut texts do not refuse the entry: it is noted in FShortened and still added.
    if (std::string cut = CutTexts(*compound); !cut.empty())
        Record(FShortened, {line, entry, compound->Name(), std::move(cut)});
    // Numbering is 1-based over accepted entries only, so after a refusal the index and the entry
    // number differ.
    compound->Index = FLib.Count() + 1;
    compound->SetHeaderIndex(compound->Index);
    FLib.Add(std::move(compound));
}

void TImportCollector::Refuse(TImportRefusal refusal) {
    Record(FRefusals, std::move(refusal));
}

void TImportCollector::Record(std::vector<TImportRefusal>& list, TImportRefusal entry) {
    // The report goes out before the entry is moved into the list.
    if (FReport) FReport(ImportRefusalText(FFile, entry));
    list.push_back(std::move(entry));
}

} // namespace pw

namespace pw {

std::string QuotedForMessage(std::string_view text) {
    constexpr size_t kLongest = 40;
    std::string shown;
    // Only the first 40 bytes are shown, with control characters as '?'. A 45-byte text shows 40
    // of them followed by "...".
    for (const char c : text.substr(0, kLongest))
        shown += static_cast<unsigned char>(c) < ' ' ? '?' : c;
    if (text.size() > kLongest) shown += "...";
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about `"\"" + text` at -O3.
    std::string quoted(1, '"');
    return quoted.append(Cp1252ToUtf8(shown)).append(1, '"');
}

} // namespace pw
