/*
 * Writes a DATA.MS file in one forward pass plus one write back at byte 0. Open writes zeros for
 * the header and padding and sizes the directory to the announced count. Each Append encodes one
 * spectrum record at the current position and fills that spectrum's directory entry. Close appends
 * the directory and then writes the header over the zeros. The calls must come in the order Open,
 * Append at most once per announced spectrum, then Close.
 */
#include "formats/DataMsWriter.h"

#include "formats/PbmCodes.h"
#include "platform/BigEndian.h"
#include "platform/Error.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace pw {

namespace {

// 2 * 32763 + 9 = 65535, the largest value N_Words1 holds.
constexpr size_t kMaxPeaks = 32763; // 2n + 9 words must fit the 16-bit N_Words1

// Number as a chemist reads it in a message: no trailing zeros.
std::string Show(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Word address of `offset`; refuses files beyond the reach of the 32-bit word addresses.
uint32_t WordAddress(const TOutputFile& stream, uint64_t offset) {
    // The word address must fit 32 bits, so the largest addressable offset is (UINT32_MAX - 1) *
    // 2.
    const uint64_t word = DataMsWordAddress(offset);
    if (word > UINT32_MAX)
        throw FileError(stream.Path(), "the file grows past " +
                                           std::to_string((uint64_t(UINT32_MAX) - 1) * 2) +
                                           " bytes, the largest a DATA.MS file can address");
    return static_cast<uint32_t>(word);
}

uint32_t SaturatedSignal(double total) {
    const double rounded = NearestEven(total);
    // NaN also gives 0 here, because !(NaN > 0) is true.
    if (!(rounded > 0)) return 0;
    return rounded >= double(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(rounded);
}

} // namespace

TDataMsWriter::TDataMsWriter(TOutputFile& AStream, int32_t ASpectrumCount)
    : FStream(AStream), FSpectrumCount(ASpectrumCount) {}

void TDataMsWriter::Open() {
    if (FSpectrumCount < 0)
        throw PwError(FStream.Path() + ": cannot write " + std::to_string(FSpectrumCount) + " spectra");
    // The header is written later with WriteAt(0) over these zeros, so writing must start at byte
    // 0.
    if (FStream.Position() != 0)
        throw PwError(FStream.Path() + ": a DATA.MS file must be written from its first byte");
    MaxTicResp = 0;
    Header = TDataMsHeader();
    // The header area is filled at Close; the records start after 242 more zero bytes.
    const uint8_t zeros[kDataMsFirstRecord] = {};
    FStream.Write(zeros, sizeof zeros);
    Dir.assign(static_cast<size_t>(FSpectrumCount), TDataMsDir());
    // The first record sits at byte 754, which is word address 378.
    Header.Data_Offset = static_cast<uint32_t>(DataMsWordAddress(kDataMsFirstRecord));
    FSpectrumIndex = 0;
    FOpened = true;
}

std::string TDataMsWriter::Which(int32_t k) const {
    return FStream.Path() + ": spectrum " + std::to_string(int64_t(k) + 1);
}

void TDataMsWriter::RefusePeak(int32_t k, const TMassResp& peak) const {
    // The mass is checked again only to pick the message; when the mass fits, the abundance is
    // what failed.
    const double massWord = NearestEven(double(peak.Mass) * kDataMsMassScale);
    if (!(massWord >= 0 && massWord <= 65535))
        throw PwError(Which(k) + ": mass " + Show(peak.Mass) + " is outside 0 to " +
                      Show(65535 / kDataMsMassScale) + ", the range a DATA.MS file can store");
    throw PwError(Which(k) + ": abundance " + Show(peak.Resp) + " at mass " + Show(peak.Mass) +
                  " is outside 0 to " + std::to_string(kDataMsMaxAbundance) +
                  ", the range a DATA.MS file can store");
}

void TDataMsWriter::Append(const TMassRespArray& Source) {
    if (!FOpened) throw PwError(FStream.Path() + ": spectrum appended before the file was opened");
    const int32_t k = FSpectrumIndex;
    if (k >= FSpectrumCount)
        throw PwError(Which(k) + " is more than the " + std::to_string(FSpectrumCount) + " announced");
    const size_t n = Source.size();
    if (n > kMaxPeaks)
        throw PwError(Which(k) + " has " + std::to_string(n) + " peaks, more than the " +
                      std::to_string(kMaxPeaks) + " a record can hold");

    FRecord.resize(kDataMsHeadSize + n * kDataMsPointSize);
    uint8_t* points = FRecord.data() + kDataMsHeadSize;
    double baseMass = 0, baseResp = 0, total = 0;
    for (size_t i = 0; i < n; ++i) {
        const TMassResp& peak = Source[i];
        const int64_t massWord = NearestEvenInteger(double(peak.Mass) * kDataMsMassScale);
        const int64_t resp = NearestEvenInteger(peak.Resp);
        // The casts turn negative values into huge unsigned ones, so one comparison per value
        // catches both ends. Example: -1 becomes 2^64 - 1, which is above 65535.
        if (static_cast<uint64_t>(massWord) > 65535 || static_cast<uint64_t>(resp) > kDataMsMaxAbundance)
            [[unlikely]]
            RefusePeak(k, peak);
        // A strict comparison keeps the first of several equal maxima as the base peak.
        if (peak.Resp > baseResp) {
            baseMass = peak.Mass;
            baseResp = peak.Resp;
        }
        total += peak.Resp;
        // Points are stored in reverse; ReadSpectrum reverses file order, so reading the file back
        // returns the peaks in Source order.
        uint8_t* point = points + (n - 1 - i) * kDataMsPointSize;
        PutBE16(point, static_cast<uint16_t>(massWord));
        PutBE16(point + 2, EncodeDataMsAbundance(static_cast<uint32_t>(resp)));
    }
    if (total > MaxTicResp) MaxTicResp = total;

    // The record's position before it is written becomes its directory address.
    const uint64_t position = FStream.Position();
    TDataMsDir& entry = Dir[static_cast<size_t>(k)];
    entry.Spectrum_Offset = WordAddress(FStream, position);
    // The retention time is the 1-based spectrum number; Close sets Start_Ret_Time and
    // End_Ret_Time to match.
    entry.Ret_Time = static_cast<uint32_t>(k + 1);
    entry.Total_Signal = SaturatedSignal(total);

    TDataMsSpectrumHead head;
    // A record of 18 + 4n bytes is 9 + 2n words. Example: with 10 peaks, N_Words1 is 29 and
    // N_Words2 is 26.
    head.N_Words1 = static_cast<uint16_t>(2 * n + 9);
    head.Ret_Time = static_cast<uint32_t>(k + 1);
    head.N_Words2 = static_cast<uint16_t>(2 * n + 6);
    head.Num_Peaks = static_cast<uint16_t>(n);
    // The base peak is one of the peaks checked above, so both fit their words.
    head.Base_Peak = static_cast<uint16_t>(NearestEven(baseMass * kDataMsMassScale));
    head.B_P_Abundance = EncodeDataMsAbundance(static_cast<uint32_t>(NearestEven(baseResp)));
    head.Encode(FRecord.data());
    FStream.Write(FRecord.data(), FRecord.size());
    FSpectrumIndex = k + 1;
}

void TDataMsWriter::Close() {
    if (!FOpened) throw PwError(FStream.Path() + ": closed before the file was opened");
    // The file number text is "2", with length byte 1.
    Header.N_File_Number = 1;
    Header.File_Number[0] = '2';
    Header.Run_Table_Offset = 0;
    Header.Normalization_Records_Offset = 0;
    Header.Extra_Records = 0;
    Header.Num_Data_Records = static_cast<uint32_t>(FSpectrumCount);
    Header.Start_Ret_Time = 1;
    Header.End_Ret_Time = static_cast<uint32_t>(FSpectrumCount);
    Header.Max_Signal = SaturatedSignal(MaxTicResp);
    Header.Min_Signal = 0;
    const uint64_t dirPosition = FStream.Position();
    Header.Dir_Offset = WordAddress(FStream, dirPosition);
    // The directory goes out in pieces so that a large library needs no second copy of it.
    uint8_t chunk[kDataMsDirEntrySize * 4096];
    size_t used = 0;
    for (const TDataMsDir& entry : Dir) {
        entry.Encode(chunk + used);
        used += kDataMsDirEntrySize;
        if (used == sizeof chunk) {
            FStream.Write(chunk, used);
            used = 0;
        }
    }
    // This writes the remainder, which is zero bytes when the count is a multiple of 4096.
    FStream.Write(chunk, used);
    uint8_t header[kDataMsHeaderSize];
    Header.Encode(header);
    // The header comes last because Dir_Offset is known only once the directory has been placed.
    FStream.WriteAt(0, header, sizeof header);
}

} // namespace pw
