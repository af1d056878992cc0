/*
 * Loads a library folder into TLib. The PBM reader yields entries one by one, and
 * CompoundFromPbmEntry turns each into a compound that a norm worker also receives. The file
 * images and stamps are kept for later saves and change checks. The constructor trims the path,
 * then Load fills the list, the flags and the stamps.
 */
#include "model/LibLoad.h"
#include "formats/PbmFormat.h"
#include "formats/PbmLib.h"
#include "model/Lib.h"
#include "model/NormWorker.h"

namespace pw {

// Both Index and HeaderIndex get the entry number k, which Load counts from 1.
std::unique_ptr<TCompound> CompoundFromPbmEntry(TPbmSpectrum& entry, int k) {
    auto c = std::make_unique<TCompound>();
    c->Index = k;
    c->SetName(entry.Name());
    c->SetMiscInfo(entry.MiscInfo());
    c->SetFormula(entry.Formula());
    c->SetCompany(entry.Company());
    c->SetCasNumber(entry.Cas());
    c->SetMolWeight(static_cast<float>(entry.MolWeight()));
    c->SetBoilingPoint(static_cast<float>(entry.BoilingPoint()));
    c->SetMeltingPoint(static_cast<float>(entry.MeltingPoint()));
    c->SetUserIndex(entry.UserIndex());
    c->SetRetentionIndex(entry.RetentionIndex());
    c->SetRetentionTime(entry.RetentionTime());
    c->SetCondenseIndex(static_cast<int32_t>(entry.CondenseIndex()));
    c->SetHeaderIndex(k);
    c->SetOff(entry.Off());
    c->SetLowMass(entry.LowMass());
    c->SetKVMax(entry.KVMax());
    c->SetSK2MI(entry.SK2MI());
    c->SetMolecularIonIndex(entry.MolecularIonIndex());
    c->SetCondSize(entry.CondSize());
    c->RawCondense = entry.RawCondense;
    // The entry is read afresh for the next k, so its spectra can move instead of being copied.
    c->Condensed = std::move(entry.Condense);
    c->Full = std::move(entry.Full);
    // Keeps the raw header words beside the values they were read as, so the writer can recognise
    // an unedited field and write its original word.
    c->Stored.Set = true;
    c->Stored.MolWeight = entry.RawMolWeight();
    c->Stored.MolWeightValue = c->MolWeight();
    c->Stored.RetentionTime = entry.RawRetentionTime();
    c->Stored.RetentionTimeValue = c->RetentionTime();
    c->Stored.Off = entry.RawOff();
    return c;
}

namespace {

void Keep(TPbmFileImage file, std::unique_ptr<TByteImage>& image, TFileStamp& stamp) {
    image = std::move(file.Image);
    stamp = file.Stamp;
}

} // namespace

TLib::TLib(bool AHeaderOnly, const std::string& ALibraryPath, TLibHost host) : Host(std::move(host)) {
    HeaderOnly = AHeaderOnly;
    LibraryPath = ALibraryPath;
    // Trims trailing slashes but keeps a lone "/": "lib.L//" becomes "lib.L".
    while (LibraryPath.size() > 1 && LibraryPath.back() == '/')
        LibraryPath.pop_back();
    Load();
}

void TLib::Load() {
    TPbmLib pbm(HeaderOnly, LibraryPath, Host.Report);
    VarLengthFields = false;
    const int n = static_cast<int>(pbm.ExpectedCount);
    FItems.reserve(static_cast<size_t>(n));
    // One entry object is reused for every k, and CompoundFromPbmEntry moves its spectra out each
    // time.
    TPbmSpectrum entry;
    TNormWorker norms(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
        ReportProgress(Host.Progress, k, n, false);
        pbm.ReadPbmSpectrum(k, entry);
        if (entry.GetNameLength() != 255) VarLengthFields = true;
        auto compound = CompoundFromPbmEntry(entry, k);
        // HighFlagMass comes from the reader's CONDENSE.IND lookup made after entry k is read, not
        // from the entry itself.
        compound->SetHighFlagMass(static_cast<float>(pbm.FindCondenseIndHighFlagMass()));
        FItems.push_back(std::move(compound));
        // The worker gets a raw pointer. The compound keeps its address when FItems reallocates,
        // since only the unique_ptrs move.
        norms.Add(FItems.back().get());
    }
    norms.Finish();
    ReportProgress(Host.Progress, n, n, true);
    ProcessRequired = pbm.ProcessRequired;
    FLoadedCount = n;

    // The reader has already read CONDENSE, CONDENSE.IND and FULL.D unless it read headers only; the
    // library keeps those images instead of reading the files a second time.
    if (HeaderOnly) {
        Keep(ReadPbmFile(LibraryPath, kPbmCondense), msC, ftC);
        Keep(ReadPbmFile(LibraryPath, kPbmCondenseInd), msI, ftI);
        if (FileExists(FindFileNoCase(LibraryPath, kPbmFull)))
            Keep(ReadPbmFile(LibraryPath, kPbmFull), msF, ftF);
    } else {
        Keep(pbm.TakeCondense(), msC, ftC);
        Keep(pbm.TakeCondenseInd(), msI, ftI);
        Keep(pbm.TakeFull(), msF, ftF);
    }
    // Check stamps start as the load stamps, so ModifiedOnDiskCheck compares against the load
    // until ModifiedOnDiskCheckReset is called.
    ftcC = ftC;
    ftcI = ftI;
    ftcF = ftF;
}

} // namespace pw
