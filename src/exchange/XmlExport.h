#pragma once

#include "exchange/ExportOptions.h"
#include "exchange/LocalTimeText.h"
#include "model/Lib.h"

#include <string>

namespace pw {

// The library database XML of the quantitation software: UTF-8 without byte-order mark, CR LF, one
// Compound and one Spectrum element per entry in list order. When an error interrupts the entries the
// closing line is still attempted; what was written stays.
void ExportToXml(const TLib& lib, const std::string& fileName, const TExportOptions& options = {});

// The Compound and Spectrum elements of the entry at 0-based position p, stamped with `now`.
void AppendXmlEntry(std::string& out, const TCompound& compound, int p, const TExportOptions& options,
                    TLocalTimeText& clockText, std::chrono::system_clock::time_point now);

extern const char* const kXmlHeader;
extern const char* const kXmlFooter;

} // namespace pw
