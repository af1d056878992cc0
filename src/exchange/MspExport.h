#pragma once

#include "exchange/ExportOptions.h"
#include "model/Lib.h"

#include <string>

namespace pw {

// The MSP, MSL and CID text libraries: every entry in list order, excluded ones included, CR LF line
// ends, texts byte for byte. Errors are FileError naming the file; what was written before stays.
void ExportToMsp(const TLib& lib, const std::string& fileName, const TExportOptions& options = {});
void ExportToMsl(const TLib& lib, const std::string& fileName, const TExportOptions& options = {});
void ExportToCid(const TLib& lib, const std::string& fileName, const TExportOptions& options = {});

// One entry of each format; n is the 1-based running number.
void AppendMspEntry(std::string& out, const TCompound& compound, int n, const TExportOptions& options);
void AppendMslEntry(std::string& out, const TCompound& compound, int n, const TExportOptions& options);
void AppendCidEntry(std::string& out, const TCompound& compound, int n, const TExportOptions& options);

} // namespace pw
