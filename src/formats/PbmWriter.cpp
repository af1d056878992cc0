/*
 * Writes a PBM library folder from compounds. TPbmWriter creates the folder and its ROOT file at
 * construction, and each of FULL.D, HEADER and CONDENSE then has an open, a write and a close
 * step. HEADER records have a fixed size; their 1-based positions are gathered per entry and
 * written as HEADER.IND at HeaderClose. Condensed records are either written in record order or
 * placed in any order and buffered until CondenseClose, which also writes CONDENSE.IND from slots
 * chosen by high-flag mass.
 */
#include "formats/PbmWriter.h"

#include "formats/DataMsWriter.h"
#include "formats/PbmCodes.h"
#include "formats/PbmFormat.h"
#include "platform/BigEndian.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace pw {

namespace {

// The value as the user sees it: shortest text of its own precision (float fields as floats).
template <class T> std::string NumberText(T value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

[[noreturn]] void Refuse(const TCompound& c, const std::string& problem) {
    throw PwError("Cannot write entry " + std::to_string(c.HeaderIndex()) + " (" + Cp1252ToUtf8(c.Name()) +
                  "): " + problem);
}

// nearest(value x scale) as a 32-bit unsigned field; refused when it does not fit.
template <class T> uint32_t Unsigned32(const TCompound& c, T value, double scale, const char* field) {
    // On the fast path, NearestEvenInteger gives INT64_MIN for NaN and huge values, so those fall
    // through. A molecular weight of 18.015 gives 18015; -0.0004 rounds to 0 and is stored, while
    // -0.0006 gives -1 and is refused.
    const int64_t quick = NearestEvenInteger(value * scale);
    if (quick >= 0 && quick <= 4294967295) return static_cast<uint32_t>(quick);
    const double stored = NearestEven(value * scale);
    if (!(stored >= 0 && stored <= 4294967295.0))
        Refuse(c, std::string("the ") + field + " " + NumberText(value) + " cannot be stored (0 to " +
                      NumberText(4294967295.0 / scale) + ")");
    return static_cast<uint32_t>(stored);
}

// The result is stored as the two's-complement word: -12.3 at scale 10 gives -123, written as
// 0xFF85. The range at scale 10 is -3276.8 to 3276.7.
template <class T> uint16_t Signed16(const TCompound& c, T value, double scale, const char* field) {
    const int64_t quick = NearestEvenInteger(value * scale);
    if (quick >= -32768 && quick <= 32767) return static_cast<uint16_t>(static_cast<int16_t>(quick));
    const double stored = NearestEven(value * scale);
    if (!(stored >= -32768 && stored <= 32767))
        Refuse(c, std::string("the ") + field + " " + NumberText(value) + " cannot be stored (" +
                      NumberText(-32768 / scale) + " to " + NumberText(32767 / scale) + ")");
    return static_cast<uint16_t>(static_cast<int16_t>(stored));
}

// There is no scale here; `limit` is the field's own maximum, 65535 for the low mass and 2047 for
// a condensed mass, which shares its word with the flag.
template <class T> uint16_t Unsigned16(const TCompound& c, T value, int limit, const char* field) {
    const int64_t quick = NearestEvenInteger(value);
    if (quick >= 0 && quick <= limit) return static_cast<uint16_t>(quick);
    const double stored = NearestEven(value);
    if (!(stored >= 0 && stored <= limit))
        Refuse(c, std::string("the ") + field + " " + NumberText(value) + " cannot be stored (0 to " +
                      std::to_string(limit) + ")");
    return static_cast<uint16_t>(stored);
}

// CondenseCodeFromResp without its logarithm for the whole abundances 0..9999 that condensed spectra
// nearly always hold (they read back as such); other values take the general rule.
uint16_t CondenseCode(float resp) {
    struct TTable {
        uint16_t Code[10000];
        TTable() {
            for (int r = 0; r < 10000; ++r)
                Code[r] = CondenseCodeFromResp(r);
        }
    };
    static const TTable table;
    // Only whole values use the table: 12 reads Code[12], while 12.5, negatives and NaN take
    // CondenseCodeFromResp.
    if (resp >= 0 && resp <= 9999) {
        const int whole = static_cast<int>(resp);
        if (static_cast<float>(whole) == resp) return table.Code[whole];
    }
    return CondenseCodeFromResp(resp);
}

// The first `size` bytes of the text, zero padded.
void PutText(uint8_t* p, const std::string& text, size_t size) {
    // A text as long as the field or longer fills it with no zero byte, and the reader then keeps
    // all of the field's bytes.
    const size_t n = std::min(text.size(), size);
    std::memcpy(p, text.data(), n);
    std::memset(p + n, 0, size - n);
}

// A four-byte tag: HEADER begins with kind '1', and HEADER.IND has kind '2' ahead of its count,
// which the reader takes from byte 4.
void PutTag(uint8_t* p, char kind) {
    p[0] = 0x02;
    p[1] = '2';
    p[2] = static_cast<uint8_t>(kind);
    p[3] = '*';
}

void WriteRoot(const std::string& folder) {
    uint8_t root[kPbmRootSize] = {};
    root[0] = 0x02;
    root[1] = '2';
    root[2] = '0';
    root[90] = 0x01;
    std::memset(root + 1332, '0', 78);
    std::memcpy(root + 1410, "2010", 4);
    TOutputFile file(JoinPath(folder, kPbmRoot), kPbmRootSize);
    file.Write(root, sizeof root);
    file.Close();
}

TOutputFile& Opened(const std::unique_ptr<TOutputFile>& file, const char* name) {
    if (!file) throw PwError(std::string("The library file ") + name + " is not open for writing");
    return *file;
}

} // namespace

TPbmWriter::TPbmWriter(std::string ALibraryPath, int32_t ASpectraCount)
    : FLibraryPath(std::move(ALibraryPath)), FSpectraCount(ASpectraCount) {
    if (FSpectraCount < 0)
        throw PwError("A library cannot hold " + std::to_string(FSpectraCount) + " entries");
    std::error_code error;
    // With an error_code argument a failure is reported rather than thrown; an existing file of
    // the same name is caught by the DirectoryExists check.
    std::filesystem::create_directories(FLibraryPath, error);
    if (error || !DirectoryExists(FLibraryPath))
        throw FileError(FLibraryPath, "cannot create folder: " + (error ? error.message() : "not a folder"));
    WriteRoot(FLibraryPath);
}

TPbmWriter::~TPbmWriter() = default;

void TPbmWriter::FullOpen() {
    FMsFull = std::make_unique<TOutputFile>(JoinPath(FLibraryPath, kPbmFull));
    // The DataMs writer is told the count, so it refuses spectra beyond it.
    FDataMsWriter = std::make_unique<TDataMsWriter>(*FMsFull, FSpectraCount);
    FDataMsWriter->Open();
}

void TPbmWriter::WriteFull(const TMassRespArray& Spectrum) {
    if (!FDataMsWriter)
        throw PwError(std::string("The library file ") + kPbmFull + " is not open for writing");
    FDataMsWriter->Append(Spectrum);
}

void TPbmWriter::FullClose() {
    if (!FDataMsWriter) return;
    // The directory and header are written through the still-open stream, so FMsFull is closed
    // only afterwards.
    FDataMsWriter->Close();
    FDataMsWriter.reset();
    FMsFull->Close();
    FMsFull.reset();
}

void TPbmWriter::HeaderOpen() {
    // Slots are big-endian words. An entry that is never written keeps 0, which the reader refuses
    // as a header record position.
    FHeaderInd.assign(static_cast<size_t>(FSpectraCount), 0);
    FMsHeader = std::make_unique<TOutputFile>(JoinPath(FLibraryPath, kPbmHeader));
    uint8_t tag[4];
    PutTag(tag, '1');
    // The tag takes bytes 0 to 3, so the first record lies at position 4 and is indexed as 5.
    FMsHeader->Write(tag, 4);
}

void TPbmWriter::EncodeHeader(const TCompound& c, uint8_t* r) {
    // The zero fill leaves bytes 14 to 17 and 22 to 25, which no field sets, as 0; the offsets
    // match DecodeHeader.
    std::memset(r, 0, kPbmHeaderRecordSize);
    PutBE16(r, static_cast<uint16_t>(kPbmHeaderRecordSize));
    PutBE32(r + 2, CasTextToNumber(c.CasNumber()));
    const TCompound::TStoredWords& stored = c.Stored;
    // A stored word is written back while the value still equals the value it decoded to. A word
    // whose decoded value does not give it back exactly is therefore written unchanged while the
    // value is left as loaded.
    PutBE32(r + 6, stored.Set && c.MolWeight() == stored.MolWeightValue
                       ? stored.MolWeight
                       : Unsigned32(c, c.MolWeight(), 1000, "molecular weight"));
    PutBE16(r + 10, Signed16(c, c.MeltingPoint(), 10, "melting point"));
    PutBE16(r + 12, Signed16(c, c.BoilingPoint(), 10, "boiling point"));
    PutBE32(r + 18, static_cast<uint32_t>(c.CondenseIndex()));
    PutBE32(r + 26, Unsigned32(c, c.RetentionIndex(), 1, "retention index"));
    PutBE32(r + 30, stored.Set && c.RetentionTime() == stored.RetentionTimeValue
                        ? stored.RetentionTime
                        : Unsigned32(c, c.RetentionTime(), 60000, "retention time"));
    // This parses as (Set and same flag) ? stored word : 1 or 0, so a stored non-zero word other
    // than 1 is kept while the flag is unchanged.
    PutBE32(r + 34, stored.Set && c.Off() == (stored.Off != 0) ? stored.Off : c.Off() ? 1 : 0);
    PutBE32(r + 38, Unsigned32(c, c.UserIndex(), 1000, "user index"));
    PutText(r + 42, c.Company(), kPbmCompanySize);
    uint8_t* p = r + 54;
    // Each text field gets a length word of 255 and 255 bytes: 54 + 3 x 257 = 825 bytes, the
    // length written at byte 0.
    for (const std::string* text : {&c.Name(), &c.Formula(), &c.MiscInfo()}) {
        PutBE16(p, static_cast<uint16_t>(kPbmTextFieldSize));
        PutText(p + 2, *text, kPbmTextFieldSize);
        p += 2 + kPbmTextFieldSize;
    }
}

void TPbmWriter::WriteHeader(const TCompound& Compound) {
    TOutputFile& file = Opened(FMsHeader, kPbmHeader);
    const int32_t k = Compound.HeaderIndex();
    if (k < 1 || k > FSpectraCount)
        throw PwError("Cannot write entry " + std::to_string(k) + ": the library has entries 1 to " +
                      std::to_string(FSpectraCount));
    // The index stores position + 1 in 32 bits, with 0 meaning no record, so position + 1 must fit
    // in that word.
    const uint64_t position = file.Position();
    if (position + 1 > UINT32_MAX) throw FileError(file.Path(), "the file would exceed 4 GiB");
    uint8_t record[kPbmHeaderRecordSize];
    EncodeHeader(Compound, record);
    // The slot is kept big-endian so HeaderClose can write the vector as it is. Entries may come
    // in any order, since the slot is chosen by k.
    FHeaderInd[static_cast<size_t>(k - 1)] = ToBE32(static_cast<uint32_t>(position + 1));
    file.Write(record, sizeof record);
}

void TPbmWriter::HeaderClose() {
    if (!FMsHeader) return;
    FMsHeader->Close();
    FMsHeader.reset();
    // HEADER.IND is written only here, from the positions gathered by WriteHeader.
    TOutputFile index(JoinPath(FLibraryPath, kPbmHeaderInd));
    uint8_t head[8];
    PutTag(head, '2');
    PutBE32(head + 4, static_cast<uint32_t>(FSpectraCount));
    index.Write(head, sizeof head);
    index.Write(FHeaderInd.data(), FHeaderInd.size() * 4);
    index.Close();
}

void TPbmWriter::CondenseOpen() {
    // The 1004 words let slots keep their 1-based numbers; word 0 is never written.
    FCondenseInd.assign(kPbmCondenseIndSlots + 1, 0);
    FCondenseWritten = 0;
    FCondensePlaced = 0;
    FCondenseAt.clear();
    FCondenseImage.clear();
    FMsCondense = std::make_unique<TOutputFile>(JoinPath(FLibraryPath, kPbmCondense));
}

void TPbmWriter::EncodeCondense(const TCompound& c, uint8_t* r) {
    std::memset(r, 0, kPbmCondenseRecordSize);
    const int32_t k = c.HeaderIndex();
    // The first word is the header index, stored negated for an entry that is off; entry 7 off
    // gives -7 as a 32-bit word.
    PutBE32(r, static_cast<uint32_t>(c.Off() ? -k : k));
    PutBE16(r + 4, c.SK2MI() & 0x7FFF);
    PutBE16(r + 6, Unsigned16(c, c.LowMass(), 65535, "low mass"));
    PutBE16(r + 8, c.KVMax());
    const size_t n = std::min<size_t>(c.Condensed.size(), 26);
    // A record awaiting processing keeps its mark, so the library sorter still completes it.
    const bool awaitsProcessing = (c.CondSize() & 0xFF) == 0xFF;
    // Otherwise the word is the peak count with bit 0x80 set: 12 peaks give 0x8C, whose low five
    // bits the reader takes back as 12.
    PutBE16(r + 10, awaitsProcessing ? c.CondSize() : static_cast<uint16_t>(n | 0x80));
    for (size_t i = 0; i < n; ++i) {
        const TMassResp& peak = c.Condensed[i];
        const uint16_t mass = Unsigned16(c, peak.Mass, 2047, "condensed peak mass");
        // Mass goes in bits 0 to 10 and the flag in bits 11 to 13, as DecodeCondense splits the
        // word.
        PutBE16(r + 12 + 2 * i, static_cast<uint16_t>(mass | ((peak.Flag & 7) << 11)));
        PutBE16(r + 64 + 2 * i, CondenseCode(peak.Resp));
    }
}

// Slot of CONDENSE.IND for the compound: its high-flag mass rounded, kept within the slots.
size_t TPbmWriter::CondenseSlot(const TCompound& Compound) {
    // Halves go to even, so 57.5 gives slot 58 and 56.5 gives slot 56. A mass rounding to 1 or
    // below, or NaN, gives slot 1, and one of 1003 or more gives 1003.
    const double bucket = NearestEven(Compound.HighFlagMass());
    const int u = bucket >= kPbmCondenseIndSlots ? kPbmCondenseIndSlots
                  : !(bucket > 1)                ? 1
                                                 : static_cast<int>(bucket);
    return static_cast<size_t>(u);
}

void TPbmWriter::WriteCondense(const TCompound& Compound) {
    TOutputFile& file = Opened(FMsCondense, kPbmCondense);
    const int32_t c = Compound.CondenseIndex();
    // Records must come as 1, 2, 3 and so on, and never after PlaceCondense has placed any.
    if (c != FCondenseWritten + 1 || c > FSpectraCount || FCondensePlaced > 0)
        throw PwError("Cannot write condensed record " + std::to_string(c) + ": record " +
                      std::to_string(FCondenseWritten + 1) + " of " + std::to_string(FSpectraCount) +
                      " comes next");
    uint8_t record[kPbmCondenseRecordSize];
    EncodeCondense(Compound, record);
    const size_t u = CondenseSlot(Compound);
    // The first record to reach a slot is the lowest of that mass, since records arrive in
    // ascending order.
    if (FCondenseInd[u] == 0) FCondenseInd[u] = ToBE32(static_cast<uint32_t>(c));
    file.Write(record, sizeof record);
    ++FCondenseWritten;
}

void TPbmWriter::PlaceCondense(const TCompound& Compound) {
    Opened(FMsCondense, kPbmCondense);
    const int32_t c = Compound.CondenseIndex();
    const size_t n = static_cast<size_t>(FSpectraCount);
    // FCondenseAt maps record number - 1 to the record's position in FCondenseImage. kNotPlaced
    // marks a record not yet seen, so a repeat is refused.
    if (FCondenseAt.empty()) FCondenseAt.assign(n, kNotPlaced);
    if (c < 1 || c > FSpectraCount || FCondenseAt[static_cast<size_t>(c) - 1] != kNotPlaced ||
        FCondenseWritten > 0)
        throw PwError("Cannot write condensed record " + std::to_string(c) + ": the records are 1 to " +
                      std::to_string(FSpectraCount) + ", each written once");
    // Encoded in the order they come, where the memory is written in sequence; put in order at the close.
    uint8_t record[kPbmCondenseRecordSize];
    EncodeCondense(Compound, record);
    // Room is reserved for every record at once, so the image never reallocates while records are
    // added.
    if (FCondenseImage.capacity() == 0) FCondenseImage.reserve(n * kPbmCondenseRecordSize);
    FCondenseImage.insert(FCondenseImage.end(), record, record + kPbmCondenseRecordSize);
    // The slot names the lowest record of its mass, as when the records come in order.
    const size_t u = CondenseSlot(Compound);
    // FCondenseInd holds big-endian words, so the current value is decoded before the comparison.
    if (FCondenseInd[u] == 0 || FromBE32(FCondenseInd[u]) > static_cast<uint32_t>(c))
        FCondenseInd[u] = ToBE32(static_cast<uint32_t>(c));
    FCondenseAt[static_cast<size_t>(c) - 1] = static_cast<uint32_t>(FCondensePlaced);
    ++FCondensePlaced;
}

void TPbmWriter::CondenseClose() {
    if (!FMsCondense) return;
    if (FCondensePlaced > 0) {
        if (FCondensePlaced != FSpectraCount)
            throw PwError("Cannot complete the library file " + std::string(kPbmCondense) + ": " +
                          std::to_string(FCondensePlaced) + " of " + std::to_string(FSpectraCount) +
                          " condensed records were written");
        constexpr size_t kAhead = 8;
        // Records leave in record-number order, read from their arrival positions. The record
        // eight ahead is prefetched at both ends because it may lie anywhere in the image.
        for (size_t r = 0; r < FCondenseAt.size(); ++r) {
            if (r + kAhead < FCondenseAt.size()) {
                const uint8_t* ahead =
                    FCondenseImage.data() + FCondenseAt[r + kAhead] * kPbmCondenseRecordSize;
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + kPbmCondenseRecordSize - 1);
            }
            FMsCondense->Write(FCondenseImage.data() + FCondenseAt[r] * kPbmCondenseRecordSize,
                               kPbmCondenseRecordSize);
        }
        std::vector<uint8_t>().swap(FCondenseImage);
        std::vector<uint32_t>().swap(FCondenseAt);
    }
    FMsCondense->Close();
    FMsCondense.reset();
    // This is set after all slots are chosen, so the end marker, one past the last record,
    // replaces whatever slot 1002 received.
    FCondenseInd[kPbmCondenseIndEndSlot] = ToBE32(static_cast<uint32_t>(FSpectraCount) + 1);
    TOutputFile index(JoinPath(FLibraryPath, kPbmCondenseInd), kPbmCondenseIndSize);
    index.Write(FCondenseInd.data() + 1, kPbmCondenseIndSize);
    index.Close();
}

void TPbmWriter::CheckWritable(const TCompound& Compound) {
    // Encodes into scratch buffers and discards them, so the same refusals are raised as when
    // writing, but no file is touched.
    uint8_t header[kPbmHeaderRecordSize];
    uint8_t condense[kPbmCondenseRecordSize];
    EncodeHeader(Compound, header);
    EncodeCondense(Compound, condense);
}

void WritePbmLibrary(const std::string& path, const std::vector<const TCompound*>& entries,
                     const ProgressFn& progress) {
    const int32_t n = static_cast<int32_t>(entries.size());
    // Entries must be numbered 1 to n in order, and their CondenseIndex values must be a
    // permutation of 1 to n. byCondense orders them by record, so CondenseIndex values 2, 3, 1 put
    // the third entry first.
    std::vector<const TCompound*> byCondense(entries.size(), nullptr);
    for (int32_t i = 0; i < n; ++i) {
        const TCompound& c = *entries[static_cast<size_t>(i)];
        if (c.HeaderIndex() != i + 1)
            throw PwError("Cannot write entry " + std::to_string(i + 1) + ": its HeaderIndex is " +
                          std::to_string(c.HeaderIndex()));
        const int32_t ci = c.CondenseIndex();
        if (ci < 1 || ci > n || byCondense[static_cast<size_t>(ci - 1)])
            throw PwError("Cannot write entry " + std::to_string(i + 1) + ": its CondenseIndex " +
                          std::to_string(ci) + " is not a free record number of 1 to " + std::to_string(n));
        byCondense[static_cast<size_t>(ci - 1)] = &c;
    }
    TPbmWriter writer(path, n);
    writer.FullOpen();
    writer.HeaderOpen();
    writer.CondenseOpen();
    for (const TCompound* c : byCondense)
        writer.WriteCondense(*c);
    for (int32_t i = 0; i < n; ++i) {
        ReportProgress(progress, i + 1, n, false);
        // Full spectra and headers go in entry order: FULL.D's spectrum k - 1 is entry k, and the
        // HEADER positions ascend, which lets the reader take HEADER through a window.
        writer.WriteFull(entries[static_cast<size_t>(i)]->Full);
        writer.WriteHeader(*entries[static_cast<size_t>(i)]);
    }
    writer.CondenseClose();
    writer.FullClose();
    writer.HeaderClose();
    ReportProgress(progress, n, n, true);
}

void WritePbmLibrary(const std::string& path, const TLib& lib, const ProgressFn& progress) {
    std::vector<const TCompound*> entries;
    entries.reserve(static_cast<size_t>(lib.Count()));
    for (const auto& compound : lib)
        entries.push_back(compound.get());
    WritePbmLibrary(path, entries, progress);
}

} // namespace pw
