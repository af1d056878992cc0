#pragma once

#include "model/Lib.h"
#include "platform/Callbacks.h"
#include "platform/OutputFile.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace pw {

// Entries are collected up to about this size and handed to the file in one piece: a piece at least
// as large as the file's own buffer is written without another copy.
inline constexpr size_t kExportBatchBytes = 1 << 20;

// The spectrum an export writes, whose memory is fetched ahead; none for exports without peaks.
using TSpectrumField = TMassRespArray TCompound::*;

// Asks for the memory of the compounds a few places on while the current one is written: compounds,
// their texts and spectra lie scattered on the heap, and waiting for each cache miss in turn costs more
// than the formatting. The object comes first, its texts and spectrum (through the pointers it holds)
// a few entries later.
// Reads one byte at each address: real loads, independent of each other, so that their cache and TLB
// misses overlap (prefetch hints are dropped when the page is not in the TLB).
inline void TouchAll(const void* const* addresses, int count) {
    unsigned sink = 0;
    for (int k = 0; k < count; ++k)
        sink += *static_cast<const volatile unsigned char*>(addresses[k]);
    asm volatile("" ::"r"(sink));
}

inline void PrefetchBytes(const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    for (size_t at = 64; at < size; at += 64)
        __builtin_prefetch(bytes + at);
}

// Reads the objects of the compounds [first, last) at once.
inline void TouchObjects(const TLib& lib, int first, int last) {
    constexpr int kLines = (sizeof(TCompound) + 63) / 64 + 1;
    const void* addresses[16 * kLines];
    int n = 0;
    for (int k = first; k < std::min(last, lib.Count()) && n + kLines <= 16 * kLines; ++k) {
        const char* object = reinterpret_cast<const char*>(&lib[k]);
        for (size_t at = 0; at < sizeof(TCompound); at += 64)
            addresses[n++] = object + at;
        addresses[n++] = object + sizeof(TCompound) - 1;
    }
    TouchAll(addresses, n);
}

// Reads the texts and the start of the spectrum of the compounds [first, last) at once, and prefetches
// the rest of those spectra, in pages now known to the TLB.
inline void TouchContents(const TLib& lib, int first, int last, TSpectrumField spectrum) {
    const void* addresses[16 * 6];
    int n = 0;
    for (int k = first; k < std::min(last, lib.Count()) && n + 6 <= 16 * 6; ++k) {
        const TCompound& c = lib[k];
        for (const std::string* text : {&c.Name(), &c.MiscInfo(), &c.Formula(), &c.CasNumber(), &c.Company()})
            addresses[n++] = text->data();
        if (spectrum && !(c.*spectrum).empty()) addresses[n++] = (c.*spectrum).data();
    }
    TouchAll(addresses, n);
    for (int k = first; spectrum && k < std::min(last, lib.Count()); ++k) {
        const TMassRespArray& peaks = lib[k].*spectrum;
        PrefetchBytes(peaks.data(), peaks.size() * sizeof(TMassResp));
    }
}

// Fetches the memory of the compounds ahead of the one being written: compounds, their texts and
// spectra lie scattered on the heap, and waiting for each miss in turn costs more than the formatting.
// Every 16 entries, the objects of the group after next are read at once, and the texts and spectra of
// the next group, whose objects came with the previous call.
inline void FetchAhead(const TLib& lib, int i, TSpectrumField spectrum) {
    constexpr int kGroup = 16;
    if (i % kGroup != 0) return;
    if (i == 0) {
        TouchObjects(lib, 0, kGroup);
        TouchObjects(lib, kGroup, 2 * kGroup);
        TouchContents(lib, 0, kGroup, spectrum);
    }
    TouchObjects(lib, i + 2 * kGroup, i + 3 * kGroup);
    TouchContents(lib, i + kGroup, i + 2 * kGroup, spectrum);
}

// The frame shared by the library exports: creates or empties the file, writes `header`, each entry in
// list order through `entry(buffer, compound, position)` with progress (p + 1, Count, false) before
// entry p, then `footer`, and reports (Count, Count, true). On an error the file is closed with what was
// written so far (and with the footer when `footerOnError`), and the error goes to the caller.
template <class EntryFn>
void WriteLibraryExport(const std::string& fileName, const TLib& lib, const ProgressFn& progress,
                        std::string_view header, std::string_view footer, bool footerOnError,
                        TSpectrumField spectrum, EntryFn&& entry) {
    TOutputFile file(fileName, kExportBatchBytes);
    const int count = lib.Count();
    int done = 0;
    bool footerWritten = false;
    std::string buffer;
    buffer.reserve(kExportBatchBytes + (64 << 10));
    size_t complete = 0; // the bytes of whole entries in the buffer, not yet handed to the file
    const auto handOver = [&] {
        complete = 0; // a failed write must not be repeated
        file.Write(buffer);
        buffer.clear();
    };
    try {
        file.Write(header);
        for (; done < count; ++done) {
            ReportProgress(progress, done + 1, count, false);
            FetchAhead(lib, done, spectrum);
            entry(buffer, lib[done], done);
            complete = buffer.size();
            if (complete >= kExportBatchBytes) handOver();
        }
        handOver();
        footerWritten = true;
        file.Write(footer);
        file.Close();
    } catch (...) {
        try {
            file.Write(std::string_view(buffer.data(), complete)); // the entries made before the error
            if (footerOnError && !footerWritten) file.Write(footer);
            file.Close();
        } catch (...) {
        }
        ReportProgress(progress, done, count, true);
        throw;
    }
    ReportProgress(progress, count, count, true);
}

} // namespace pw
