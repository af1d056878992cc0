#pragma once

#include "model/Lib.h"
#include "platform/Callbacks.h"
#include "platform/OutputFile.h"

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
inline void PrefetchBytes(const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    for (size_t at = 0; at < size; at += 64)
        __builtin_prefetch(bytes + at);
    if (size > 0) __builtin_prefetch(bytes + size - 1); // the last line, when the start is not aligned
}

inline void PrefetchCompound(const TLib& lib, int i, TSpectrumField spectrum) {
    constexpr int kObjectAhead = 8;
    constexpr int kContentAhead = 4;
    constexpr int kSpectrumAhead = 2;
    if (i + kObjectAhead < lib.Count()) PrefetchBytes(&lib[i + kObjectAhead], sizeof(TCompound));
    if (i + kContentAhead < lib.Count()) {
        const TCompound& c = lib[i + kContentAhead];
        for (const std::string* text : {&c.Name(), &c.MiscInfo(), &c.Formula(), &c.CasNumber(), &c.Company()})
            __builtin_prefetch(text->data());
        if (spectrum) __builtin_prefetch((c.*spectrum).data());
    }
    if (spectrum && i + kSpectrumAhead < lib.Count()) {
        const TMassRespArray& peaks = lib[i + kSpectrumAhead].*spectrum;
        PrefetchBytes(peaks.data(), peaks.size() * sizeof(TMassResp));
    }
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
            PrefetchCompound(lib, done, spectrum);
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
