#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pw {

// Long operations report (k, N, false) per item and (N, N, true) once at the end.
using ProgressFn = std::function<void(int64_t Position, int64_t Limit, bool Done)>;

// A message for the user that does not stop the operation (for example one unreadable spectrum).
using ReportFn = std::function<void(const std::string& Message)>;

// One pause between retries of a file operation; the GUI lets pending window messages run in it.
using PauseFn = std::function<void(int Milliseconds)>;

inline void ReportProgress(const ProgressFn& progress, int64_t position, int64_t limit, bool done) {
    if (progress) progress(position, limit, done);
}

} // namespace pw
