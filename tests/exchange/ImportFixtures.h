#pragma once

#include "exchange/ImportCollector.h"
#include "model/Lib.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pw::test {

// What one reader made of a text: the compounds it added and the entries it refused.
struct Imported {
    std::unique_ptr<TLib> Lib = std::make_unique<TLib>();
    std::vector<TImportRefusal> Refused;
    const TCompound& operator[](int i) const { return (*Lib)[i]; }
};

using ReaderFn = std::function<void(std::string_view, TImportCollector&)>;

inline Imported ImportWith(const ReaderFn& read, std::string_view text) {
    Imported result;
    const ReportFn report;
    const std::string file = "in";
    TImportCollector collector(*result.Lib, report, file);
    read(text, collector);
    result.Refused = collector.Refusals();
    return result;
}

// The peaks as (mass, response) pairs, to compare with a list.
inline std::vector<std::pair<float, float>> Pairs(const TMassRespArray& peaks) {
    std::vector<std::pair<float, float>> pairs;
    for (const TMassResp& p : peaks)
        pairs.emplace_back(+p.Mass, +p.Resp);
    return pairs;
}

// "LINE: REASON" of every refusal, to compare with expected texts.
inline std::vector<std::string> RefusalLines(const Imported& imported) {
    std::vector<std::string> lines;
    for (const TImportRefusal& r : imported.Refused)
        lines.push_back(std::to_string(r.Line) + ": " + r.Reason);
    return lines;
}

} // namespace pw::test
