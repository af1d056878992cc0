/*
 * Builds the XML library export: AppendXmlEntry writes, for one compound, a Compound element and a
 * Spectrum element that share the same CompoundID. Text goes through AppendXmlText, numbers
 * through AppendFixedNotation with a "." separator whatever the locale, and masses and abundances
 * are packed as base64 of little-endian doubles. ExportToXml hands kXmlHeader, kXmlFooter and a
 * per-entry callback to WriteLibraryExport, and the callback reads the clock for each entry.
 */
#include "exchange/XmlExport.h"

#include "exchange/Base64.h"
#include "exchange/ExportFile.h"
#include "exchange/NumberFormat.h"
#include "exchange/XmlText.h"

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace pw {

const char* const kXmlHeader =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<LibraryDataSet SchemaVersion=\"2\" xmlns=\"Quantitation.LibraryDatabase\">\r\n"
    "  <Library>\r\n"
    "    <LibraryID>0</LibraryID>\r\n"
    "  </Library>\r\n";
const char* const kXmlFooter = "</LibraryDataSet>\r\n";

namespace {

constexpr const char* kEol = "\r\n";

// Each element ends with CR LF, matching the line ends of the header.
void AppendTextElement(std::string& out, const char* open, const std::string& text, const char* close) {
    out += open;
    AppendXmlText(out, text);
    out += close;
    out += kEol;
}

template <class T>
void AppendNumberElement(std::string& out, const char* open, T value, int decimals, const char* close) {
    out += open;
    AppendFixedNotation(out, value, decimals);
    out += close;
    out += kEol;
}

void AppendIntElement(std::string& out, const char* open, int64_t value, const char* close) {
    out += open;
    AppendInt(out, value);
    out += close;
    out += kEol;
}

// The masses or abundances of a spectrum as little-endian 64-bit floats in base64.
void AppendPackedValues(std::string& out, const TMassRespArray& spectrum, bool masses) {
    // The buffer is kept per thread and reused across calls; it is resized to eight bytes per
    // peak, zero for an empty spectrum.
    thread_local std::vector<uint8_t> bytes;
    bytes.resize(spectrum.size() * 8);
    uint8_t* p = bytes.data();
    for (const TMassResp& peak : spectrum) {
        auto bits = std::bit_cast<uint64_t>(static_cast<double>(masses ? peak.Mass : peak.Resp));
        // Swapping on big-endian hosts keeps the written bytes little-endian on every platform.
        if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap64(bits);
        std::memcpy(p, &bits, sizeof bits);
        p += sizeof bits;
    }
    AppendBase64Lines(out, bytes.data(), bytes.size());
}

struct TSpectrumSummary {
    // Starting at the smallest positive float means a peak needs an abundance above it to become
    // the base peak, so zero and negative abundances never do.
    float BaseMass = std::numeric_limits<float>::denorm_min();
    float BaseResp = std::numeric_limits<float>::denorm_min();
    float Lowest = std::numeric_limits<float>::max();
    float Highest = std::numeric_limits<float>::denorm_min();
};

// First peak of the largest abundance, lowest and highest mass; an empty or all-zero spectrum keeps the
// starting values.
TSpectrumSummary Summarise(const TMassRespArray& spectrum) {
    TSpectrumSummary s;
    for (const TMassResp& peak : spectrum) {
        // Strict comparison keeps the first of equal abundances: abundances 50, 100, 100 at masses
        // 41, 43, 57 give base mass 43.
        if (peak.Resp > s.BaseResp) {
            s.BaseResp = peak.Resp;
            s.BaseMass = peak.Mass;
        }
        if (peak.Mass < s.Lowest) s.Lowest = peak.Mass;
        if (peak.Mass > s.Highest) s.Highest = peak.Mass;
    }
    return s;
}

} // namespace

void AppendXmlEntry(std::string& out, const TCompound& compound, int p, const TExportOptions& options,
                    TLocalTimeText& clockText, std::chrono::system_clock::time_point now) {
    // Inside each block the elements are written in alphabetical order of their names.
    out += "  <Compound>\r\n    <LibraryID>0</LibraryID>\r\n";
    AppendIntElement(out, "    <CompoundID>", p, "</CompoundID>");
    AppendNumberElement(out, "    <BoilingPoint>", compound.BoilingPoint(), 1, "</BoilingPoint>");
    AppendTextElement(out, "    <CASNumber>", compound.CasNumber(), "</CASNumber>");
    AppendTextElement(out, "    <CompoundName>", compound.Name(), "</CompoundName>");
    AppendTextElement(out, "    <Description>", compound.MiscInfo(), "</Description>");
    AppendTextElement(out, "    <Formula>", compound.Formula(), "</Formula>");
    AppendNumberElement(out, "    <MeltingPoint>", compound.MeltingPoint(), 1, "</MeltingPoint>");
    AppendNumberElement(out, "    <MolecularWeight>", compound.MolWeight(), 1, "</MolecularWeight>");
    out += "    <RetentionIndex>";
    // The retention index comes from whichever field options.RetentionIndexField selects, with 4
    // decimals.
    AppendRetentionValue(out, SelectedRetentionValue(compound, options.RetentionIndexField), 4);
    out += "</RetentionIndex>\r\n";
    AppendNumberElement(out, "    <RetentionTimeRTL>", compound.RetentionTime(), 4, "</RetentionTimeRTL>");
    out += "  </Compound>\r\n  <Spectrum>\r\n    <LibraryID>0</LibraryID>\r\n";
    AppendIntElement(out, "    <CompoundID>", p, "</CompoundID>");
    out += "    <SpectrumID>0</SpectrumID>\r\n    <AbundanceValues>";
    AppendPackedValues(out, compound.Full, false);
    out += "</AbundanceValues>\r\n";
    // The summary values are written with no decimals; for an empty spectrum Lowest stays at the
    // float maximum and all its integer digits are written.
    const TSpectrumSummary s = Summarise(compound.Full);
    AppendNumberElement(out, "    <BasePeakAbundance>", s.BaseResp, 0, "</BasePeakAbundance>");
    AppendNumberElement(out, "    <BasePeakMZ>", s.BaseMass, 0, "</BasePeakMZ>");
    AppendNumberElement(out, "    <HighestMz>", s.Highest, 0, "</HighestMz>");
    out += "    <IonPolarity>Positive</IonPolarity>\r\n    <LastEditDateTime>";
    clockText.Append(out, now);
    out += "</LastEditDateTime>\r\n";
    AppendNumberElement(out, "    <LowestMz>", s.Lowest, 0, "</LowestMz>");
    out += "    <MzValues>";
    AppendPackedValues(out, compound.Full, true);
    out += "</MzValues>\r\n";
    AppendIntElement(out, "    <NumberOfPeaks>", static_cast<int64_t>(compound.Full.size()),
                     "</NumberOfPeaks>");
    out += "    <ScanType>Scan</ScanType>\r\n  </Spectrum>\r\n";
}

void ExportToXml(const TLib& lib, const std::string& fileName, const TExportOptions& options) {
    TLocalTimeText clockText;
    // Without options.Clock the system clock is read; clock() runs each time the entry callback
    // runs, so entries may carry different edit times, while clockText is shared by all entries.
    const ClockFn clock = options.Clock ? options.Clock : [] { return std::chrono::system_clock::now(); };
    WriteLibraryExport(fileName, lib, options.Progress, kXmlHeader, kXmlFooter, true, &TCompound::Full,
                       [&](std::string& out, const TCompound& c, int p) {
                           AppendXmlEntry(out, c, p, options, clockText, clock());
                       });
}

} // namespace pw
