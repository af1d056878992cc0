#include "exchange/JCampExport.h"

#include "exchange/BatchWriter.h"
#include "exchange/ExportFile.h"
#include "exchange/NumberFormat.h"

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

} // namespace

void AppendJCampEntry(std::string& out, const TCompound& compound, int p, const TExportOptions& options) {
    AppendLine(out, "##TITLE=", compound.Name());
    out += "##JCAMPDX=Revision 4.10\r\n##DATA TYPE=MASS SPECTRUM\r\n";
    AppendLine(out, "##SAMPLE DESCRIPTION=", compound.MiscInfo());
    AppendLine(out, "##NAMES=", compound.Company());
    AppendLine(out, "##CAS NAME=", compound.Name());
    AppendLine(out, "##MOLFORM=", compound.Formula());
    AppendLine(out, "##CAS REGISTRY NO=", compound.CasNumber());
    out += "##LE=";
    AppendInt(out, p);
    out += kEol;
    AppendNumberLine(out, "##MP=", compound.MeltingPoint(), 1, '.');
    AppendNumberLine(out, "##BP=", compound.BoilingPoint(), 1, '.');
    AppendNumberLine(out, "##MW=", compound.MolWeight(), 1, '.');
    if (const TRetentionValue ri = SelectedRetentionValue(compound, options.RetentionIndexField);
        ri.Present) {
        out += "##Library_RI=";
        AppendRetentionValue(out, ri, 0);
        out += kEol;
    }
    AppendNumberLine(out, "##Library_RT=", compound.RetentionTime(), 2, '.');
    AppendNumberLine(out, "##Library_UI=", compound.UserIndex(), 4, '.');
    out += "##NPOINTS=";
    AppendInt(out, static_cast<int64_t>(compound.Full.size()));
    out += "\r\n##XYDATA=(XY..XY)\r\n";
    TBatchWriter batch(out);
    for (const TMassResp& peak : compound.Full) {
        char* p = PutFixedNotation(batch.Room(2 * kMaxFixedChars + 4), peak.Mass, 1);
        *p++ = ' ';
        p = PutFixedNotation(p, peak.Resp, 0);
        *p++ = '\r';
        *p++ = '\n';
        batch.Commit(p);
    }
    batch.Flush();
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
    AppendNumberLine(out, "##MP= ", entry.MeltingPoint, 1, decimalSep);
    AppendNumberLine(out, "##BP= ", entry.BoilingPoint, 1, decimalSep);
    AppendNumberLine(out, "##MW= ", entry.MolWeight, 1, decimalSep);
    AppendNumberLine(out, "##$RETENTION INDEX=", entry.RetentionIndex, 1, decimalSep);
    AppendNumberLine(out, "##Library_RI= ", entry.RetentionIndex, 1, decimalSep);
    AppendNumberLine(out, "##Library_RT= ", entry.RetentionTime, 3, decimalSep);
    out += "##$CONDENSED SPECTRUM=NO\r\n##NPOINTS= ";
    AppendInt(out, entry.StatedPeakCount);
    out += "\r\n##XYDATA=(XY..XY)\r\n";
}

void AppendJCampImportPair(std::string& out, double mass, double abundance, char decimalSep) {
    char text[kJCampPairChars];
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
