#pragma once

#include <string>

namespace pw {

// The values of the MSP entry being read, as they go into the JCAMP-DX intermediate file.
struct TMspEntry {
    std::string Name;
    std::string Comment;
    std::string Formula;
    std::string CasText;
    std::string Source;
    double MolWeight = 0;
    double BoilingPoint = 0;
    double MeltingPoint = 0;
    double RetentionIndex = 0;
    double RetentionTime = 0;
    int StatedPeakCount = 0;
};

} // namespace pw
