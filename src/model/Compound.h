#pragma once

#include "model/MassResp.h"
#include "model/RawCondense.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pw {

// One library entry. Texts are 8-bit Windows-1252 bytes; setters store values unchanged.
class TCompound {
public:
    const std::string& Name() const { return FName; }
    void SetName(std::string v) { FName = std::move(v); }
    float BoilingPoint() const { return FBoilingPoint; } // -300: none given
    void SetBoilingPoint(float v) { FBoilingPoint = v; }
    float MolWeight() const { return FMolWeight; }
    void SetMolWeight(float v) { FMolWeight = v; }
    float MeltingPoint() const { return FMeltingPoint; } // -300: none given
    void SetMeltingPoint(float v) { FMeltingPoint = v; }
    const std::string& Company() const { return FCompany; }
    void SetCompany(std::string v) { FCompany = std::move(v); }
    const std::string& Formula() const { return FFormula; }
    void SetFormula(std::string v) { FFormula = std::move(v); }
    bool Off() const { return FOff; }
    void SetOff(bool v) { FOff = v; }
    const std::string& MiscInfo() const { return FMiscInfo; }
    void SetMiscInfo(std::string v) { FMiscInfo = std::move(v); }
    const std::string& CasNumber() const { return FCasNumber; }
    void SetCasNumber(std::string v) { FCasNumber = std::move(v); }
    double RetentionIndex() const { return FRetentionIndex; }
    void SetRetentionIndex(double v) { FRetentionIndex = v; }
    double UserIndex() const { return FUserIndex; }
    void SetUserIndex(double v) { FUserIndex = v; }
    double RetentionTime() const { return FRetentionTime; }
    void SetRetentionTime(double v) { FRetentionTime = v; }
    int32_t CondenseIndex() const { return FCondenseIndex; }
    void SetCondenseIndex(int32_t v) { FCondenseIndex = v; }
    uint16_t SK2MI() const { return FSK2MI; }
    void SetSK2MI(uint16_t v) { FSK2MI = v; }
    float LowMass() const { return FLowMass; }
    void SetLowMass(float v) { FLowMass = v; }
    uint16_t KVMax() const { return FKVMax; }
    void SetKVMax(uint16_t v) { FKVMax = v; }
    float HighFlagMass() const { return FHighFlagMass; }
    void SetHighFlagMass(float v) { FHighFlagMass = v; }
    int32_t HeaderIndex() const { return FHeaderIndex; }
    void SetHeaderIndex(int32_t v) { FHeaderIndex = v; }
    uint16_t CondSize() const { return FCondSize; }
    void SetCondSize(uint16_t v) { FCondSize = v; }
    uint16_t MolecularIonIndex() const { return FMolecularIonIndex; }
    void SetMolecularIonIndex(uint16_t v) { FMolecularIonIndex = v; }

    // The stored words of header fields whose value in memory does not give them back exactly (a
    // molecular weight in thousandths held as a float, a retention time other programs mark as "none",
    // an exclusion flag other than 1), with the values they were read as. The writer stores a field that
    // still holds that value by its stored word, so a library saved without edits keeps its bytes.
    struct TStoredWords {
        bool Set = false;
        uint32_t MolWeight = 0, RetentionTime = 0, Off = 0;
        float MolWeightValue = 0;
        double RetentionTimeValue = 0;
    };
    TStoredWords Stored;

    // A complete, independent copy: spectra included.
    std::unique_ptr<TCompound> Clone() const { return std::make_unique<TCompound>(*this); }

    // Similarity 0..1000 of the condensed (UseCondense) or normalised full spectra.
    uint16_t XCorr(const TCompound& Other, bool UseCondense) const;

    // Tidies the chosen text fields; true when any replacement was made.
    bool CleanUpTextFields(bool bName, bool bInfo, bool bCompany, bool bReduceSpace, bool bReplaceLineBreaks,
                           bool bReplaceTabs);

    TRawCondense RawCondense;
    TMassRespArray Condensed;
    TMassRespArray Full;
    TMassRespArray Norm;
    int32_t Index = 0;
    uint16_t Match = 0; // 65535: no score set
    int32_t Order = 0;

private:
    std::string FName;
    float FBoilingPoint = 0;
    float FMolWeight = 0;
    float FMeltingPoint = 0;
    std::string FCompany;
    std::string FFormula;
    bool FOff = false;
    std::string FMiscInfo;
    std::string FCasNumber;
    double FRetentionIndex = 0;
    double FUserIndex = 0;
    double FRetentionTime = 0;
    int32_t FCondenseIndex = 0;
    uint16_t FSK2MI = 0;
    float FLowMass = 0;
    uint16_t FKVMax = 0;
    float FHighFlagMass = 0;
    int32_t FHeaderIndex = 0;
    uint16_t FCondSize = 0;
    uint16_t FMolecularIonIndex = 0;
};

} // namespace pw
