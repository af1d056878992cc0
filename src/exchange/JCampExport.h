#pragma once

#include "exchange/ExportOptions.h"
#include "exchange/MspEntry.h"
#include "exchange/NumberFormat.h"
#include "model/Lib.h"

#include <string>

namespace pw {

// The JCAMP-DX library export: one block per entry in list order, excluded ones included, with the full
// spectrum as stored. Errors are FileError naming the file; the blocks written before stay.
void ExportToJCamp(const TLib& lib, const std::string& fileName, const TExportOptions& options = {});

// One block of the library export for the entry at 0-based position p.
void AppendJCampEntry(std::string& out, const TCompound& compound, int p, const TExportOptions& options);

// The intermediate file of the MSP import: the block's label lines up to "##XYDATA=(XY..XY)", then one
// line per mass/abundance pair. Numbers use the user's decimal separator.
void AppendJCampImportHeader(std::string& out, const TMspEntry& entry, char decimalSep);
void AppendJCampImportPair(std::string& out, double mass, double abundance, char decimalSep);
// The pair line written at p, which needs room for kJCampPairChars characters; returns its end.
inline constexpr size_t kJCampPairChars = 2 * kMaxFixedChars + 4;
char* PutJCampImportPair(char* p, double mass, double abundance, char decimalSep);

} // namespace pw
