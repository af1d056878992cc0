#pragma once

#include "platform/Callbacks.h"

#include <functional>
#include <string>
#include <string_view>

namespace pw {

// The name of the intermediate JCAMP-DX file that the MSP import writes into the temporary folder.
inline constexpr const char* kMspImportFileName = "~PW.hpj";

using TextSinkFn = std::function<void(std::string_view)>;

// Reads an MSP text library (8-bit text, lines ended by CR LF, LF or CR) and writes one JCAMP-DX block
// of the import variant per "NUM PEAKS:" line through `sink`, in pieces. Numbers are read and written
// with `decimalSep`. Mass and abundance may be separated by blanks, TAB, ",", ";", "(", ")" or ":".
// Any input is accepted; the time taken grows linearly with its size. Progress reports the bytes read.
// Returns the number of blocks.
int ConvertMspText(std::string_view text, char decimalSep, const TextSinkFn& sink,
                   const ProgressFn& progress = {});

// Reads the MSP file (a byte-order mark selects its decoding) and writes the intermediate file
// `jcampPath`. FileError naming the file when either cannot be read or written.
int ConvertMspFile(const std::string& mspPath, const std::string& jcampPath, char decimalSep,
                   const ProgressFn& progress = {});

} // namespace pw
