#pragma once

#include "support/Spectra.h"

#include "formats/DataMsWriter.h"
#include "platform/BigEndian.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"

#include <string>
#include <vector>

namespace pw::test {

// Writes `spectra` as a DATA.MS file with our writer and returns its bytes.
inline TByteImage WriteDataMsFile(const std::string& path, const std::vector<TMassRespArray>& spectra) {
    TOutputFile file(path);
    TDataMsWriter writer(file, static_cast<int32_t>(spectra.size()));
    writer.Open();
    for (const auto& spectrum : spectra)
        writer.Append(spectrum);
    writer.Close();
    file.Close();
    return ReadWholeFile(path);
}

// Points the directory entry of spectrum k (0 for the first) of a DATA.MS image at the word address
// `wordAddress`, as a damaged file has it.
inline void SetSpectrumAddress(TByteImage& image, size_t k, uint32_t wordAddress) {
    const size_t directory = (GetBE32(image.data() + 260) - 1) * 2;
    PutBE32(image.data() + directory + 12 * k, wordAddress);
}

} // namespace pw::test
