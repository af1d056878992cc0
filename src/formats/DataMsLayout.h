#pragma once

#include <cstddef>
#include <cstdint>

namespace pw {

// Byte layout of a DATA.MS spectrum file (also the FULL.D file of a library). Every integer is
// big-endian on disk; the structs below hold the values already converted to the machine's order.
// Offsets stored in the header and directory are 16-bit word addresses counted from 1.
constexpr size_t kDataMsHeaderSize = 512;
constexpr size_t kDataMsDirEntrySize = 12;
constexpr size_t kDataMsHeadSize = 18;
constexpr size_t kDataMsPointSize = 4;
// Files we write put the first spectrum record here, after the header and 242 zero bytes.
constexpr size_t kDataMsFirstRecord = 754;

// Byte offset of word address `word`; word 0 has no byte offset and maps past any file.
constexpr uint64_t DataMsByteOffset(uint32_t word) {
    return word == 0 ? UINT64_MAX : (uint64_t(word) - 1) * 2;
}
// Word address of byte offset `offset` (offsets we write are even).
constexpr uint64_t DataMsWordAddress(uint64_t offset) {
    return offset / 2 + 1;
}

// Abundance word: mantissa in bits 0-13, exponent in bits 14-15, value = mantissa * 8^exponent.
constexpr uint32_t kDataMsMaxMantissa = 16383;
constexpr uint32_t kDataMsMaxAbundance = kDataMsMaxMantissa * 512;
constexpr uint32_t DecodeDataMsAbundance(uint16_t word) {
    return uint32_t(word & 0x3FFF) << (3 * (word >> 14));
}
// Expects value <= kDataMsMaxAbundance; each division by 8 drops its remainder.
constexpr uint16_t EncodeDataMsAbundance(uint32_t value) {
    uint32_t exponent = 0;
    while (value > kDataMsMaxMantissa) {
        value /= 8;
        ++exponent;
    }
    return static_cast<uint16_t>((exponent << 14) | value);
}
// Mass word: m/z times 20.
constexpr double kDataMsMassScale = 20.0;
constexpr double DecodeDataMsMass(uint16_t word) {
    return word / kDataMsMassScale;
}

// The 512-byte file header. Text fields are a length byte and a fixed character area.
struct TDataMsHeader {
    uint8_t N_File_Number = 0;
    char File_Number[3] = {};
    uint8_t N_File_String = 0;
    char File_String[19] = {};
    uint8_t N_Data_Name = 0;
    char Data_Name[61] = {};
    uint8_t N_Misc_Info = 0;
    char Misc_Info[61] = {};
    uint8_t N_Operator = 0;
    char Chemist[29] = {};
    uint8_t N_Date_Time = 0;
    char Date_Time[29] = {};
    uint8_t N_Instr_Model = 0;
    char Instr_Model[9] = {};
    uint8_t N_Inlet = 0;
    char Inlet[9] = {};
    uint8_t N_Method_File = 0;
    char Method_File[19] = {};
    uint32_t File_Type = 0;
    int16_t Seq_Index = 0;
    int16_t ALS_Bottle = 0;
    int16_t Replicate = 0;
    int16_t Dir_Entry_Type = 0;
    uint32_t Dir_Offset = 0;
    uint32_t Data_Offset = 0;
    uint32_t Run_Table_Offset = 0;
    uint32_t Normalization_Records_Offset = 0;
    uint16_t Extra_Records = 0;
    uint32_t Num_Data_Records = 0;
    uint32_t Start_Ret_Time = 0;
    uint32_t End_Ret_Time = 0;
    uint32_t Max_Signal = 0;
    uint32_t Min_Signal = 0;
    uint8_t Unused[214] = {};

    // Reads the header from its 512 stored bytes.
    static TDataMsHeader Decode(const uint8_t* bytes);
    // Writes the header as its 512 stored bytes.
    void Encode(uint8_t* bytes) const;
};

// One 12-byte directory entry.
struct TDataMsDir {
    uint32_t Spectrum_Offset = 0; // word address of the spectrum record
    uint32_t Ret_Time = 0;
    uint32_t Total_Signal = 0;

    static TDataMsDir Decode(const uint8_t* bytes);
    void Encode(uint8_t* bytes) const;
};

// The 18-byte head of a spectrum record; Num_Peaks points of 4 bytes (mass word, abundance word) follow.
struct TDataMsSpectrumHead {
    uint16_t N_Words1 = 0;
    uint32_t Ret_Time = 0;
    uint16_t N_Words2 = 0;
    uint16_t Data_Type = 0;
    uint16_t Status_Word = 0;
    uint16_t Num_Peaks = 0;
    uint16_t Base_Peak = 0;
    uint16_t B_P_Abundance = 0;

    static TDataMsSpectrumHead Decode(const uint8_t* bytes);
    void Encode(uint8_t* bytes) const;
};

} // namespace pw
