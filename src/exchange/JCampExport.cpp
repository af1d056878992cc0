/*
 * Writes library compounds as JCAMP-DX text, each line ended by CR LF. ExportToJCamp hands every
 * compound to AppendJCampEntry through WriteLibraryExport. AppendPeakPairs writes the compound's
 * full spectrum through a batch writer, using the table-driven fast pair where it fits and the
 * general notation otherwise. The import header and pair functions write the same labels from an
 * MSP entry, with the user's decimal separator.
 */
#include "exchange/JCampExport.h"

#include "exchange/BatchWriter.h"
#include "exchange/ExportFile.h"
#include "exchange/JCampPeakPair.h"
#include "exchange/NumberFormat.h"

#include <algorithm>

namespace pw {

namespace {

constexpr const char* kEol = "\r\n";

void AppendLine(std::string& out, const char* label, const std::string& text) {
    out += label;
    out += text;
    out += kEol;
}

template <class T>
void AppendNumberLine(std::string& out, const char* label, T value, int decimals, char sep) {
    out += label;
    AppendFixedNotation(out, value, decimals, sep);
    out += kEol;
}

// The peak lines. Room is asked once for a run of pairs of the common kind, and again only before a
// pair of the general notation.
void AppendPeakPairs(std::string& out, const TMassRespArray& peaks) {
    // A run of 512 pairs asks for 512 x kJCampPairFastRoom (20) = 10240 characters; a spectrum of
    // 37 peaks asks for only 740.
    constexpr size_t kPairsPerRoom = 512;
    TBatchWriter batch(out);
    const TMassResp* peak = peaks.data();
    const TMassResp* const last = peak + peaks.size();
    while (peak != last) {
        const TMassResp* const runEnd = peak + std::min(kPairsPerRoom, static_cast<size_t>(last - peak));
        char* p = batch.Room(static_cast<size_t>(runEnd - peak) * kJCampPairFastRoom);
        for (; peak != runEnd; ++peak) {
            char* end = TryPutJCampPeakPairFast(p, *peak);
            if (!end) {
                // The fast writer wrote nothing, so the text so far is committed. Room is then
                // asked for the general pair plus every pair left in the run, this one included,
                // at fast room each, so the rest of the run needs no further room.
                batch.Commit(p);
                p = batch.Room(kJCampPairMaxChars + static_cast<size_t>(runEnd - peak) * kJCampPairFastRoom);
                end = PutJCampPeakPairGeneral(p, *peak);
            }
            p = end;
        }
        batch.Commit(p);
    }
    batch.Flush();
}

} // namespace

void AppendJCampEntry(std::string& out, const TCompound& compound, int p, const TExportOptions& options) {
    AppendLine(out, "##TITLE=", compound.Name());
    out += "##JCAMPDX=Revision 4.10\r\n##DATA TYPE=MASS SPECTRUM\r\n";
    AppendLine(out, "##SAMPLE DESCRIPTION=", compound.MiscInfo());
    AppendLine(out, "##NAMES=", compound.Company());
    AppendLine(out, "##CAS NAME=", compound.Name());
    AppendLine(out, "##MOLFORM=", compound.Formula());
    AppendLine(out, "##CAS REGISTRY NO=", compound.CasNumber());
    // The entry's 0-based position in the list, as the caller passes it.
    out += "##LE=";
    AppendInt(out, p);
    out += kEol;
    AppendNumberLine(out, "##MP=", compound.MeltingPoint(), 1, '.');
    AppendNumberLine(out, "##BP=", compound.BoilingPoint(), 1, '.');
    AppendNumberLine(out, "##MW=", compound.MolWeight(), 1, '.');
    // This line is left out when the retention field chosen in the options holds no value; every
    // other label line is always written.
    if (const TRetentionValue ri = SelectedRetentionValue(compound, options.RetentionIndexField);
        ri.Present) {
        out += "##Library_RI=";
        AppendRetentionValue(out, ri, 0);
        out += kEol;
    }
    AppendNumberLine(out, "##Library_RT=", compound.RetentionTime(), 2, '.');
    AppendNumberLine(out, "##Library_UI=", compound.UserIndex(), 4, '.');
    out += "##NPOINTS=";
    // The count of every pair in the full spectrum, equal to the number of table lines written
    // below.
    AppendInt(out, static_cast<int64_t>(compound.Full.size()));
    out += "\r\n##XYDATA=(XY..XY)\r\n";
    AppendPeakPairs(out, compound.Full);
}

void ExportToJCamp(const TLib& lib, const std::string& fileName, const TExportOptions& options) {
    WriteLibraryExport(
        fileName, lib, options.Progress, {}, {}, false, &TCompound::Full,
        [&](std::string& out, const TCompound& c, int p) { AppendJCampEntry(out, c, p, options); });
}

void AppendJCampImportHeader(std::string& out, const TMspEntry& entry, char decimalSep) {
    AppendLine(out, "##TITLE=", entry.Name);
    out += "##JCAMPDX=Revision 4.10\r\n##DATA TYPE=MASS SPECTRUM\r\n";
    AppendLine(out, "##SAMPLE DESCRIPTION=", entry.Comment);
    AppendLine(out, "##NAMES=", entry.Source);
    AppendLine(out, "##CAS NAME=", entry.Name);
    AppendLine(out, "##MOLFORM=", entry.Formula);
    AppendLine(out, "##CAS REGISTRY NO=", entry.CasText);
    // These labels carry a blank after "=", which the JCAMP-DX reader trims. The retention index
    // goes out under both labels that reader takes as RetentionIndex.
    AppendNumberLine(out, "##MP= ", entry.MeltingPoint, 1, decimalSep);
    AppendNumberLine(out, "##BP= ", entry.BoilingPoint, 1, decimalSep);
    AppendNumberLine(out, "##MW= ", entry.MolWeight, 1, decimalSep);
    AppendNumberLine(out, "##$RETENTION INDEX=", entry.RetentionIndex, 1, decimalSep);
    AppendNumberLine(out, "##Library_RI= ", entry.RetentionIndex, 1, decimalSep);
    AppendNumberLine(out, "##Library_RT= ", entry.RetentionTime, 3, decimalSep);
    out += "##$CONDENSED SPECTRUM=NO\r\n##NPOINTS= ";
    // The count the entry states, not one counted from the pairs appended after.
    AppendInt(out, entry.StatedPeakCount);
    out += "\r\n##XYDATA=(XY..XY)\r\n";
}

void AppendJCampImportPair(std::string& out, double mass, double abundance, char decimalSep) {
    char text[kJCampPairChars];
    // The line is built in a stack buffer of kJCampPairChars and appended up to the end that
    // PutJCampImportPair returns.
    out.append(text, PutJCampImportPair(text, mass, abundance, decimalSep));
}

char* PutJCampImportPair(char* p, double mass, double abundance, char decimalSep) {
    p = PutFixedNotation(p, mass, 1, decimalSep, 6);
    *p++ = ' ';
    p = PutFixedNotation(p, abundance, 0, decimalSep, 10);
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

} // namespace pw
