/*
 * Opens a PBM library folder and decodes its entries one at a time on request. The constructor
 * reads HEADER.IND first, because whether its positions ascend decides how HEADER is read. Unless
 * header-only, it then loads CONDENSE, FULL.D and CONDENSE.IND whole and wraps FULL.D in a
 * TDataMs. ReadPbmSpectrum turns an entry number into a HEADER position, decodes the header
 * record, then the condensed record it names and its full spectrum, while running byte totals
 * bound the work by the files' sizes. Each read records the entry's condensed record number, which
 * FindCondenseIndHighFlagMass places in a CONDENSE.IND bucket.
 */
#include "formats/PbmLib.h"

#include "formats/DataMs.h"
#include "formats/PbmFormat.h"
#include "platform/BigEndian.h"
#include "platform/Error.h"

#include <algorithm>
#include <climits>

namespace pw {

TPbmFileImage ReadPbmFile(const std::string& folder, const char* name) {
    TPbmFileImage file;
    file.Path = FindFileNoCase(folder, name);
    file.Stamp = FileExists(file.Path) ? LastWriteTime(file.Path) : 0;
    file.Image = std::make_unique<TByteImage>(ReadWholeFile(file.Path));
    return file;
}

TPbmLib::TPbmLib(bool AHeaderOnly, const std::string& ALibraryPath, ReportFn report)
    : HeaderOnly(AHeaderOnly), FLibraryPath(ALibraryPath), FReport(std::move(report)) {
    const std::string fullPath = FindFileNoCase(FLibraryPath, kPbmFull);
    // A path that exists but is not a regular file, such as a folder named FULL.D, gets its own
    // message instead of "Missing file".
    if (!FileExists(fullPath)) {
        if (PathExists(fullPath)) throw FileError(fullPath, "cannot read: this is not a regular file");
        throw PwError("Missing file\n" + fullPath);
    }
    ReadHeaderInd();
    // Entries are read in slot order: when the slots ascend, HEADER can be read in passing.
    FHeader = std::make_unique<TPbmHeaderSource>(FindFileNoCase(FLibraryPath, kPbmHeader),
                                                 std::is_sorted(FHeaderInd.begin(), FHeaderInd.end()));
    if (!HeaderOnly) {
        FCondense = ReadPbmFile(FLibraryPath, kPbmCondense);
        FFull = ReadPbmFile(FLibraryPath, kPbmFull);
        // TDataMs views the bytes held by FFull.Image, whose address stays fixed while the image
        // lives; TakeFull drops the TDataMs before giving those bytes away.
        FDataMs = std::make_unique<TDataMs>(FFull.Path, std::span<const uint8_t>(*FFull.Image), FReport);
        ReadCondenseInd();
    }
}

TPbmLib::~TPbmLib() = default;

void TPbmLib::ReadHeaderInd() {
    const TPbmFileImage file = ReadPbmFile(FLibraryPath, kPbmHeaderInd);
    const TByteImage& image = *file.Image;
    // HEADER.IND holds four bytes, then a big-endian entry count at byte 4, then four-byte slots;
    // a 20-byte file has room for 3.
    if (image.size() < 8)
        throw FileError(file.Path, "file too short: " + std::to_string(image.size()) +
                                       " bytes, the entry count needs 8");
    const uint32_t count = GetBE32(image.data() + 4);
    const uint64_t slots = (image.size() - 8) / 4;
    if (count > slots)
        throw FileError(file.Path, "names " + std::to_string(count) + " entries but holds only " +
                                       std::to_string(slots) + " slots");
    // Entry numbers are passed as int, so a count above INT_MAX could not be asked for.
    if (count > INT_MAX) throw FileError(file.Path, "too many entries: " + std::to_string(count));
    ExpectedCount = count;
    FHeaderInd.resize(count);
    for (uint32_t k = 0; k < count; ++k)
        FHeaderInd[k] = GetBE32(image.data() + 8 + 4 * size_t(k));
}

void TPbmLib::ReadCondenseInd() {
    FCondenseIndImage = ReadPbmFile(FLibraryPath, kPbmCondenseInd);
    const TByteImage& image = *FCondenseIndImage.Image;
    if (image.size() < kPbmCondenseIndSize)
        throw FileError(FCondenseIndImage.Path, "file too short: " + std::to_string(image.size()) +
                                                    " bytes, the index has " +
                                                    std::to_string(kPbmCondenseIndSize));
    // Zero slots are skipped, and the running maximum keeps FBucketMaxValue non-decreasing for the
    // binary search. Slots 3, 7 and 9 holding 5, 2 and 10 give FBucketSlot 3, 7, 9 and
    // FBucketMaxValue 5, 5, 10.
    uint32_t runningMax = 0;
    for (int m = 1; m <= kPbmCondenseIndSlots; ++m) {
        FCondenseInd[m] = GetBE32(image.data() + 4 * size_t(m - 1));
        if (FCondenseInd[m] == 0) continue;
        runningMax = std::max(runningMax, FCondenseInd[m]);
        FBucketSlot.push_back(m);
        FBucketMaxValue.push_back(runningMax);
    }
}

std::unique_ptr<TPbmSpectrum> TPbmLib::ReadPbmSpectrum(int AHeaderIndex) {
    auto spectrum = std::make_unique<TPbmSpectrum>();
    ReadPbmSpectrum(AHeaderIndex, *spectrum);
    return spectrum;
}

void TPbmLib::ReadPbmSpectrum(int AHeaderIndex, TPbmSpectrum& into) {
    if (AHeaderIndex < 1 || static_cast<uint32_t>(AHeaderIndex) > ExpectedCount)
        throw PwError("Entry " + std::to_string(AHeaderIndex) + " does not exist in " + FLibraryPath +
                      " (it has " + std::to_string(ExpectedCount) + ")");
    const uint32_t slot = FHeaderInd[static_cast<size_t>(AHeaderIndex - 1)];
    if (slot == 0)
        throw FileError(FHeader->Path(),
                        "entry " + std::to_string(AHeaderIndex) + ": its header record position is 0");
    // HEADER.IND positions count from 1, with 0 meaning no record, so a stored 5 is byte 4.
    const uint64_t position = uint64_t(slot) - 1;
    // A record is at most 65535 bytes long.
    into.DecodeHeader(FHeader->At(position, 65535), FHeader->Size(), FHeader->Path(), position,
                      static_cast<uint32_t>(AHeaderIndex));
    // What a load builds is bounded by what the files hold: entries pointed at one shared record would
    // otherwise cost its size once per entry.
    FHeaderBytesRead += into.RecordLength();
    if (FHeaderBytesRead > FHeader->Size())
        throw FileError(FHeader->Path(),
                        "entry " + std::to_string(AHeaderIndex) +
                            ": the header records of the entries so far take more bytes than "
                            "the file holds; HEADER.IND points entries at shared records");
    // This is kept even when header-only. FBucketMaxValue is then empty, so
    // FindCondenseIndHighFlagMass gives 0.
    FCurrentCondenseIndex = into.CondenseIndex();
    if (HeaderOnly) {
        into.Full.clear();
        into.ClearCondense();
        return;
    }
    const TByteImage& condense = *FCondense.Image;
    const uint64_t c = into.CondenseIndex();
    // A trailing partial record is not counted, and record numbers run from 1.
    const uint64_t records = condense.size() / kPbmCondenseRecordSize;
    if (c == 0 || c > records)
        throw FileError(FCondense.Path, "entry " + std::to_string(AHeaderIndex) + " names condensed record " +
                                            std::to_string(c) + " but the file holds " +
                                            std::to_string(records));
    // Condensed records lie in high-flag-mass order, not entry order: start fetching this one while the
    // full spectrum is decoded.
    const uint8_t* record = condense.data() + (c - 1) * kPbmCondenseRecordSize;
    // A 116-byte record can span three 64-byte cache lines, so the start of each line and the last
    // byte are prefetched.
    for (size_t line = 0; line < kPbmCondenseRecordSize; line += 64)
        __builtin_prefetch(record + line);
    __builtin_prefetch(record + kPbmCondenseRecordSize - 1);
    // Spectra are indexed from 0 in FULL.D, while entries are numbered from 1.
    FDataMs->ReadSpectrum(AHeaderIndex - 1, into.Full);
    // Each spectrum counts its head and its points. A total past the file size can only come from
    // directory entries that share one record.
    FFullBytesRead += kDataMsHeadSize + kDataMsPointSize * into.Full.size();
    if (FFullBytesRead > FFull.Image->size())
        throw FileError(FFull.Path, "entry " + std::to_string(AHeaderIndex) +
                                        ": the spectra of the entries so far take more bytes than the file "
                                        "holds; its directory points entries at shared records");
    // ProcessRequired is only ever set here, so it stays true once any record read awaits
    // processing.
    if (into.DecodeCondense(record)) ProcessRequired = true;
}

int TPbmLib::FindCondenseIndHighFlagMass() const {
    // The walk over the slots stops at the first non-zero slot whose value exceeds the record number;
    // that is the first one whose running maximum does.
    const auto stop = std::upper_bound(FBucketMaxValue.begin(), FBucketMaxValue.end(), FCurrentCondenseIndex);
    // With the buckets above, record 6 stops at the value 10, so two buckets pass and the result
    // is slot 7; record 4 stops at the first bucket and gives 0.
    const size_t passed = static_cast<size_t>(stop - FBucketMaxValue.begin());
    return passed == 0 ? 0 : FBucketSlot[passed - 1];
}

TPbmFileImage TPbmLib::TakeFull() {
    // FDataMs is reset first, since it reads from the image being moved out.
    FDataMs.reset();
    return std::move(FFull);
}

} // namespace pw
