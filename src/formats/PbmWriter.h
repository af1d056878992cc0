#pragma once

#include "model/Compound.h"
#include "model/Lib.h"
#include "platform/Callbacks.h"
#include "platform/OutputFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pw {

class TDataMsWriter;

// Writes the files of a PBM library folder from compounds. Each file is created anew. The three phases
// (full spectra, header records, condensed records) are each opened, written and closed; the close calls
// write the index files.
//
// Values a field cannot hold are refused with a PwError naming the entry, the field and the value:
// negative or too large molecular weights, user indexes, retention indexes and times, melting and boiling
// points outside -3276.8..3276.7, NaNs, condensed masses outside 0..2047 and low masses outside 0..65535.
// Texts longer than their fields are cut (company 12 bytes, name, formula and information 255); of a
// condensed spectrum with more than 26 peaks the first 26 are written and counted; condensed abundances
// below 1 are stored as 0 and those above 9999 as 9999. A compound whose CondSize has the low byte 255
// (its record awaits processing) keeps that word as its record's MassCount.
class TPbmWriter {
public:
    // Creates the folder (with missing parents) and writes ROOT into it.
    TPbmWriter(std::string ALibraryPath, int32_t ASpectraCount);
    // Closes every file still open without reporting errors.
    ~TPbmWriter();
    TPbmWriter(const TPbmWriter&) = delete;
    TPbmWriter& operator=(const TPbmWriter&) = delete;

    void FullOpen();
    // Spectrum k of FULL.D belongs to the entry with HeaderIndex k: call in HeaderIndex order.
    void WriteFull(const TMassRespArray& Spectrum);
    void FullClose();

    void HeaderOpen();
    // Appends the compound's header record and fills slot HeaderIndex of HEADER.IND.
    void WriteHeader(const TCompound& Compound);
    void HeaderClose();

    void CondenseOpen();
    // Writes record CondenseIndex; the records must come in ascending CondenseIndex order without gaps.
    void WriteCondense(const TCompound& Compound);
    // The alternative to WriteCondense for a whole library: every record 1..N placed once, in any order;
    // CondenseClose writes them in record order. Compounds taken in the order they lie in memory are read
    // much faster than in record order, which jumps about.
    void PlaceCondense(const TCompound& Compound);
    void CondenseClose();

    // Throws the PwError WriteHeader or WriteCondense would throw for this compound, writing nothing:
    // lets a save refuse before it starts.
    static void CheckWritable(const TCompound& Compound);

    // The stored record bytes of a compound (825 header bytes without the HEADER.IND slot; 116 condensed).
    static void EncodeHeader(const TCompound& Compound, uint8_t* record);
    static void EncodeCondense(const TCompound& Compound, uint8_t* record);

    const std::string& LibraryPath() const { return FLibraryPath; }

private:
    std::string FLibraryPath;
    int32_t FSpectraCount;
    std::vector<uint32_t> FHeaderInd;   // stored (big-endian) slot values
    std::vector<uint32_t> FCondenseInd; // stored (big-endian) slot values, index 1..1003
    std::unique_ptr<TOutputFile> FMsHeader, FMsCondense, FMsFull;
    std::unique_ptr<TDataMsWriter> FDataMsWriter; // declared after FMsFull: destroyed before it
    int32_t FCondenseWritten = 0;
    int32_t FCondensePlaced = 0;
    static constexpr uint32_t kNotPlaced = UINT32_MAX;
    std::vector<uint32_t> FCondenseAt;   // by record number - 1: its place in the image, or kNotPlaced
    std::vector<uint8_t> FCondenseImage; // the placed records in the order they came

    static size_t CondenseSlot(const TCompound& Compound);
};

// Writes a complete library folder the way a full save does: `entries` in HeaderIndex order (entry i
// has HeaderIndex i + 1) and with CondenseIndex a permutation of 1..N in ascending high-flag mass.
// Progress (k, N, false) per entry and (N, N, true) at the end.
void WritePbmLibrary(const std::string& path, const std::vector<const TCompound*>& entries,
                     const ProgressFn& progress = {});
// The same for every entry of a library, in list order.
void WritePbmLibrary(const std::string& path, const TLib& lib, const ProgressFn& progress = {});

} // namespace pw
