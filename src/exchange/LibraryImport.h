#pragma once

#include "exchange/ImportCollector.h"
#include "exchange/TextDecode.h"
#include "platform/Callbacks.h"

#include <string>
#include <vector>

namespace pw {

// How a file is imported into a new library.
struct TImportOptions {
    // For a file without a byte-order mark.
    TTextEncoding Encoding = TTextEncoding::Auto;
    // (Position, 1000, false) while the file is read and the library written, (1000, 1000, true) at the end.
    ProgressFn Progress;
    // Each refused or shortened entry as it is found, in the words of ImportRefusalText.
    ReportFn Report;
    // The pause between retries of the save's folder operations.
    PauseFn Pause;
    // Who the new library is locked for at the end; empty: the user running the program.
    std::string UserName;
};

enum class TImportFormat { Msp, JCamp };

struct TImportSummary {
    TImportFormat Format = TImportFormat::Msp;
    int Written = 0; // entries in the new library
    std::vector<TImportRefusal> Refused;
    std::vector<TImportRefusal> Shortened; // imported with a text cut to what the library keeps
};

// Turns an MSP or JCAMP-DX file into the PBM library folder `targetLibraryPath`. The format is told by
// the content: JCAMP-DX when the first line that is not blank starts with "##", MSP otherwise (see
// ReadMspCompounds and ReadJCampCompounds for what each gives). Every entry is written awaiting
// processing (SetAwaitingProcessing), so the library opens as one that needs processing; matching full
// spectra works at once.
//
// The library is written by the complete save of a library, into a temporary folder that replaces the
// target only when it is whole, and it ends locked for the user. When no entry can be imported nothing is
// written and the target stays as it was; the summary then says 0. Errors (the file cannot be read, the
// target is locked by somebody else, the save fails) are PwError naming the file or folder.
TImportSummary ImportToLibrary(const std::string& sourceFile, const std::string& targetLibraryPath,
                               const TImportOptions& options = {});

} // namespace pw
