#pragma once

#include "formats/PbmHeaderSource.h"
#include "formats/PbmSpectrum.h"
#include "platform/Callbacks.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pw {

class TDataMs;

// A file of the library as read at open, with the last-write time it had just before it was read.
struct TPbmFileImage {
    std::string Path;
    std::unique_ptr<TByteImage> Image; // null when the file was not read
    TFileStamp Stamp = 0;
};

// Reader of a PBM library folder. Reads HEADER, HEADER.IND and, unless header-only, CONDENSE,
// CONDENSE.IND and FULL.D into memory at construction (each once), then hands out one entry at a time.
// File names are found regardless of letter case. Every count and position taken from the files is
// checked against the files' sizes: a corrupt or short file gives a FileError naming it and the problem.
class TPbmLib {
public:
    // Throws PwError "Missing file" + LF + path when FULL.D is missing, also header-only. `report`
    // receives the "Error reading spectrum N" messages of full spectra that cannot be read.
    TPbmLib(bool AHeaderOnly, const std::string& ALibraryPath, ReportFn report = {});
    ~TPbmLib();
    TPbmLib(const TPbmLib&) = delete;
    TPbmLib& operator=(const TPbmLib&) = delete;

    // Reads entry AHeaderIndex (1..ExpectedCount) and makes it the current entry. A full spectrum that
    // cannot be read is reported and left empty; a header or condensed record outside its file throws.
    std::unique_ptr<TPbmSpectrum> ReadPbmSpectrum(int AHeaderIndex);
    // The same into a spectrum the caller reuses from entry to entry.
    void ReadPbmSpectrum(int AHeaderIndex, TPbmSpectrum& into);
    // The CONDENSE.IND bucket of the current entry's condensed record; 0 when none (or header-only).
    int FindCondenseIndHighFlagMass() const;

    const std::string& LibraryPath() const { return FLibraryPath; }

    // The images read at open, given away so that the library keeps them without reading them again.
    // Taking FULL.D ends the reading of spectra.
    TPbmFileImage TakeCondense() { return std::move(FCondense); }
    TPbmFileImage TakeCondenseInd() { return std::move(FCondenseIndImage); }
    TPbmFileImage TakeFull();

    bool HeaderOnly;
    bool ProcessRequired = false;
    uint32_t ExpectedCount = 0;

private:
    void ReadHeaderInd();
    void ReadCondenseInd();

    std::string FLibraryPath;
    ReportFn FReport;
    std::unique_ptr<TPbmHeaderSource> FHeader;
    TPbmFileImage FCondense, FCondenseIndImage, FFull;
    std::unique_ptr<TDataMs> FDataMs;
    std::vector<uint32_t> FHeaderInd; // slot k-1: 1-based byte position of entry k's header record
    uint32_t FCondenseInd[1004] = {}; // slots 1..1003
    // The non-zero CONDENSE.IND slots in slot order, with the running maximum of their values, so that
    // the bucket of a record is found by binary search instead of a walk over 1003 slots per entry.
    std::vector<int> FBucketSlot;
    std::vector<uint32_t> FBucketMaxValue;
    uint32_t FCurrentCondenseIndex = 0;
    uint64_t FHeaderBytesRead = 0, FFullBytesRead = 0;
};

// Reads a library file with its last-write time taken just before.
TPbmFileImage ReadPbmFile(const std::string& folder, const char* name);

} // namespace pw
