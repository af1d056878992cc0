#pragma once

#include "formats/DataMsLayout.h"
#include "formats/PbmCodes.h"
#include "model/MassResp.h"
#include "platform/OutputFile.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace pw {

// NearestEven(x) as an integer, INT64_MIN for NaN and values out of range. One instruction where the
// processor has it: the library writers store about a hundred million of these for a large library.
inline int64_t NearestEvenInteger(double x) {
#if defined(__x86_64__)
    return _mm_cvtsd_si64(_mm_set_sd(x)); // rounds in the current mode: halves to even
#else
    return std::fabs(x) < 9.2e18 ? static_cast<int64_t>(NearestEven(x)) : INT64_MIN;
#endif
}

// Writes a DATA.MS file (the FULL.D of a library): header, 242 zero bytes, one record per spectrum with
// its points in the reverse of the given order, then the directory. Spectrum k carries k as its
// retention time. Calling order: Open, Append once per announced spectrum, Close.
//
// Values a field cannot hold are refused with a PwError naming the spectrum and the problem: masses
// below 0 or above 65535 / 20, abundances below 0 or above 16383 x 512, more than 32763 peaks, more
// spectra than announced, and files past the 8-GiB reach of the 32-bit word addresses. A refused
// Append writes nothing, so the writer stays usable.
class TDataMsWriter {
public:
    // `AStream` is owned by the caller and must be empty; the writer adds to it and rewrites its header.
    TDataMsWriter(TOutputFile& AStream, int32_t ASpectrumCount);
    TDataMsWriter(const TDataMsWriter&) = delete;
    TDataMsWriter& operator=(const TDataMsWriter&) = delete;

    void Open();
    void Append(const TMassRespArray& Source);
    // Writes the directory and then the header; the stream stays open.
    void Close();

    int32_t SpectrumIndex() const { return FSpectrumIndex; }

private:
    // "<file>: spectrum <k + 1>", the start of every message about spectrum k.
    std::string Which(int32_t k) const;
    [[noreturn]] void RefusePeak(int32_t k, const TMassResp& peak) const;

    TOutputFile& FStream;
    int32_t FSpectrumCount;
    int32_t FSpectrumIndex = 0;
    bool FOpened = false;
    double MaxTicResp = 0;
    TDataMsHeader Header;
    std::vector<TDataMsDir> Dir;
    std::vector<uint8_t> FRecord; // scratch bytes of the record being written
};

} // namespace pw
