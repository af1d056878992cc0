#pragma once

#include "model/MassResp.h"

#include <initializer_list>
#include <utility>

namespace pw::test {

// A spectrum from (mass, abundance) pairs, flags 0.
inline TMassRespArray Peaks(std::initializer_list<std::pair<float, float>> peaks) {
    TMassRespArray spectrum;
    spectrum.reserve(peaks.size());
    for (const auto& [mass, resp] : peaks)
        spectrum.push_back({mass, resp, 0});
    return spectrum;
}

} // namespace pw::test
