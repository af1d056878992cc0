#pragma once

#include "platform/Callbacks.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pw {

// Gathers the non-fatal messages of one operation (for example every unreadable spectrum of a load) so
// that the host shows them once instead of one box per message. Keeps the first few texts and counts all.
class TReportCollector {
public:
    explicit TReportCollector(size_t keep = 10) : FKeep(keep) {}

    // A report callback that adds to this collector; the collector must outlive its use.
    ReportFn Fn() {
        return [this](const std::string& message) { Add(message); };
    }
    void Add(const std::string& message) {
        if (FFirst.size() < FKeep) FFirst.push_back(message);
        ++FCount;
    }
    void Clear() {
        FFirst.clear();
        FCount = 0;
    }

    bool Empty() const { return FCount == 0; }
    size_t Count() const { return FCount; }
    const std::vector<std::string>& First() const { return FFirst; }

    // The kept messages one per line, and a last line counting the others; empty when nothing was added.
    std::string Summary() const {
        std::string text;
        for (const std::string& message : FFirst) {
            if (!text.empty()) text += '\n';
            text += message;
        }
        if (FCount > FFirst.size())
            text += "\n... and " + std::to_string(FCount - FFirst.size()) + " more (" +
                    std::to_string(FCount) + " in all)";
        return text;
    }

private:
    size_t FKeep;
    std::vector<std::string> FFirst;
    size_t FCount = 0;
};

} // namespace pw
