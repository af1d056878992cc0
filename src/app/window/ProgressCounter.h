#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace pw::app {

// Decides which progress reports the status bar shows: every final report with its exact numbers, and
// of the others only every 100th of the whole run, its position rounded to a multiple of 100. The count
// is never reset, so which report of an operation is shown depends on the operations before it.
class TProgressCounter {
public:
    // The text to show for a report, or nothing when this report changes nothing visible.
    std::optional<QString> Report(int64_t Position, int64_t Limit, bool done);
    int32_t ProgressCount() const { return FProgressCount; }

private:
    int32_t FProgressCount = 0;
};

} // namespace pw::app
