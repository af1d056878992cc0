#include "exchange/MspExport.h"

#include "exchange/BatchWriter.h"
#include "exchange/ExportFile.h"
#include "exchange/MspPeakGroup.h"
#include "exchange/NumberFormat.h"

#include <algorithm>

namespace pw {

namespace {

constexpr const char* kEol = "\r\n";
constexpr size_t kCleanedLength = 120;
constexpr float kMinNormResp = 10; // 0.1 % of the base peak
constexpr int kGroupsPerLine = 5;

// Name and information text on one line: line breaks become blanks, then the text is cut to 120.
void AppendCleaned(std::string& out, const std::string& text) {
    const size_t n = std::min(text.size(), kCleanedLength);
    const size_t start = out.size();
    out.append(text, 0, n);
    for (size_t i = start; i < out.size(); ++i)
        if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
}

void AppendRunningNumber(std::string& out, int n) {
    AppendInt(out, n, 6);
}

// Writes the groups of the peaks [peak, last) at least kMinNormResp, five to a line; the number of
// groups written.
int PutPeakGroups(TBatchWriter& batch, const TMassResp* peak, const TMassResp* const last) {
    // Room is asked once for a run of peaks, each at most a line break and a common group, and again
    // only before a group of the general notation.
    constexpr size_t kPeaksPerRoom = 512;
    constexpr size_t kFastPeakRoom = 2 + kMspGroupFastChars;
    int written = 0;
    int onLine = 0; // groups on the current line
    while (peak != last) {
        const TMassResp* const runEnd = peak + std::min(kPeaksPerRoom, static_cast<size_t>(last - peak));
        char* p = batch.Room(static_cast<size_t>(runEnd - peak) * kFastPeakRoom);
        for (; peak != runEnd; ++peak) {
            if (!(peak->Resp >= kMinNormResp)) continue;
            if (onLine == kGroupsPerLine) {
                *p++ = '\r', *p++ = '\n';
                onLine = 0;
            }
            char* end = TryPutMspPeakGroupFast(p, *peak);
            if (!end) {
                batch.Commit(p);
                p = batch.Room(kMspGroupMaxChars + static_cast<size_t>(runEnd - peak) * kFastPeakRoom);
                end = PutMspPeakGroupGeneral(p, *peak);
            }
            p = end;
            ++onLine;
            ++written;
        }
        batch.Commit(p);
    }
    return written;
}

void AppendPeakCountLine(std::string& out, int count) {
    out += "NUM PEAKS: ";
    AppendInt(out, count);
    out += kEol;
}

// "NUM PEAKS: " with the count, the peak groups five to a line, the peak text's line end and the
// empty line that closes the entry. The groups are counted as they are written: the count line goes
// before them when the batch is handed over, or is put in front of a long list that was handed over
// in pieces.
void AppendPeakList(std::string& out, const TMassRespArray& norm) {
    const size_t listStart = out.size();
    TBatchWriter batch(out);
    const int count = PutPeakGroups(batch, norm.data(), norm.data() + norm.size());
    if (out.size() == listStart) {
        AppendPeakCountLine(out, count);
    } else {
        std::string line;
        AppendPeakCountLine(line, count);
        out.insert(listStart, line);
    }
    batch.Flush();
    out += kEol;
    out += kEol;
}

void AppendRiLine(std::string& out, const TCompound& compound, const TExportOptions& options) {
    const TRetentionValue ri = SelectedRetentionValue(compound, options.RetentionIndexField);
    if (!ri.Present) return;
    out += "RI: ";
    AppendRetentionValue(out, ri, 0);
    out += kEol;
}

} // namespace

void AppendMspEntry(std::string& out, const TCompound& compound, int n, const TExportOptions& options) {
    out += "NAME: ";
    AppendCleaned(out, compound.Name());
    out += "\r\nCOMMENTS: ";
    AppendCleaned(out, compound.MiscInfo());
    out += "\r\nFORMULA: ";
    out += compound.Formula();
    out += "\r\nMW: ";
    AppendFixedNotation(out, compound.MolWeight(), 1);
    out += "\r\nCAS: ";
    out += compound.CasNumber();
    out += "\r\nDB: ";
    AppendRunningNumber(out, n);
    out += kEol;
    AppendRiLine(out, compound, options);
    AppendPeakList(out, compound.Norm);
}

void AppendMslEntry(std::string& out, const TCompound& compound, int n, const TExportOptions& options) {
    out += "NAME: ";
    AppendCleaned(out, compound.Name());
    out += "\r\nCOMMENTS: ";
    AppendCleaned(out, compound.MiscInfo());
    out += "\r\nFORM: ";
    out += compound.Formula();
    out += "\r\nCASNO: ";
    out += compound.CasNumber();
    out += "-N";
    AppendRunningNumber(out, n);
    out += kEol;
    AppendRiLine(out, compound, options);
    out += "RT:\r\nRC:\r\nRF:\r\nRSN:\r\n";
    AppendPeakList(out, compound.Norm);
}

void AppendCidEntry(std::string& out, const TCompound& compound, int n, const TExportOptions& options) {
    out += "|C";
    out += compound.CasNumber();
    out += "-N";
    AppendRunningNumber(out, n);
    out += " |RI";
    AppendRetentionValue(out, SelectedRetentionValue(compound, options.RetentionIndexField), 2,
                         options.DecimalSeparator);
    out += kEol;
    AppendCleaned(out, compound.Name());
    out += kEol;
}

void ExportToMsp(const TLib& lib, const std::string& fileName, const TExportOptions& options) {
    WriteLibraryExport(
        fileName, lib, options.Progress, {}, {}, false, &TCompound::Norm,
        [&](std::string& out, const TCompound& c, int p) { AppendMspEntry(out, c, p + 1, options); });
}

void ExportToMsl(const TLib& lib, const std::string& fileName, const TExportOptions& options) {
    WriteLibraryExport(
        fileName, lib, options.Progress, {}, {}, false, &TCompound::Norm,
        [&](std::string& out, const TCompound& c, int p) { AppendMslEntry(out, c, p + 1, options); });
}

void ExportToCid(const TLib& lib, const std::string& fileName, const TExportOptions& options) {
    WriteLibraryExport(
        fileName, lib, options.Progress, {}, {}, false, nullptr,
        [&](std::string& out, const TCompound& c, int p) { AppendCidEntry(out, c, p + 1, options); });
}

} // namespace pw
