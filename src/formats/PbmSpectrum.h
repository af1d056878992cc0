#pragma once

#include "formats/PbmCodes.h"
#include "model/MassResp.h"
#include "model/RawCondense.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pw {

// One entry of a PBM library as read: the decoded header record, the condensed record and the full
// spectrum. Numbers are kept as stored (thousandths, tenths, milliseconds); the properties convert them.
class TPbmSpectrum {
public:
    const std::string& Name() const { return FName; }
    const std::string& MiscInfo() const { return FMiscInfo; }
    const std::string& Formula() const { return FFormula; }
    const std::string& Company() const { return FCompany; }
    std::string Cas() const { return FormatCas(FCasNumber); }
    uint32_t CasNumber() const { return FCasNumber; }
    double MolWeight() const { return FMolWeight / 1000.0; }
    double BoilingPoint() const { return FBoilingPoint / 10.0; }
    double MeltingPoint() const { return FMeltingPoint / 10.0; }
    double UserIndex() const { return FUserIndex / 1000.0; }
    double RetentionTime() const;
    double RetentionIndex() const { return FRetentionIndex; }
    bool Off() const { return FOff != 0; }
    uint32_t HeaderIndex() const { return FHeaderIndex; }
    uint32_t CondenseIndex() const { return FCondenseIndex; }
    uint16_t SK2MI() const { return FSK2MI; }
    uint16_t KVMax() const { return FKVMax; }
    uint16_t CondSize() const { return FCondSize; }
    uint16_t MolecularIonIndex() const { return FMolecularIonIndex; }
    float LowMass() const { return FLowMass; }
    // Stored words as read, for fields whose decoded value does not give them back exactly.
    uint32_t RawMolWeight() const { return FMolWeight; }
    uint32_t RawRetentionTime() const { return FRetentionTime; }
    uint32_t RawOff() const { return FOff; }
    // The record's length word: the bytes of HEADER it takes.
    size_t RecordLength() const { return FRecordLength; }
    // The stored length of the name field: 255 in every record our writer makes.
    int GetNameLength() const { return FNameLength; }
    // Byte offset of the header record in HEADER.
    uint64_t HeaderPosition() const { return FHeaderPosition; }

    // Decodes the header record of entry `headerIndex` that starts at byte `position` of the HEADER file
    // (`fileSize` bytes, named `path`); `bytes` holds the file's bytes from `position` on, at least the
    // record's. FileError naming `path` when the record or one of its fields lies outside the file.
    void DecodeHeader(std::span<const uint8_t> bytes, uint64_t fileSize, const std::string& path,
                      uint64_t position, uint32_t headerIndex);
    // Decodes a 116-byte condensed record; true when the record awaits processing (low byte of its
    // MassCount word is 255). A record declaring more than 26 peaks yields the 26 it has room for.
    bool DecodeCondense(const uint8_t* record);
    // Empties the condensed data, as for an entry of a header-only library.
    void ClearCondense();

    TMassRespArray Full;
    TMassRespArray Condense;
    TRawCondense RawCondense;

private:
    std::string FName, FMiscInfo, FFormula, FCompany;
    uint32_t FHeaderIndex = 0;
    uint32_t FCondenseIndex = 0;
    uint32_t FRetentionTime = 0; // milliseconds
    uint32_t FCasNumber = 0;
    uint32_t FMolWeight = 0; // thousandths
    uint32_t FOff = 0;
    uint32_t FUserIndex = 0; // thousandths
    uint32_t FRetentionIndex = 0;
    int16_t FBoilingPoint = 0; // tenths
    int16_t FMeltingPoint = 0; // tenths
    uint16_t FSK2MI = 0, FKVMax = 0, FCondSize = 0, FMolecularIonIndex = 0;
    float FLowMass = 0;
    int FNameLength = 0;
    size_t FRecordLength = 0;
    uint64_t FHeaderPosition = 0;
};

} // namespace pw
