#pragma once

#include "formats/DataMsLayout.h"
#include "model/MassResp.h"
#include "platform/Callbacks.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pw {

// Acquisition date and time as civil fields (local time of the instrument); all zero when unknown.
struct TDataMsTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    bool IsZero() const {
        return Year == 0 && Month == 0 && Day == 0 && Hour == 0 && Minute == 0 && Second == 0;
    }
    friend bool operator==(const TDataMsTime&, const TDataMsTime&) = default;
};

// Reader of a DATA.MS spectrum file (an instrument run, or the FULL.D file of a library).
//
// Image lifetime: the first constructor reads the caller's image in place and never copies it; the caller
// keeps those bytes alive and unchanged (not resized, not freed) for as long as the reader exists. A
// library loader may therefore read FULL.D once into a std::unique_ptr<TByteImage>, build the reader over
// *image, and afterwards keep or move that unique_ptr (the bytes do not move). The second constructor
// reads the file itself and owns its image.
//
// Header and directory are checked when the reader is built: a file too short for them, or a spectrum
// count the file cannot hold, throws FileError naming the file. A spectrum that cannot be read is not an
// exception: ReadSpectrum reports "Error reading spectrum N" through `report` and returns false.
class TDataMs {
public:
    // `AFileName` names the image in messages and is the file whose time AcqTime falls back to.
    TDataMs(std::string AFileName, std::span<const uint8_t> AImage, ReportFn report);
    // A temporary image would be gone before the first spectrum is read.
    TDataMs(std::string AFileName, TByteImage&& AImage, ReportFn report) = delete;
    // `AFileName` is a ".D" folder holding "data.ms" (found regardless of letter case) or the file itself.
    TDataMs(const std::string& AFileName, ReportFn report);
    TDataMs(const TDataMs&) = delete;
    TDataMs& operator=(const TDataMs&) = delete;

    const std::string& FileName() const { return FFileName; }
    const TDataMsHeader& Header() const { return FHeader; }
    const std::vector<TDataMsDir>& Dir() const { return FDir; }
    int32_t NumSpectra() const { return FNumSpectra; }

    // Directory values of spectrum `Index` (0-based); PwError outside 0..NumSpectra-1.
    uint32_t RetTime(int32_t Index) const;
    uint32_t TotalSignal(int32_t Index) const;

    // Loads spectrum `Index` (0-based). On failure (index outside the directory, record past the end of
    // the file) reports "Error reading spectrum " + (Index + 1), keeps SpectrumIndex and returns false.
    bool ReadSpectrum(int32_t Index);
    // Loads spectrum `Index` and decodes its points straight into `Out` (cleared first, capacity reused) in
    // the reverse of file order, which is the library's peak order: mass = word / 20, Resp = abundance,
    // Flag 0. On failure reports as above, leaves `Out` empty and returns false.
    bool ReadSpectrum(int32_t Index, TMassRespArray& Out);

    // The spectrum last loaded: its number (-1 before any), head, point count (-1 before any) and points
    // in file order. Point accessors throw PwError for an index outside 0..SpecPeakCount-1.
    int32_t SpectrumIndex() const { return FSpectrumIndex; }
    const TDataMsSpectrumHead& SpectrumHead() const { return FSpectrumHead; }
    int32_t SpecPeakCount() const { return FSpecPeakCount; }
    double SpecMass(int32_t Index) const;
    uint32_t SpecAbundance(int32_t Index) const;
    // The stored words of point `Index`, converted from big-endian.
    uint16_t SpecMassWord(int32_t Index) const;
    uint16_t SpecAbundanceWord(int32_t Index) const;

    // Header texts as 8-bit bytes: from the first character up to the first zero byte (the length byte is
    // not used), blanks and control characters trimmed at both ends.
    std::string SampleName() const;
    std::string MiscInfo() const;
    std::string Chemist() const;
    std::string AcqMethod() const;
    // The other header texts, read the same way.
    std::string FileNumber() const;
    std::string FileString() const;
    std::string DateTimeText() const;
    std::string InstrModel() const;
    std::string Inlet() const;

    // Acquisition time parsed from Date_Time; when the text is no valid date and time, the last-write time
    // of the file named at construction (local time), or all zero when there is no such file.
    TDataMsTime AcqTime() const;

private:
    void ReadHeaderAndDirectory();
    const uint8_t* PointAt(int32_t Index) const;

    std::string FFileName;
    TByteImage FOwnedImage;
    std::span<const uint8_t> FImage;
    ReportFn FReport;
    TDataMsHeader FHeader;
    std::vector<TDataMsDir> FDir;
    int32_t FNumSpectra = -1;
    int32_t FSpectrumIndex = -1;
    TDataMsSpectrumHead FSpectrumHead;
    int32_t FSpecPeakCount = -1;
    const uint8_t* FPoints = nullptr; // points of the loaded spectrum inside the image
};

// Parses a Date_Time text (day-first or month-first, month numbers or names, two- or four-digit years,
// optional AM/PM). Returns false when the parts form no valid date and time.
bool ParseDataMsTime(const std::string& text, TDataMsTime& result);

} // namespace pw
