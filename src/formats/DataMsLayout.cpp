/*
 * Converts the three on-disk structures of DATA.MS between big-endian bytes and structs. The
 * header is described by a single field list, HeaderFields, run with either Decoder or Encoder;
 * each of these advances a cursor by the size of every field, so reading and writing follow the
 * same order. Directory entries and spectrum heads use fixed byte offsets.
 */
#include "formats/DataMsLayout.h"

#include "platform/BigEndian.h"

#include <cstring>

namespace pw {

namespace {

// Nothing here checks bounds; the caller must supply at least as many bytes as the fields consume.
struct Decoder {
    const uint8_t* p;
    void Byte(uint8_t& v) { v = *p++; }
    template <size_t N> void Chars(char (&v)[N]) {
        std::memcpy(v, p, N);
        p += N;
    }
    template <size_t N> void Raw(uint8_t (&v)[N]) {
        std::memcpy(v, p, N);
        p += N;
    }
    void U16(uint16_t& v) {
        v = GetBE16(p);
        p += 2;
    }
    void I16(int16_t& v) {
        v = static_cast<int16_t>(GetBE16(p));
        p += 2;
    }
    void U32(uint32_t& v) {
        v = GetBE32(p);
        p += 4;
    }
};

// Mirrors Decoder field for field, so a header written and then read returns the same values.
struct Encoder {
    uint8_t* p;
    void Byte(uint8_t v) { *p++ = v; }
    template <size_t N> void Chars(const char (&v)[N]) {
        std::memcpy(p, v, N);
        p += N;
    }
    template <size_t N> void Raw(const uint8_t (&v)[N]) {
        std::memcpy(p, v, N);
        p += N;
    }
    void U16(uint16_t v) {
        PutBE16(p, v);
        p += 2;
    }
    void I16(int16_t v) {
        PutBE16(p, static_cast<uint16_t>(v));
        p += 2;
    }
    void U32(uint32_t v) {
        PutBE32(p, v);
        p += 4;
    }
};

// The packed header in field order, so that decoding and encoding share one list of fields.
template <class Header, class Io> void HeaderFields(Header& h, Io& io) {
    // The text fields take 248 bytes, the numbers 50 and Unused 214, for 512 in all, which is
    // kDataMsHeaderSize.
    io.Byte(h.N_File_Number);
    io.Chars(h.File_Number);
    io.Byte(h.N_File_String);
    io.Chars(h.File_String);
    io.Byte(h.N_Data_Name);
    io.Chars(h.Data_Name);
    io.Byte(h.N_Misc_Info);
    io.Chars(h.Misc_Info);
    io.Byte(h.N_Operator);
    io.Chars(h.Chemist);
    io.Byte(h.N_Date_Time);
    io.Chars(h.Date_Time);
    io.Byte(h.N_Instr_Model);
    io.Chars(h.Instr_Model);
    io.Byte(h.N_Inlet);
    io.Chars(h.Inlet);
    io.Byte(h.N_Method_File);
    io.Chars(h.Method_File);
    io.U32(h.File_Type);
    io.I16(h.Seq_Index);
    io.I16(h.ALS_Bottle);
    io.I16(h.Replicate);
    io.I16(h.Dir_Entry_Type);
    io.U32(h.Dir_Offset);
    io.U32(h.Data_Offset);
    io.U32(h.Run_Table_Offset);
    io.U32(h.Normalization_Records_Offset);
    io.U16(h.Extra_Records);
    io.U32(h.Num_Data_Records);
    io.U32(h.Start_Ret_Time);
    io.U32(h.End_Ret_Time);
    io.U32(h.Max_Signal);
    io.U32(h.Min_Signal);
    io.Raw(h.Unused);
}

} // namespace

TDataMsHeader TDataMsHeader::Decode(const uint8_t* bytes) {
    TDataMsHeader header;
    Decoder io{bytes};
    HeaderFields(header, io);
    return header;
}

void TDataMsHeader::Encode(uint8_t* bytes) const {
    Encoder io{bytes};
    // Here Header is deduced as const TDataMsHeader, and Encoder takes its values by value, so the
    // const header fits the same template.
    HeaderFields(*this, io);
}

TDataMsDir TDataMsDir::Decode(const uint8_t* bytes) {
    // The layout is Spectrum_Offset at byte 0, Ret_Time at 4 and Total_Signal at 8, which is 12
    // bytes in all.
    return {GetBE32(bytes), GetBE32(bytes + 4), GetBE32(bytes + 8)};
}

void TDataMsDir::Encode(uint8_t* bytes) const {
    PutBE32(bytes, Spectrum_Offset);
    PutBE32(bytes + 4, Ret_Time);
    PutBE32(bytes + 8, Total_Signal);
}

TDataMsSpectrumHead TDataMsSpectrumHead::Decode(const uint8_t* bytes) {
    TDataMsSpectrumHead head;
    head.N_Words1 = GetBE16(bytes);
    // Ret_Time is the only 32-bit field, so every field after it is shifted by two extra bytes:
    // seven 16-bit fields plus one 32-bit field make the 18 bytes.
    head.Ret_Time = GetBE32(bytes + 2);
    head.N_Words2 = GetBE16(bytes + 6);
    head.Data_Type = GetBE16(bytes + 8);
    head.Status_Word = GetBE16(bytes + 10);
    head.Num_Peaks = GetBE16(bytes + 12);
    head.Base_Peak = GetBE16(bytes + 14);
    head.B_P_Abundance = GetBE16(bytes + 16);
    return head;
}

void TDataMsSpectrumHead::Encode(uint8_t* bytes) const {
    PutBE16(bytes, N_Words1);
    PutBE32(bytes + 2, Ret_Time);
    PutBE16(bytes + 6, N_Words2);
    PutBE16(bytes + 8, Data_Type);
    PutBE16(bytes + 10, Status_Word);
    PutBE16(bytes + 12, Num_Peaks);
    PutBE16(bytes + 14, Base_Peak);
    PutBE16(bytes + 16, B_P_Abundance);
}

} // namespace pw
