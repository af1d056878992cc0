#pragma once

#include "model/Lib.h"
#include "platform/Callbacks.h"
#include "platform/OutputFile.h"

#include <string>
#include <string_view>

namespace pw {

// The frame shared by the library exports: creates or empties the file, writes `header`, each entry in
// list order through `entry(buffer, compound, position)` with progress (p + 1, Count, false) before
// entry p, then `footer`, and reports (Count, Count, true). On an error the file is closed with what was
// written so far (and with the footer when `footerOnError`), and the error goes to the caller.
template <class EntryFn>
void WriteLibraryExport(const std::string& fileName, const TLib& lib, const ProgressFn& progress,
                        std::string_view header, std::string_view footer, bool footerOnError,
                        EntryFn&& entry) {
    TOutputFile file(fileName);
    const int count = lib.Count();
    int done = 0;
    bool footerWritten = false;
    std::string buffer;
    buffer.reserve(64 * 1024);
    try {
        file.Write(header);
        for (; done < count; ++done) {
            ReportProgress(progress, done + 1, count, false);
            buffer.clear();
            entry(buffer, lib[done], done);
            file.Write(buffer);
        }
        footerWritten = true;
        file.Write(footer);
        file.Close();
    } catch (...) {
        try {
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
