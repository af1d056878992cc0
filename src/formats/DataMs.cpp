/*
 * Reads a DATA.MS image. Building the reader decodes the 512-byte header and every directory
 * entry, and refuses a spectrum count the image cannot hold. ReadSpectrum checks one record
 * against the end of the image and keeps a pointer to its points inside the image, with no copy.
 * The point accessors and the array overload read from that pointer. The header text accessors
 * trim the fixed character fields. AcqTime parses Date_Time and falls back to the file's write
 * time.
 */
#include "formats/DataMs.h"

#include "platform/Blanks.h"
#include "platform/ByteReader.h"
#include "platform/Error.h"

#include <ctime>

namespace pw {

namespace {

// Text of a header field: up to the first zero byte, blanks and control characters trimmed.
template <size_t N> std::string FieldText(const char (&chars)[N]) {
    // A field with no zero byte is read to its full length N; the length byte before it is not
    // consulted.
    size_t end = 0;
    while (end < N && chars[end] != 0)
        ++end;
    return std::string(TrimBlanks(std::string_view(chars, end)));
}

// Every mass a word can hold, as a float: a look-up is cheaper than a division per peak.
const float* MassTable() {
    // The function-local static is built once, on first use, with 65536 entries, one per word.
    // Example: word 2001 gives 100.05.
    static const std::vector<float> table = [] {
        std::vector<float> masses(65536);
        for (uint32_t word = 0; word < masses.size(); ++word)
            masses[word] = static_cast<float>(DecodeDataMsMass(static_cast<uint16_t>(word)));
        return masses;
    }();
    return table.data();
}

// A folder is searched for "data.ms" in any letter case; any other path is used as given.
std::string DataMsPathOf(const std::string& path) {
    return DirectoryExists(path) ? FindFileNoCase(path, "data.ms") : path;
}

} // namespace

TDataMs::TDataMs(std::string AFileName, std::span<const uint8_t> AImage, ReportFn report)
    : FFileName(std::move(AFileName)), FImage(AImage), FReport(std::move(report)) {
    ReadHeaderAndDirectory();
}

// FOwnedImage is declared after FFileName and before FImage, so the file is read from the resolved
// name and the span then covers the owned bytes; reordering those members would break this.
TDataMs::TDataMs(const std::string& AFileName, ReportFn report)
    : FFileName(DataMsPathOf(AFileName)), FOwnedImage(ReadWholeFile(FFileName)), FImage(FOwnedImage),
      FReport(std::move(report)) {
    ReadHeaderAndDirectory();
}

void TDataMs::ReadHeaderAndDirectory() {
    const ByteReader reader(FImage.data(), FImage.size(), FFileName);
    FHeader = TDataMsHeader::Decode(reader.Bytes(0, kDataMsHeaderSize, "header"));
    const uint32_t count = FHeader.Num_Data_Records;
    // Each entry takes 12 bytes, so a 1200-byte image can hold at most 100. The check also keeps
    // count within int32_t and keeps count * 12 below the image size.
    if (count > uint32_t(INT32_MAX) || count > FImage.size() / kDataMsDirEntrySize)
        throw FileError(FFileName, "the header announces " + std::to_string(count) +
                                       " spectra, more directory entries than the file of " +
                                       std::to_string(FImage.size()) + " bytes can hold");
    FDir.clear();
    if (count > 0) {
        // Word address 0 maps to UINT64_MAX; the test below turns that case into a clear message
        // instead of a range failure.
        const uint64_t dirOffset = DataMsByteOffset(FHeader.Dir_Offset);
        if (FHeader.Dir_Offset == 0) throw FileError(FFileName, "the directory offset is 0");
        const uint8_t* dir = reader.Bytes(dirOffset, size_t(count) * kDataMsDirEntrySize, "directory");
        FDir.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            FDir[i] = TDataMsDir::Decode(dir + size_t(i) * kDataMsDirEntrySize);
    }
    FNumSpectra = static_cast<int32_t>(count);
}

uint32_t TDataMs::RetTime(int32_t Index) const {
    if (Index < 0 || Index >= FNumSpectra)
        throw PwError(FFileName + ": no spectrum " + std::to_string(int64_t(Index) + 1));
    return FDir[static_cast<size_t>(Index)].Ret_Time;
}

uint32_t TDataMs::TotalSignal(int32_t Index) const {
    if (Index < 0 || Index >= FNumSpectra)
        throw PwError(FFileName + ": no spectrum " + std::to_string(int64_t(Index) + 1));
    return FDir[static_cast<size_t>(Index)].Total_Signal;
}

bool TDataMs::ReadSpectrum(int32_t Index) {
    // The tests subtract rather than add, so a huge offset cannot wrap. Word address 0 maps to
    // UINT64_MAX and fails the first test. Example: size 1000 and offset 900 leave 82 bytes after
    // the 18-byte head, which is room for 20 points.
    if (Index >= 0 && Index < FNumSpectra) {
        const uint64_t offset = DataMsByteOffset(FDir[static_cast<size_t>(Index)].Spectrum_Offset);
        const uint64_t size = FImage.size();
        if (offset <= size && size - offset >= kDataMsHeadSize) {
            const TDataMsSpectrumHead head = TDataMsSpectrumHead::Decode(FImage.data() + offset);
            const uint64_t pointBytes = uint64_t(head.Num_Peaks) * kDataMsPointSize;
            if (size - offset - kDataMsHeadSize >= pointBytes) {
                // State changes only after every check passes, so a failed read leaves the
                // previously loaded spectrum usable.
                FSpectrumHead = head;
                FSpecPeakCount = head.Num_Peaks;
                FPoints = FImage.data() + offset + kDataMsHeadSize;
                FSpectrumIndex = Index;
                return true;
            }
        }
    }
    // Index + 1 is computed in 64 bits, so INT32_MAX cannot overflow here.
    if (FReport) FReport("Error reading spectrum " + std::to_string(int64_t(Index) + 1));
    return false;
}

bool TDataMs::ReadSpectrum(int32_t Index, TMassRespArray& Out) {
    // Clearing comes first, so every failure leaves Out empty.
    Out.clear();
    if (!ReadSpectrum(Index)) return false;
    const size_t n = static_cast<size_t>(FSpecPeakCount);
    Out.resize(n);
    const float* masses = MassTable();
    // The cursor starts past the end and steps back, so the first point in the file lands in
    // Out[n-1].
    TMassResp* peak = Out.data() + n;
    for (const uint8_t *p = FPoints, *end = FPoints + n * kDataMsPointSize; p != end; p += kDataMsPointSize) {
        --peak;
        peak->Mass = masses[GetBE16(p)];
        peak->Resp = static_cast<float>(DecodeDataMsAbundance(GetBE16(p + 2)));
    }
    return true;
}

// FSpecPeakCount is -1 until a spectrum loads, so before that every index throws.
const uint8_t* TDataMs::PointAt(int32_t Index) const {
    if (Index < 0 || Index >= FSpecPeakCount)
        throw PwError(FFileName + ": no point " + std::to_string(Index) + " in the spectrum loaded");
    return FPoints + size_t(Index) * kDataMsPointSize;
}

uint16_t TDataMs::SpecMassWord(int32_t Index) const {
    return GetBE16(PointAt(Index));
}

uint16_t TDataMs::SpecAbundanceWord(int32_t Index) const {
    return GetBE16(PointAt(Index) + 2);
}

double TDataMs::SpecMass(int32_t Index) const {
    return DecodeDataMsMass(SpecMassWord(Index));
}

uint32_t TDataMs::SpecAbundance(int32_t Index) const {
    return DecodeDataMsAbundance(SpecAbundanceWord(Index));
}

std::string TDataMs::SampleName() const {
    return FieldText(FHeader.Data_Name);
}
std::string TDataMs::MiscInfo() const {
    return FieldText(FHeader.Misc_Info);
}
std::string TDataMs::Chemist() const {
    return FieldText(FHeader.Chemist);
}
std::string TDataMs::AcqMethod() const {
    return FieldText(FHeader.Method_File);
}
std::string TDataMs::FileNumber() const {
    return FieldText(FHeader.File_Number);
}
std::string TDataMs::FileString() const {
    return FieldText(FHeader.File_String);
}
std::string TDataMs::DateTimeText() const {
    return FieldText(FHeader.Date_Time);
}
std::string TDataMs::InstrModel() const {
    return FieldText(FHeader.Instr_Model);
}
std::string TDataMs::Inlet() const {
    return FieldText(FHeader.Inlet);
}

TDataMsTime TDataMs::AcqTime() const {
    TDataMsTime time;
    if (ParseDataMsTime(DateTimeText(), time)) return time;
    if (!FileExists(FFileName)) return {};
    // LastWriteTime is divided by 10^9 to give whole seconds for localtime_r.
    const std::time_t seconds = static_cast<std::time_t>(LastWriteTime(FFileName) / 1000000000);
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return {};
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace pw
