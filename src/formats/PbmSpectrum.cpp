/*
 * Decodes the stored records of one library entry into TPbmSpectrum. DecodeHeader takes the record
 * length from its first big-endian word and reads the fixed fields at their byte offsets. It then
 * walks three length-prefixed text fields, refusing with a FileError any field that would leave
 * the record. DecodeCondense splits a 116-byte condensed record into peaks, and numbers stay in
 * their stored units until the accessors scale them.
 */
#include "formats/PbmSpectrum.h"

#include "platform/BigEndian.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstring>

namespace pw {

namespace {

constexpr uint32_t kRawTimeNone1 = 0xBFF71644; // stored by other programs for "no retention time"
constexpr uint32_t kRawTimeNone2 = 0x4416F7BF;
constexpr size_t kFixedPart = 54; // numbers and company, before the name length word

// The bytes of a text field up to the first zero byte or its length.
std::string FieldText(const uint8_t* p, size_t length) {
    // A field without a zero byte keeps all its bytes; "AB", a zero byte, then "C", with length 4,
    // gives "AB".
    const auto* end = static_cast<const uint8_t*>(std::memchr(p, 0, length));
    return std::string(reinterpret_cast<const char*>(p), end ? static_cast<size_t>(end - p) : length);
}

} // namespace

double TPbmSpectrum::RetentionTime() const {
    // The test is made on the raw word, so either marker reads as 0 rather than as a count of
    // milliseconds; any other word is read as minutes, so 90000 gives 1.5.
    if (FRetentionTime == kRawTimeNone1 || FRetentionTime == kRawTimeNone2) return 0;
    return FRetentionTime / 60000.0;
}

void TPbmSpectrum::DecodeHeader(std::span<const uint8_t> bytes, uint64_t fileSize, const std::string& path,
                                uint64_t position, uint32_t headerIndex) {
    const std::string entry = "entry " + std::to_string(headerIndex) + ": ";
    // Two bytes are needed for the length word. The message names the position counted from 1, as
    // HEADER.IND stores it.
    if (position >= fileSize || bytes.size() < 2)
        throw FileError(path, entry + "its header record position " + std::to_string(position + 1) +
                                  " lies past the end of the file (" + std::to_string(fileSize) + " bytes)");
    const uint8_t* r = bytes.data();
    const size_t length = GetBE16(r);
    if (length > bytes.size())
        throw FileError(path, entry + "the header record at byte " + std::to_string(position) + " is " +
                                  std::to_string(length) + " bytes long but the file ends after " +
                                  std::to_string(bytes.size()));
    // Every field must lie inside the record's own length.
    size_t at = kFixedPart;
    auto need = [&](size_t count, const char* field) {
        // Testing at > length first keeps length - at from wrapping.
        if (at > length || count > length - at)
            throw FileError(path, entry + "the " + field + " field runs past the end of the " +
                                      std::to_string(length) + "-byte header record at byte " +
                                      std::to_string(position));
    };
    // Requiring the name length word at byte 54 also proves that the fixed fields read below,
    // bytes 2 to 53, lie within the record.
    need(2, "name length");
    FRecordLength = length;
    FHeaderPosition = position;
    FHeaderIndex = headerIndex;
    FCasNumber = GetBE32(r + 2);
    FMolWeight = GetBE32(r + 6);
    FMeltingPoint = static_cast<int16_t>(GetBE16(r + 10));
    FBoilingPoint = static_cast<int16_t>(GetBE16(r + 12));
    FCondenseIndex = GetBE32(r + 18);
    FRetentionIndex = GetBE32(r + 26);
    FRetentionTime = GetBE32(r + 30);
    FOff = GetBE32(r + 34);
    FUserIndex = GetBE32(r + 38);
    FCompany = FieldText(r + 42, 12);

    // Each text field is a big-endian length word followed by that many bytes, and `at` moves past
    // both. Three fields of 255 bytes make the 825-byte records the writer produces.
    auto text = [&](std::string& into, const char* field) {
        need(2, field);
        const size_t n = GetBE16(r + at);
        at += 2;
        need(n, field);
        into = FieldText(r + at, n);
        at += n;
        return static_cast<int>(n);
    };
    FNameLength = text(FName, "name");
    text(FFormula, "formula");
    text(FMiscInfo, "information");
}

bool TPbmSpectrum::DecodeCondense(const uint8_t* record) {
    std::memcpy(&RawCondense, record, sizeof(RawCondense));
    FSK2MI = GetBE16(record + 4);
    FMolecularIonIndex = FSK2MI & 31;
    FLowMass = GetBE16(record + 6);
    FKVMax = GetBE16(record + 8);
    FCondSize = GetBE16(record + 10);
    const bool awaitsProcessing = (FCondSize & 0xFF) == 255;
    // The low five bits count the peaks; 26 is the most that the mass words at bytes 12 to 63 and
    // the codes at bytes 64 to 115 can hold.
    size_t peaks = std::min<size_t>(FCondSize & 31, 26);
    // Such a record claims 31 peaks: only the slots up to the first empty one hold any.
    if (awaitsProcessing) {
        size_t held = 0;
        // A low byte of 255 reads as 31 peaks, already cut to 26 above, and the count stops at the
        // first zero mass word.
        while (held < peaks && GetBE16(record + 12 + 2 * held) != 0)
            ++held;
        peaks = held;
    }
    Condense.resize(peaks);
    for (size_t i = 0; i < peaks; ++i) {
        const uint16_t massWord = GetBE16(record + 12 + 2 * i);
        // The low 11 bits are the mass (0 to 2047) and bits 11 to 13 are the flag.
        Condense[i].Mass = static_cast<float>(massWord & 0x7FF);
        Condense[i].Flag = static_cast<uint16_t>((massWord >> 11) & 7);
        Condense[i].Resp = CondenseRespFromCode(GetBE16(record + 64 + 2 * i));
    }
    return awaitsProcessing;
}

void TPbmSpectrum::ClearCondense() {
    RawCondense = TRawCondense{};
    Condense.clear();
    FSK2MI = FKVMax = FCondSize = FMolecularIonIndex = 0;
    FLowMass = 0;
}

} // namespace pw
